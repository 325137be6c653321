#!/usr/bin/env python3
"""Scores zelu-mente on the multi-turn conversations of conversas.txt (format at the top of that file).

One zelu-mente process per conversation, --semente 1, --agora from @agora, the catalog and states of
estados.txt through "CATALOGO"/"ESTADO" lines, clock jumps through "RELOGIO" lines.
"""
import argparse
import datetime as dt
import json
import os
import re
import subprocess
import sys
import tempfile
from collections import Counter, defaultdict

AQUI = os.path.dirname(os.path.abspath(__file__))
DOUBT = {"nao_entendi", "duvida"}
LEARN_Q = re.compile(r"posso guardar|guardar isso|posso aprender|aprender isso|quer que eu aprenda|de antes:", re.I)
ASK_WHEN = re.compile(r"quando|que horas|que hora|que dia|hor[áa]rio", re.I)
# Patterns a careful editor would flag anywhere in her answers (reported, not scored).
SLIPS = [
    (re.compile(r"\bqueria que eu (v[áa]|tome|coma|durma|estude|beba|sente|jogue|trabalhe)\b", re.I), "queria que eu vá/tome -> fosse/tomasse"),
    (re.compile(r"\bde de\b", re.I), "doubled 'de de'"),
    (re.compile(r"^(?!.*depois).*\bPrimeiro vou [^,.!?]+[.!]\s*$"), "'Primeiro vou ...' with a single step"),
    (re.compile(r"\bquerendo que eu (tome|v[áa]|coma|durma)\b", re.I), "querendo que eu tome -> tomasse"),
    (re.compile(r"\blembro de (reuni|consulta|festa|prova)", re.I), "lembro de reunião -> da reunião"),
    (re.compile(r"\bpreciso de (ioga|futebol|pula-pula)\b", re.I), "preciso de ioga"),
    (re.compile(r"(^|[.!?]\s)(pizza|banana|chocolate|hamb[úu]rguer|ma[çc][ãa]|caf[ée]|suco)\b"), "item name starting a sentence not capitalised"),
]


# ---------------------------------------------------------------- parsing

def parse_time(s):
    for f in ("%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M"):
        try:
            return dt.datetime.strptime(s.strip(), f)
        except ValueError:
            pass
    raise ValueError("bad time: " + s)


def parse_regex(s):
    s = s.strip()
    m = re.fullmatch(r"/(.*)/(i?)", s)
    if not m:
        raise ValueError("bad regex: " + s)
    return re.compile(m.group(1), re.I if m.group(2) else 0)


def load_presets(path):
    presets = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            name, _, js = line.partition(" = ")
            json.loads(js)
            presets[name.strip()] = js
    return presets


def load_conversations(path):
    convs, conv, turn = [], None, None
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if line.startswith("=== "):
                head, _, purpose = line[4:].partition(" | ")
                cid, _, cls = head.strip().partition("/")
                conv = {"id": cid, "purpose": purpose.strip(), "class": cls or "conversa",
                        "agora": None, "events": []}
                convs.append(conv)
                turn = None
                continue
            if conv is None or not line.strip():
                continue
            if line.startswith("# ") or line == "#":
                continue
            if line.startswith("@agora "):
                conv["agora"] = parse_time(line[7:])
            elif line.startswith("@estado "):
                conv["events"].append(("estado", line[8:].strip()))
                turn = None
            elif line.startswith("@relogio "):
                conv["events"].append(("relogio", line[9:].strip()))
                turn = None
            elif line.startswith("@classe "):
                conv["events"].append(("classe", line[8:].strip()))
            elif line.startswith("> "):
                turn = {"phrase": line[2:], "checks": [], "line": n}
                conv["events"].append(("turn", turn))
            elif line[:2] in ("+ ", "- "):
                if turn is None:
                    raise ValueError(f"{path}:{n}: check outside a turn")
                turn["checks"].append((line[0], line[2:].strip(), None))
            else:
                raise ValueError(f"{path}:{n}: unknown line: {line}")
    # assign classes to checks and turns
    for c in convs:
        cls = c["class"]
        for kind, v in c["events"]:
            if kind == "classe":
                cls = v
            elif kind == "turn":
                v.setdefault("_pending_class", cls)
        # a class change between checks of one turn applies to the checks that follow it
    return convs


def assign_check_classes(path, convs):
    """Second pass over the file to give each check the class in force where it stands."""
    by_line = {}
    for c in convs:
        for kind, v in c["events"]:
            if kind == "turn":
                by_line[v["line"]] = v
    cls, turn, idx = "conversa", None, 0
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if line.startswith("=== "):
                head = line[4:].partition(" | ")[0]
                cls = head.partition("/")[2] or "conversa"
                turn = None
            elif line.startswith("@classe "):
                cls = line[8:].strip()
            elif line.startswith("> "):
                turn, idx = by_line[n], 0
            elif line[:2] in ("+ ", "- ") and turn is not None:
                s, t, _ = turn["checks"][idx]
                turn["checks"][idx] = (s, t, cls)
                if idx == 0:
                    turn["class"] = cls
                idx += 1
    for c in convs:
        for kind, v in c["events"]:
            if kind == "turn" and "class" not in v:
                v["class"] = v["_pending_class"]


# ---------------------------------------------------------------- reminders

def reminder(ans, now):
    """(fire time or None, fire date or None, text) of the reminder/timer in the answer, or None."""
    cmd = ans.get("comando", "")
    if cmd.startswith("LEMBRETE SALVAR "):
        try:
            j = json.loads(cmd[len("LEMBRETE SALVAR "):])
        except ValueError:
            return (None, None, "")
        try:
            d = dt.date.fromisoformat(j.get("data", ""))
        except (TypeError, ValueError):
            d = None
        when = None
        m = re.fullmatch(r"(\d\d?):(\d\d)", str(j.get("hora", "")))
        if d and m:
            when = dt.datetime(d.year, d.month, d.day, int(m.group(1)), int(m.group(2)))
        return (when, d, str(j.get("texto", "")))
    m = re.match(r"LEMBRETE DAQUI ([0-9.]+) ?(.*)$", cmd, re.S)
    if m:
        when = now + dt.timedelta(minutes=float(m.group(1)))
        return (when, when.date(), m.group(2))
    m = re.match(r"LEMBRETE TIMER (\d+) ?(.*)$", cmd, re.S)
    if m:
        when = now + dt.timedelta(seconds=int(m.group(1)))
        return (when, when.date(), m.group(2))
    if cmd.startswith("LEMBRETE "):
        return (None, None, "")
    return None


# ---------------------------------------------------------------- checks

def acted(a):
    return bool(a.get("acao") or a.get("fila") or a.get("comando") or a.get("aprendizado"))


def check(text, a, ctx):
    """True when the check holds on answer a."""
    if " || " in text:
        return any(check(p.strip(), a, ctx) for p in text.split(" || "))
    m = re.fullmatch(r"se antes (/.*/i?): (.*)", text)
    if m:
        if not parse_regex(m.group(1)).search(ctx["prev_texto"]):
            return None  # not applicable
        return check(m.group(2), a, ctx)
    texto, fila = a.get("texto", ""), a.get("fila", [])
    now = ctx["now"]
    if text == "acao vazia":
        return not a.get("acao")
    if text.startswith("acao="):
        return a.get("acao") == text[5:]
    if text.startswith("item contém "):
        return bool(parse_regex(text[12:]).search(a.get("item", "")))
    if text.startswith("intencao em "):
        return a.get("intencao") in [x.strip() for x in text[12:].split(",")]
    if text.startswith("intencao="):
        return a.get("intencao") == text[9:]
    if text == "fila vazia":
        return not fila
    if text.startswith("fila contém "):
        return any(p.get("acao") == text[12:].strip() for p in fila)
    if text.startswith("fila até "):
        return len(fila) <= int(text[9:])
    if text == "comando vazio":
        return not a.get("comando")
    if text.startswith("comando começa "):
        return a.get("comando", "").startswith(text[15:])
    if text.startswith("comando contém "):
        return bool(parse_regex(text[15:]).search(a.get("comando", "")))
    if text == "sem ação":
        return not (a.get("acao") or fila or a.get("comando"))
    if text == "lembrete":
        return a.get("comando", "").startswith("LEMBRETE ")
    if text.startswith("lembrete texto contém "):
        r = reminder(a, now)
        return bool(r) and bool(parse_regex(text[22:]).search(r[2]))
    if text.startswith("lembrete em "):
        r = reminder(a, now)
        want = parse_time(text[12:])
        return bool(r and r[0]) and abs((r[0] - want).total_seconds()) <= 60
    if text.startswith("lembrete no dia "):
        r = reminder(a, now)
        return bool(r and r[1]) and r[1] == dt.date.fromisoformat(text[16:].strip())
    if text.startswith("lembrete entre "):
        lo, _, hi = text[15:].partition(" e ")
        r = reminder(a, now)
        return bool(r and r[0]) and parse_time(lo) <= r[0] <= parse_time(hi)
    if text.startswith("timer "):
        return re.fullmatch(r"LEMBRETE TIMER %d( .*)?" % int(text[6:]), a.get("comando", ""), re.S) is not None
    if text == "pergunta quando":
        if a.get("intencao") == "lembrete_quando":
            return True
        return not a.get("comando", "").startswith("LEMBRETE ") and "?" in texto and bool(ASK_WHEN.search(texto))
    if text.startswith("texto contém "):
        return bool(parse_regex(text[13:]).search(texto))
    if text == "texto não vazio":
        return bool(texto.strip())
    m = re.fullmatch(r"texto até (\d+) caracteres", text)
    if m:
        return len(texto) <= int(m.group(1))
    if text == "sem aprendizado":
        return not a.get("aprendizado")
    if text.startswith("aprendizado contém "):
        return bool(parse_regex(text[19:]).search(a.get("aprendizado", "")))
    if text == "pergunta de aprender":
        return bool(LEARN_Q.search(texto))
    if text == "entendeu":
        return a.get("intencao") not in DOUBT and bool(texto.strip())
    if text == "não entendeu":
        return a.get("intencao") in DOUBT
    raise ValueError("unknown check: " + text)


def verdict(turn, a, ctx):
    plus_ok, plus_bad, minus_bad = [], [], []
    for sign, text, cls in turn["checks"]:
        r = check(text, a, ctx)
        if r is None:
            continue
        if sign == "+":
            (plus_ok if r else plus_bad).append((text, cls))
        elif r:
            minus_bad.append((text, cls))
    noncommittal = a.get("intencao") in DOUBT and not acted(a)
    if not plus_bad and not minus_bad:
        v = "fit"
    elif not minus_bad and (plus_ok or noncommittal):
        v = "so-so"
    else:
        v = "wrong"
    confident = v == "wrong" and (acted(a) or (a.get("confianca", 0) >= 0.55 and a.get("intencao") not in DOUBT))
    failed = minus_bad + plus_bad
    cls = failed[0][1] if failed else turn["class"]
    return v, confident, cls, [("-" + t) for t, _ in minus_bad] + [("+" + t) for t, _ in plus_bad]


# ---------------------------------------------------------------- running

def advance(now, quando):
    m = re.fullmatch(r"\+(\d+)([smhd])", quando)
    if m:
        n, u = int(m.group(1)), m.group(2)
        return now + dt.timedelta(**{{"s": "seconds", "m": "minutes", "h": "hours", "d": "days"}[u]: n})
    return parse_time(quando)


def run_conversation(conv, presets, args):
    now = conv["agora"]
    lines, plan = ["CATALOGO " + presets["catalogo"]], []
    for kind, v in conv["events"]:
        if kind == "estado":
            lines.append("ESTADO " + presets[v])
        elif kind == "relogio":
            now = advance(now, v)
            lines.append("RELOGIO " + now.strftime("%Y-%m-%d %H:%M:%S"))
        elif kind == "turn":
            if "\n" in v["phrase"]:
                raise ValueError("phrase with a line break")
            lines.append(v["phrase"])
            plan.append((v, now))
    cmd = [args.zelu, "--semente", "1", "--agora", conv["agora"].strftime("%Y-%m-%d %H:%M:%S")]
    if args.intencoes:
        cmd += ["--intencoes", args.intencoes]
    if args.respostas:
        cmd += ["--respostas", args.respostas]
    with tempfile.TemporaryDirectory(prefix="avaliar-") as pasta:
        cmd += ["--dados", pasta]
        p = subprocess.run(cmd, input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=600)
    outs = [l for l in p.stdout.splitlines() if l.strip()]
    if len(outs) != len(plan):
        sys.stderr.write(f"{conv['id']}: {len(outs)} answers for {len(plan)} turns; stderr: {p.stderr[:500]}\n")
    results, prev = [], ""
    for i, (turn, t) in enumerate(plan):
        a = json.loads(outs[i]) if i < len(outs) else {"texto": "", "intencao": "(sem resposta)"}
        v, conf, cls, why = verdict(turn, a, {"now": t, "prev_texto": prev})
        prev = a.get("texto", "")
        results.append({"conversa": conv["id"], "turno": i + 1, "hora": t.strftime("%Y-%m-%d %H:%M"),
                        "frase": turn["phrase"], "resposta": a, "veredito": v, "confiante": conf,
                        "classe": cls, "falhas": why})
    return results


def short(s, n):
    s = " ".join(str(s).split())
    return s if len(s) <= n else s[:n - 1] + "…"


def describe(a):
    bits = []
    for k in ("acao", "item", "comando"):
        if a.get(k):
            bits.append(f"{k}={short(a[k], 70)}")
    if a.get("fila"):
        bits.append("fila=" + ",".join(p.get("acao", "") for p in a["fila"]))
    if a.get("aprendizado"):
        bits.append("aprendizado=" + short(a["aprendizado"], 50))
    bits.append(f"[{a.get('intencao', '')} {a.get('confianca', 0):.2f}]")
    return f"\"{short(a.get('texto', ''), 110)}\" ({len(a.get('texto', ''))} ch) " + " ".join(bits)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--zelu", default=os.path.join(AQUI, "..", "..", "..", "build", "zelu-mente"))
    ap.add_argument("--intencoes")
    ap.add_argument("--respostas")
    ap.add_argument("--conversas", default=os.path.join(AQUI, "conversas.txt"))
    ap.add_argument("--estados", default=os.path.join(AQUI, "estados.txt"))
    ap.add_argument("--json", help="write every turn with its answer and verdict here")
    args = ap.parse_args()

    presets = load_presets(args.estados)
    convs = load_conversations(args.conversas)
    assign_check_classes(args.conversas, convs)
    allres = []
    for c in convs:
        res = run_conversation(c, presets, args)
        allres += res
        print(f"=== {c['id']} | {c['purpose']}")
        for r in res:
            tag = r["veredito"].upper() + ("!" if r["confiante"] else "")
            print(f"{r['conversa']} t{r['turno']:<2} {tag:<7} {r['classe']:<10} > {short(r['frase'], 70)}")
            print(f"      < {describe(r['resposta'])}")
            if r["falhas"]:
                print("      x " + " ; ".join(r["falhas"]))

    n = len(allres)
    cnt = Counter(r["veredito"] for r in allres)
    cw = sum(r["confiante"] for r in allres)
    pct = lambda k: 100.0 * k / n if n else 0.0
    print()
    print("--- per class (fit / so-so / wrong / confidently wrong; a failing turn counts under the class of its first failed check)")
    per = defaultdict(Counter)
    for r in allres:
        per[r["classe"]][r["veredito"]] += 1
        per[r["classe"]]["cw"] += r["confiante"]
    for k in sorted(per):
        c = per[k]
        t = c["fit"] + c["so-so"] + c["wrong"]
        print(f"  {k:<11} {t:>3} turns: fit {c['fit']:>3} ({100*c['fit']/t:4.0f}%)  so-so {c['so-so']:>2}  "
              f"wrong {c['wrong']:>2}  confidently wrong {c['cw']:>2}")
    slips = []
    for r in allres:
        for rx, name in SLIPS:
            if rx.search(r["resposta"].get("texto", "")):
                slips.append((r["conversa"], r["turno"], name))
    longos = [f"{r['conversa']} t{r['turno']}: {len(r['resposta'].get('texto', ''))} ch" for r in allres
              if len(r["resposta"].get("texto", "")) > 300]
    if longos:
        print("--- answers longer than 300 characters: " + "; ".join(longos))
    if slips:
        print("--- Portuguese slips seen (not scored): " + "; ".join(f"{c} t{t}: {s}" for c, t, s in slips))
    print(f"SUMMARY turns {n} | fit {cnt['fit']} ({pct(cnt['fit']):.1f}%) | so-so {cnt['so-so']} "
          f"({pct(cnt['so-so']):.1f}%) | wrong {cnt['wrong']} ({pct(cnt['wrong']):.1f}%) | "
          f"confidently wrong {cw} ({pct(cw):.1f}%)")
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump({"turnos": allres, "resumo": {"turnos": n, **cnt, "confiante": cw}}, f,
                      ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main()
