#!/usr/bin/env python3
"""Applies a human reader's per-turn corrections to a result of avaliar.py (--json) and prints the
corrected figures.

    python3 reler.py --json antes.json --correcoes correcoes.tsv
    python3 reler.py --json depois.json --correcoes correcoes.tsv --marca c08 4   # fingerprint of one answer

correcoes.tsv: one correction per line, tab-separated, '#' starts a comment:
    conversa  turno  veredito(fit|so-so|wrong)  confiante(0|1)  classe  marca  motivo
'marca' is the fingerprint of the answer that was judged (what she said and did). A correction is a
judgment of that answer only: when the run being re-read gave a different answer on that turn the
correction is not applied and the turn is listed under "read again" for the judge.
"""
import argparse
import hashlib
import json
import sys
from collections import Counter, defaultdict

VISIVEL = ("texto", "acao", "item", "comando", "fila", "aprendizado", "janela", "fechar")


def marca(resposta):
    vis = {k: resposta.get(k) for k in VISIVEL if resposta.get(k) not in (None, "", [], False)}
    return hashlib.sha256(json.dumps(vis, ensure_ascii=False, sort_keys=True).encode()).hexdigest()[:16]


def ler_correcoes(caminho):
    out = {}
    with open(caminho, encoding="utf-8") as f:
        for n, linha in enumerate(f, 1):
            linha = linha.rstrip("\n")
            if not linha.strip() or linha.lstrip().startswith("#"):
                continue
            p = linha.split("\t")
            if len(p) < 6:
                sys.exit(f"{caminho}:{n}: expected 7 tab-separated fields")
            conv, turno, ver, conf, cls, mk = p[:6]
            if ver not in ("fit", "so-so", "wrong") or conf not in ("0", "1") or (conf == "1" and ver != "wrong"):
                sys.exit(f"{caminho}:{n}: bad verdict '{ver}' / confident '{conf}'")
            out[(conv, int(turno))] = {"veredito": ver, "confiante": conf == "1", "classe": cls,
                                       "marca": mk, "motivo": p[6] if len(p) > 6 else ""}
    return out


def tabela(turnos, titulo):
    n = len(turnos)
    cnt = Counter(t["veredito"] for t in turnos)
    cw = sum(t["confiante"] for t in turnos)
    per = defaultdict(Counter)
    for t in turnos:
        per[t["classe"]][t["veredito"]] += 1
        per[t["classe"]]["cw"] += t["confiante"]
    print(f"--- {titulo} (fit / so-so / wrong / confidently wrong)")
    for k in sorted(per):
        c = per[k]
        tot = c["fit"] + c["so-so"] + c["wrong"]
        print(f"  {k:<11} {tot:>3} turns: fit {c['fit']:>3} ({100*c['fit']/tot:4.0f}%)  so-so {c['so-so']:>2}  "
              f"wrong {c['wrong']:>2}  confidently wrong {c['cw']:>2}")
    pct = lambda k: 100.0 * k / n if n else 0.0
    print(f"SUMMARY turns {n} | fit {cnt['fit']} ({pct(cnt['fit']):.1f}%) | so-so {cnt['so-so']} ({pct(cnt['so-so']):.1f}%) | "
          f"wrong {cnt['wrong']} ({pct(cnt['wrong']):.1f}%) | confidently wrong {cw} ({pct(cw):.1f}%)")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--json", required=True, help="result written by avaliar.py --json")
    ap.add_argument("--correcoes", help="corrections file (tsv)")
    ap.add_argument("--marca", nargs=2, metavar=("CONVERSA", "TURNO"), help="print one answer's fingerprint")
    ap.add_argument("--saida", help="write the corrected result (same shape as the input JSON) here")
    a = ap.parse_args()
    with open(a.json, encoding="utf-8") as f:
        dados = json.load(f)
    turnos = dados["turnos"]
    if a.marca:
        for t in turnos:
            if t["conversa"] == a.marca[0] and t["turno"] == int(a.marca[1]):
                print(marca(t["resposta"]), json.dumps(t["resposta"], ensure_ascii=False))
                return
        sys.exit("no such turn")
    if not a.correcoes:
        sys.exit("--correcoes or --marca is needed")
    cor = ler_correcoes(a.correcoes)
    novos, aplicadas, reler, achadas = [], [], [], set()
    for t in turnos:
        k = (t["conversa"], t["turno"])
        t2 = dict(t)
        c = cor.get(k)
        if c:
            achadas.add(k)
            if marca(t["resposta"]) == c["marca"]:
                if (c["veredito"], c["confiante"]) != (t["veredito"], t["confiante"]) or c["classe"] != t["classe"]:
                    aplicadas.append((k, t["veredito"] + ("!" if t["confiante"] else ""),
                                      c["veredito"] + ("!" if c["confiante"] else ""), c["motivo"]))
                t2.update(veredito=c["veredito"], confiante=c["confiante"], classe=c["classe"], relido=True)
            else:
                reler.append((k, t))
        novos.append(t2)
    tabela(turnos, "scorer")
    print()
    print(f"--- corrections applied: {len(aplicadas)} of {len(cor)}")
    for (cv, tn), de, para, mot in aplicadas:
        print(f"  {cv} t{tn}: {de} -> {para}  {mot}")
    if reler:
        print(f"--- answer changed since it was judged, read again ({len(reler)}; the scorer's verdict is kept):")
        for (cv, tn), t in reler:
            r = t["resposta"]
            print(f"  {cv} t{tn} [{t['veredito']}{'!' if t['confiante'] else ''}] > {t['frase'][:70]}")
            print(f"      < {r.get('texto', '')[:150]!r} acao={r.get('acao', '')} fila={[p.get('acao') for p in r.get('fila', [])]} comando={r.get('comando', '')[:60]}")
    falta = set(cor) - achadas
    if falta:
        print("--- corrections for turns not in this result: " + ", ".join(f"{c} t{t}" for c, t in sorted(falta)))
    print()
    tabela(novos, "after reading")
    if a.saida:
        with open(a.saida, "w", encoding="utf-8") as f:
            cnt = Counter(t["veredito"] for t in novos)
            json.dump({"turnos": novos, "resumo": {"turnos": len(novos), **cnt,
                       "confiante": sum(t["confiante"] for t in novos)}}, f, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main()
