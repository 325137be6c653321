#!/usr/bin/env bash
# ZeluPet's Windows installer under wine, in a wine prefix of its own: a
# silent install (/S) into the pet's folder, where a Vopel.exe already is;
# the files, versao.ini, the two Start-menu entries and the uninstall key;
# ZeluPet.exe run from there (the support window, the bills report); then the
# silent uninstall, after which only the pet's file and the user's data are
# left. Needs an X display (scripts/windows-test runs it on its own).
#
#   teste_instalador_windows.sh <ZeluPet-Setup-<versao>.exe> <versao> [pasta das capturas]
set -euo pipefail
SETUP="$(realpath "$1")"
VERSAO="$2"
CAPTURAS="${3:-}"
trab="$(mktemp -d)"
export WINEPREFIX="$trab/wine" WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
fim() {
  wineserver -k 2>/dev/null || true
  rm -rf "$trab"
}
trap fim EXIT
falhas=0
falha() {
  echo "FALHOU: $*" >&2
  falhas=$((falhas + 1))
}
confere() { # descrição, comando...
  local d="$1"
  shift
  if "$@"; then echo "ok: $d"; else falha "$d"; fi
}

wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null 2>&1
wineserver -w

c="$WINEPREFIX/drive_c"
pasta="$c/Program Files/Vopel"
menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vopel"
chave='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZeluPet'
# The pet's own file and the user's data, which neither step may touch.
mkdir -p "$pasta"
echo "o pet" >"$pasta/Vopel.exe"
dados="$(find "$c/users" -maxdepth 3 -type d -path '*/AppData/Roaming' | head -n 1)"
mkdir -p "$dados/Vopel"
echo "[janela]" >"$dados/Vopel/conversa.ini"
# Everything on drive C before, to compare with what is left at the end.
antes="$trab/antes.txt"
(cd "$c" && find . | sort) >"$antes"

wine "$SETUP" /S
wineserver -w

confere "ZeluPet.exe ao lado do Vopel.exe" test -f "$pasta/ZeluPet.exe"
confere "versao.ini com a versão" grep -qx "versao=$VERSAO" "$pasta/versao.ini"
confere "textos do Qt em português" test -f "$pasta/translations/qt_pt_BR.qm"
confere "plugin da plataforma" test -f "$pasta/platforms/qwindows.dll"
confere "desinstalador" test -f "$pasta/Desinstalar-ZeluPet.exe"
for entrada in "Contas à Pagar:--contas" "Apoie o Vopel:--apoie"; do
  lnk="$menu/${entrada%%:*}.lnk"
  confere "menu Iniciar: ${entrada%%:*}" test -f "$lnk"
  # A shell link keeps its arguments in UTF-16.
  confere "menu Iniciar: ${entrada%%:*} abre ZeluPet.exe ${entrada#*:}" \
    bash -c 'strings -el "$1" | grep -q -- "$2\$" && strings -a "$1" | grep -q "ZeluPet.exe"' _ "$lnk" "${entrada#*:}"
done
valor() { wine reg query "$chave" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"; }
confere "chave de desinstalação: versão" test "$(valor DisplayVersion)" = "$VERSAO"
confere "chave de desinstalação: desinstalador" \
  test "$(valor QuietUninstallString)" = '"C:\Program Files\Vopel\Desinstalar-ZeluPet.exe" /S'

# From the installed folder: the support window opens with the pet's picture...
programa='C:\Program Files\Vopel\ZeluPet.exe'
(cd "$pasta" && exec wine "$programa" --apoie) &
apoie=$!
janela=""
for _ in $(seq 1 150); do
  janela="$(xdotool search --onlyvisible --name '^Apoie o Vopel$' 2>/dev/null | head -n 1 || true)"
  [ -n "$janela" ] && break
  sleep 0.2
done
confere "--apoie abre a janela Apoie o Vopel" test -n "$janela"
if [ -n "$janela" ]; then
  sleep 1
  [ -n "$CAPTURAS" ] && import -window root "$CAPTURAS/instalado-apoie.png" 2>/dev/null
  xdotool windowactivate --sync "$janela" key Escape 2>/dev/null || true
fi
for _ in $(seq 1 50); do kill -0 "$apoie" 2>/dev/null || break; sleep 0.2; done
confere "--apoie fecha com Esc" bash -c '! kill -0 "$1" 2>/dev/null' _ "$apoie"
kill "$apoie" 2>/dev/null || true
wineserver -k 2>/dev/null || true
wineserver -w

# ... and the bills report on its first opening: the engine comes from a
# local server, is checked and unpacked into the user's Vopel\Contas, and its
# client, which is no DLL here (no Windows engine can be had on this
# machine), is refused with the message that says what to do.
FONTE="$(cd "$(dirname "$0")/../.." && pwd)"
servidor="$trab/servidor"
mkdir -p "$servidor/raiz/api/download/hash"
python3 - "$servidor/raiz/api/download" <<'PY'
import hashlib, io, sys, zipfile
nomes = ["plugins/engine13.dll", "tzdata/ids.dat", "tzdata/metaZones.res", "tzdata/timezoneTypes.res",
         "tzdata/windowsZones.res", "tzdata/zoneinfo64.res", "fbclient.dll", "firebird.conf", "firebird.msg",
         "gbak.exe", "icudt63.dll", "icudt63l.dat", "icuin63.dll", "icuuc63.dll", "msvcp140.dll", "plugins.conf",
         "vcruntime140.dll", "zlib1.dll", "ib_util.dll", "msvcp140_1.dll", "intl/fbintl.dll", "intl/fbintl.conf"]
b = io.BytesIO()
with zipfile.ZipFile(b, "w") as z:
    for n in nomes:
        z.writestr(n, "isto não é uma DLL")
d = b.getvalue()
open(sys.argv[1] + "/FB504-embarcado.zip", "wb").write(d)
open(sys.argv[1] + "/hash/FB504-embarcado.zip", "w").write('{"hash": "%s"}' % hashlib.sha1(d).hexdigest())
PY
python3 "$FONTE/tests/apoio/servidor_https.py" "$servidor/raiz" "$servidor/cert.pem" "$servidor/chave.pem" \
  usuario-teste senha-teste "$servidor/porta" "$(command -v openssl)" >/dev/null 2>&1 &
pid_servidor=$!
for _ in $(seq 100); do [ -s "$servidor/porta" ] && break; sleep 0.1; done
porta="$(cat "$servidor/porta" 2>/dev/null || true)"
saida="$(cd "$pasta" && ZELU_CAIXA_AUTOMATICA=1 ZELU_SERVIDOR="https://127.0.0.1:$porta" \
  ZELU_SERVIDOR_USUARIO=usuario-teste ZELU_SERVIDOR_SENHA=senha-teste ZELU_CERTIFICADOS="Z:${servidor//\//\\}\\cert.pem" \
  timeout 120 wine "$programa" --contas --pdf 'C:\contas.pdf' 2>&1 || true)"
rm -f "$servidor/porta"
kill "$pid_servidor" 2>/dev/null || true
wait "$pid_servidor" 2>/dev/null || true
echo "--contas --pdf: $saida"
confere "--contas --pdf: motor baixado e desempacotado em Vopel\\Contas" test -f "$dados/Vopel/Contas/fbclient.dll"
confere "--contas --pdf: diz por que o motor não carrega" grep -q "O motor do banco de dados não pôde ser carregado" <<<"$saida"
confere "--contas --pdf: nenhum PDF" test ! -e "$c/contas.pdf"
wineserver -w

wine "$pasta/Desinstalar-ZeluPet.exe" /S
# The uninstaller runs on from a copy of itself: wait for every process.
wineserver -w

confere "só o Vopel.exe fica na pasta" test "$(cd "$pasta" && find . -mindepth 1)" = "./Vopel.exe"
confere "o Vopel.exe intacto" grep -qx "o pet" "$pasta/Vopel.exe"
confere "nenhuma entrada no menu Iniciar" test ! -e "$menu"
confere "nenhuma chave de desinstalação" bash -c '! wine reg query "$1" >/dev/null 2>&1' _ "$chave"
confere "os dados do usuário ficam" test -f "$dados/Vopel/conversa.ini"
# Nothing else new on drive C but the user's data the program made, the
# engine's lock and temporary folders under %TEMP%, the system's cache of
# certificate lookups (from the engine's download), and the empty folder the
# uninstaller's copy of itself ran from (the system takes it away at the next
# start).
novos="$(cd "$c" && find . | sort | comm -13 "$antes" - |
  grep -v -e "^\.${dados#"$c"}/Vopel/" -e '/Temp/~nsu[0-9]*\.tmp$' -e '/Temp/firebird\(/\|$\)' \
    -e '/AppData/LocalLow/Microsoft\(/CryptnetUrlCache\(/\|$\)\|$\)' || true)"
[ -n "$novos" ] && echo "$novos"
confere "nada mais fica no disco" test -z "$novos"

if [ "$falhas" -gt 0 ]; then
  echo "instalador do Windows: $falhas falha(s)" >&2
  exit 1
fi
echo "instalador do Windows: tudo certo"
