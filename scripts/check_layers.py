#!/usr/bin/env python3
"""Fails when an #include goes against the direction of the layers.

engine/ is the platform and includes nothing of game/ or app/; game/core is the floor and includes
no other game/ folder; game/boot is the composition root, included only by app/, tests/ and bench/.
Among the other game/ folders the only cycle allowed is fighters <-> skills (a fighter fires a ki
blast; a skill has a fighter owner). Prints the folder graph with --graph.
"""
import collections
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'\s*#\s*include\s+"((engine|game|app)/[^"]+)"')
ALLOWED_CYCLES = {frozenset(("fighters", "skills"))}


def sources():
    for top in ("engine", "game", "app", "tests", "bench"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, ROOT), path


def unit(rel):
    """The layer a file belongs to: engine, app, tests, bench, or game/<folder>."""
    parts = rel.split("/")
    return "/".join(parts[:2]) if parts[0] == "game" else parts[0]


def main():
    faults = []
    edges = collections.Counter()
    for rel, path in sources():
        src = unit(rel)
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                dst = unit(m.group(1))
                where = f"{rel}:{number}: includes {m.group(1)}"
                if src == "engine" and dst != "engine":
                    faults.append(f"{where}: engine/ must not know the game")
                elif src == "game/core" and dst.startswith("game/") and dst != "game/core":
                    faults.append(f"{where}: game/core is the floor and includes no other game/ folder")
                elif dst == "game/boot" and src not in ("app", "tests", "bench", "game/boot"):
                    faults.append(f"{where}: only app/, tests/ and bench/ may use game/boot")
                elif src.startswith("game/") and dst == "app":
                    faults.append(f"{where}: game/ must not know the runner")
                if src.startswith("game/") and dst.startswith("game/") and src != dst:
                    edges[(src[5:], dst[5:])] += 1

    graph = collections.defaultdict(set)
    for a, b in edges:
        graph[a].add(b)
    for cycle in strongly_connected(graph):
        pairs_ok = len(cycle) == 2 and frozenset(cycle) in ALLOWED_CYCLES
        if len(cycle) > 1 and not pairs_ok:
            faults.append("game/ folders include each other in a cycle: " + " <-> ".join(sorted(cycle)))

    if "--graph" in sys.argv:
        for (a, b), n in sorted(edges.items()):
            print(f"{a} -> {b} ({n})")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    print(f"check_layers: {sum(edges.values())} includes between game/ folders, all downwards")
    return 0


def strongly_connected(graph):
    """Tarjan's algorithm over the folder graph; yields each component as a set."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]
    nodes = set(graph) | {b for bs in graph.values() for b in bs}

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = set()
            while True:
                w = stack.pop()
                on.discard(w)
                comp.add(w)
                if w == v:
                    break
            out.append(comp)

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return out


if __name__ == "__main__":
    sys.exit(main())
