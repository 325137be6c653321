#!/usr/bin/env python3
"""Start-up of every window mode of ZeluPet against a bare Qt Widgets window.

Run from anywhere after a Release build (janela_nua, encher_contas, ZeluPet):

    build/bench/medir_inicio.py [--rodadas 20] [--modos conversa,contas,...]
                                [--comparar OUTRO_BUILD]

It starts its own Xvfb (and openbox when installed), prepares one data folder
per mode (the chat's network file, a bills database, a bills database with
20,000 bills, an installed-looking copy for the updater), then runs rounds: in
each round every mode and the bare window (twice) start once, in a shuffled
order, so a machine loaded by other work weighs on all of them alike. For each
start it takes the time from exec to the first paint of a top-level window
(ZELU_MARCA_PINTURA, see src/app/MarcaPintura.h) and, for the chat, to the
"OI" datagram its pet (a UDP socket here) receives; half a second after the
paint it reads the process's proportional memory (Pss in
/proc/PID/smaps_rollup). It prints the medians, the median of each round's
ratio to that round's bare window, and the PSS ratio. --comparar runs the
ZeluPet of another build folder (say, a build of the previous commit) in the
same rounds, as rows "modo*".
"""

import argparse
import os
import random
import select
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

TODOS = ["conversa", "pedidos", "lembretes", "loja", "contas", "contas20k", "atualizar", "apoie"]
SWITCH = {
    "conversa": "--conversa",
    "pedidos": "--pedidos",
    "lembretes": "--lembretes",
    "loja": "--loja",
    "contas": "--contas",
    "contas20k": "--contas",
    "atualizar": "--atualizar",
    "apoie": "--apoie",
}
COM_PET = {"conversa", "pedidos", "lembretes", "loja"}


def porta_livre(tipo=socket.SOCK_DGRAM):
    s = socket.socket(socket.AF_INET, tipo)
    s.bind(("127.0.0.1", 0))
    p = s.getsockname()[1]
    s.close()
    return p


def pss_kb(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for linha in f:
                if linha.startswith("Pss:"):
                    return int(linha.split()[1])
    except OSError:
        pass
    return None


def encerrar(p):
    if p.poll() is not None:
        return
    p.send_signal(signal.SIGTERM)
    try:
        p.wait(2)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()


class Tela:
    """Xvfb on a free display, with openbox when there is one."""

    def __init__(self, sem_wm):
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        numero = b""
        while not numero.endswith(b"\n"):
            pedaco = os.read(r, 16)
            if not pedaco:
                raise SystemExit("Xvfb não iniciou")
            numero += pedaco
        os.close(r)
        self.display = ":" + numero.decode().strip()
        self.wm = None
        if not sem_wm and shutil.which("openbox"):
            env = dict(os.environ, DISPLAY=self.display)
            self.wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.5)

    def fechar(self):
        for p in (self.wm, self.xvfb):
            if p:
                encerrar(p)


class Modo:
    def __init__(self, rotulo, args, raiz, tela, zelupet):
        nome = rotulo.rstrip("*")
        self.nome = nome
        self.args = args
        self.pasta = tempfile.mkdtemp(prefix=f"zelu-inicio-{nome}-", dir=raiz)
        zelupet = zelupet or args.zelupet
        os.chmod(self.pasta, 0o700)
        self.marca = os.path.join(self.pasta, "marca")
        self.env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "ZELU_"))}
        self.env.update(DISPLAY=tela.display, APPDATA=self.pasta, XDG_RUNTIME_DIR=self.pasta,
                        ZELU_MARCA_PINTURA=self.marca)
        self.pet = None
        self.binario = zelupet
        if nome == "nua":
            self.binario = args.nua
        if nome in COM_PET:
            self.pet = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            self.pet.bind(("127.0.0.1", 0))
        if nome == "atualizar":
            # An installed copy (versao.ini beside it) whose server refuses the
            # connection: the updater's first window is its error box.
            pasta_bin = os.path.join(self.pasta, "bin")
            os.mkdir(pasta_bin)
            self.binario = os.path.join(pasta_bin, "ZeluPet")
            shutil.copy2(zelupet, self.binario)
            # The modules ZeluPet opens beside itself, when its build has them.
            pasta_build = os.path.dirname(zelupet)
            for nome in os.listdir(pasta_build):
                if nome.startswith("ZeluPet-") and nome.endswith(".so"):
                    shutil.copy2(os.path.join(pasta_build, nome), pasta_bin)
            with open(os.path.join(pasta_bin, "versao.ini"), "w") as f:
                f.write("[pet]\nversao=2026.01.01.0000\n")
            self.env["ZELU_SERVIDOR"] = f"https://127.0.0.1:{porta_livre(socket.SOCK_STREAM)}"

    def linha(self):
        if self.nome == "nua":
            return [self.binario]
        linha = [self.binario, SWITCH[self.nome]]
        if self.pet:
            linha += ["--porta", str(porta_livre()), "--porta-pet", str(self.pet.getsockname()[1])]
        return linha

    def drenar(self):
        if self.pet:
            while select.select([self.pet], [], [], 0)[0]:
                self.pet.recv(65536)

    def rodar(self, assentar, limite=30.0):
        """One start: (ms to paint, ms to "OI" or None, PSS kB)."""
        self.drenar()
        try:
            os.unlink(self.marca)
        except FileNotFoundError:
            pass
        inicio = time.monotonic_ns()
        p = subprocess.Popen(self.linha(), env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        pintura = oi = None
        fim = time.monotonic() + limite
        try:
            while time.monotonic() < fim and (pintura is None or (self.nome == "conversa" and oi is None)):
                if self.pet and oi is None and self.nome == "conversa":
                    if select.select([self.pet], [], [], 0.001)[0]:
                        agora = time.monotonic_ns()
                        if self.pet.recv(65536).startswith(b"OI"):
                            oi = agora
                else:
                    time.sleep(0.001)
                if pintura is None and os.path.exists(self.marca):
                    with open(self.marca) as f:
                        texto = f.read().split()
                    if len(texto) >= 2 and texto[0] == "pintura":
                        pintura = int(texto[1])
                if p.poll() is not None and pintura is None:
                    raise RuntimeError(f"{self.nome}: saiu com {p.returncode} antes de pintar")
            if pintura is None:
                raise RuntimeError(f"{self.nome}: nenhuma pintura em {limite} s")
            time.sleep(assentar)
            pss = pss_kb(p.pid)
        finally:
            encerrar(p)
        ms = lambda t: None if t is None else (t - inicio) / 1e6
        return ms(pintura), ms(oi), pss


def preparar(m, args):
    if m.nome == "conversa":
        # The first start trains the network and writes rede.bin.
        p = subprocess.Popen(m.linha(), env=m.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        rede = os.path.join(m.pasta, "Vopel", "rede.bin")
        fim = time.monotonic() + 300
        while not os.path.exists(rede) and time.monotonic() < fim:
            time.sleep(0.05)
        encerrar(p)
        if not os.path.exists(rede):
            raise SystemExit("o chat não escreveu rede.bin")
    if m.nome == "contas20k":
        r = subprocess.run([args.encher, m.pasta], env=m.env)
        if r.returncode != 0:
            raise SystemExit("encher_contas falhou")
    m.rodar(args.assentar)  # warm-up: database created, files in the page cache


def main():
    aqui = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--rodadas", type=int, default=20)
    ap.add_argument("--modos", default=",".join(TODOS))
    ap.add_argument("--build", default=os.path.dirname(aqui), help="build folder (default: the one holding this script)")
    ap.add_argument("--assentar", type=float, default=0.5, help="seconds after the paint before reading PSS")
    ap.add_argument("--sem-wm", action="store_true", help="no window manager on the Xvfb display")
    ap.add_argument("--semente", type=int, default=1)
    ap.add_argument("--comparar", metavar="BUILD", help="also run the ZeluPet of this build folder, as rows 'modo*'")
    args = ap.parse_args()
    args.zelupet = os.path.join(args.build, "ZeluPet")
    args.nua = os.path.join(args.build, "bench", "janela_nua")
    args.encher = os.path.join(args.build, "bench", "encher_contas")
    modos = [x for x in args.modos.split(",") if x]
    for x in modos:
        if x not in TODOS:
            raise SystemExit(f"modo desconhecido: {x} (modos: {', '.join(TODOS)})")
    for b in (args.zelupet, args.nua, args.encher):
        if not os.access(b, os.X_OK):
            raise SystemExit(f"falta {b} (compile o build Release)")

    outro = None
    if args.comparar:
        outro = os.path.join(args.comparar, "ZeluPet")
        if not os.access(outro, os.X_OK):
            raise SystemExit(f"falta {outro}")
        modos = [r for n in modos for r in (n, n + "*")]

    raiz = tempfile.mkdtemp(prefix="zelu-inicio-")
    tela = Tela(args.sem_wm)
    try:
        todos = {n: Modo(n, args, raiz, tela, outro if n.endswith("*") else None) for n in ["nua"] + modos}
        for m in todos.values():
            preparar(m, args)
        sorteio = random.Random(args.semente)
        tempos = {n: [] for n in todos}
        ois, memoria = {}, {n: [] for n in todos}
        razoes = {n: [] for n in modos}
        razao_oi = {}
        for rodada in range(args.rodadas):
            ordem = modos + ["nua", "nua"]
            sorteio.shuffle(ordem)
            desta = {}
            for n in ordem:
                pintura, oi, pss = todos[n].rodar(args.assentar)
                desta.setdefault(n, []).append(pintura)
                tempos[n].append(pintura)
                if pss:
                    memoria[n].append(pss)
                if oi is not None:
                    ois.setdefault(n, []).append(oi)
                    desta["oi" + n] = [oi]
            nua = statistics.mean(desta["nua"])
            for n in modos:
                razoes[n].append(desta[n][0] / nua)
            for n in ois:
                if "oi" + n in desta:
                    razao_oi.setdefault(n, []).append(desta["oi" + n][0] / nua)
            print(f"rodada {rodada + 1}/{args.rodadas}: janela nua {nua:.1f} ms", file=sys.stderr)

        pss_nua = statistics.median(memoria["nua"])
        print(f"{args.rodadas} rodadas, mediana; razão = mediana das razões de cada rodada à janela nua dela")
        print(f"{'modo':<12}{'pintura ms':>12}{'razão':>8}{'PSS MiB':>10}{'razão PSS':>11}")
        print(f"{'nua':<12}{statistics.median(tempos['nua']):>12.1f}{1.0:>8.2f}{pss_nua / 1024:>10.1f}{1.0:>11.2f}")
        for n in modos:
            pss = statistics.median(memoria[n]) if memoria[n] else float("nan")
            print(f"{n:<12}{statistics.median(tempos[n]):>12.1f}{statistics.median(razoes[n]):>8.2f}"
                  f"{pss / 1024:>10.1f}{pss / pss_nua:>11.2f}")
        for n in (n for n in modos if n in ois):
            print(f"{n + ' OI':<12}{statistics.median(ois[n]):>12.1f}{statistics.median(razao_oi[n]):>8.2f}")
    finally:
        tela.fechar()
        shutil.rmtree(raiz, ignore_errors=True)


if __name__ == "__main__":
    main()
