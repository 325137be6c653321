#!/usr/bin/env python3
"""Applies the verdicts corrected by reading the transcripts (NOTAS.txt) to antes.json / depois.json."""
import json, sys
from collections import Counter, defaultdict
F, S, W, CW = ("fit", False), ("so-so", False), ("wrong", False), ("wrong", True)
COMUM = {  # same answer in both runs, same correction
    ("c03", 4): F, ("c03", 5): F, ("c06", 3): F,          # scored against her: no @estado / state not refreshed
    ("c13", 7): CW, ("c13", 2): S, ("c32", 6): CW, ("c25", 2): CW,
}
ANTES = {**COMUM, **{
    ("c02", 5): CW, ("c07", 1): CW, ("c08", 6): CW, ("c11", 2): CW, ("c11", 4): CW, ("c17", 3): CW,
    ("c25", 5): CW, ("c04", 5): W, ("c23", 4): W, ("c31", 6): W, ("c10", 5): CW, ("c12", 4): CW,
    ("c02", 4): S, ("c07", 4): S, ("c08", 4): S, ("c09", 5): S, ("c10", 3): S, ("c10", 4): S,
    ("c11", 6): S, ("c12", 1): S, ("c12", 2): S, ("c12", 3): S, ("c12", 5): S, ("c12", 6): S,
    ("c17", 2): S, ("c31", 5): S,
}}
DEPOIS = {**COMUM, **{
    ("c23", 6): F, ("c02", 4): CW, ("c04", 1): CW, ("c09", 3): CW, ("c31", 6): CW,
    ("c07", 3): S, ("c07", 4): S, ("c08", 4): S, ("c11", 6): S,
}}
for nome, ov in (("antes.json", ANTES), ("depois.json", DEPOIS)):
    t = json.load(open(nome, encoding="utf-8"))["turnos"]
    per, tot = defaultdict(Counter), Counter()
    for r in t:
        v, c = ov.get((r["conversa"], r["turno"]), (r["veredito"], r["confiante"]))
        per[r["classe"]][v] += 1; per[r["classe"]]["cw"] += c
        tot[v] += 1; tot["cw"] += c
    n = len(t)
    print(f"{nome} after reading ({n} turns): fit {tot['fit']} ({100*tot['fit']/n:.1f}%) | so-so {tot['so-so']} ({100*tot['so-so']/n:.1f}%) | "
          f"wrong {tot['wrong']} ({100*tot['wrong']/n:.1f}%) | confidently wrong {tot['cw']} ({100*tot['cw']/n:.1f}%)")
    for k in sorted(per):
        c = per[k]; m = c["fit"] + c["so-so"] + c["wrong"]
        print(f"  {k:<11} {m:>3}: fit {c['fit']:>3} ({100*c['fit']/m:4.0f}%)  so-so {c['so-so']:>2}  wrong {c['wrong']:>2}  conf.wrong {c['cw']:>2}")
