#!/usr/bin/env python3
"""Applies correcoes.txt to an avaliar.py JSON result and prints the corrected figures per class.
usage: corrigir.py <run name: antes|meio|...> <result.json> [correcoes.txt]"""
import json, os, sys
from collections import Counter, defaultdict

run, path = sys.argv[1], sys.argv[2]
cpath = sys.argv[3] if len(sys.argv) > 3 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "correcoes.txt")
fix = {}
for line in open(cpath, encoding="utf-8"):
    if not line.strip() or line.startswith("#"):
        continue
    head = line.split("|")[0].split()
    if head[0] == run:
        fix[(head[1], int(head[2]))] = head[3]
turns = json.load(open(path, encoding="utf-8"))["turnos"]
seen = set()
per, tot = defaultdict(Counter), Counter()
for t in turns:
    v, cw = t["veredito"], t["confiante"]
    k = (t["conversa"], t["turno"])
    if k in fix:
        seen.add(k)
        f = fix[k]
        v, cw = ("wrong", True) if f == "wrong!" else (f, False)
    for c in (per[t["classe"]], tot):
        c[v] += 1
        c["cw"] += cw
missing = set(fix) - seen
if missing:
    sys.exit(f"corrections for turns not in {path}: {sorted(missing)}")
n = len(turns)
print(f"{run}: {len(fix)} verdicts corrected")
for k in sorted(per):
    c = per[k]
    m = c["fit"] + c["so-so"] + c["wrong"]
    print(f"  {k:<11} {m:>3} turns: fit {c['fit']:>3} ({100*c['fit']/m:4.0f}%)  so-so {c['so-so']:>2}  wrong {c['wrong']:>2}  confidently wrong {c['cw']:>2}")
p = lambda x: 100.0 * x / n
print(f"CORRECTED turns {n} | fit {tot['fit']} ({p(tot['fit']):.1f}%) | so-so {tot['so-so']} ({p(tot['so-so']):.1f}%) | "
      f"wrong {tot['wrong']} ({p(tot['wrong']):.1f}%) | confidently wrong {tot['cw']} ({p(tot['cw']):.1f}%)")
