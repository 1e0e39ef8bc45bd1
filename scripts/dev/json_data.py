#!/usr/bin/env python3
"""The project's shared JSON data files (language files, manifests) in one
canonical layout: keys sorted, one entry a line, so that changes made on
different branches rarely touch the same lines.

  json_data.py format FILE...           rewrite each file in the layout
  json_data.py merge BASE OURS THEIRS   git merge driver: a three-way merge by
                                        key, written over OURS in the layout

A key changed differently on both sides is a conflict: OURS keeps its value,
the key is named on standard error and the exit code is 1.
"""
import json
import sys


def entry(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def render(data):
    lines = ["{"]
    keys = sorted(data)
    for i, key in enumerate(keys):
        value = data[key]
        comma = "," if i + 1 < len(keys) else ""
        name = json.dumps(key, ensure_ascii=False)
        if isinstance(value, dict) and value:
            lines.append(f"  {name}: {{")
            inner = sorted(value)
            for j, k in enumerate(inner):
                c = "," if j + 1 < len(inner) else ""
                v = value[k]
                if isinstance(v, dict) and v and all(isinstance(x, dict) for x in v.values()):
                    # A table of tables (fonts by key and language): one row a line.
                    lines.append(f"    {json.dumps(k, ensure_ascii=False)}: {{")
                    rows = sorted(v)
                    for r, row in enumerate(rows):
                        rc = "," if r + 1 < len(rows) else ""
                        lines.append(f"      {json.dumps(row, ensure_ascii=False)}: {entry(v[row])}{rc}")
                    lines.append(f"    }}{c}")
                else:
                    lines.append(f"    {json.dumps(k, ensure_ascii=False)}: {entry(v)}{c}")
            lines.append(f"  }}{comma}")
        elif isinstance(value, list) and value:
            lines.append(f"  {name}: [")
            for j, v in enumerate(value):
                c = "," if j + 1 < len(value) else ""
                lines.append(f"    {entry(v)}{c}")
            lines.append(f"  ]{comma}")
        else:
            lines.append(f"  {name}: {entry(value)}{comma}")
    lines.append("}")
    return "\n".join(lines) + "\n"


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        return json.loads(text) if text.strip() else {}
    except FileNotFoundError:
        return {}


MISSING = object()


def merge(base, ours, theirs, where, conflicts):
    if isinstance(ours, dict) and isinstance(theirs, dict):
        base = base if isinstance(base, dict) else {}
        out = {}
        # Keys keep their order: ours first, then what only theirs has, so
        # an entry's fields stay in the order they were written.
        order = list(ours) + [k for k in theirs if k not in ours] + [k for k in base if k not in ours and k not in theirs]
        for key in order:
            b, o, t = base.get(key, MISSING), ours.get(key, MISSING), theirs.get(key, MISSING)
            if o == t:
                value = o
            elif o == b:
                value = t
            elif t == b:
                value = o
            elif isinstance(o, dict) and isinstance(t, dict):
                value = merge(b, o, t, where + [key], conflicts)
            elif isinstance(o, list) and isinstance(t, list) and all(isinstance(x, str) for x in o + t):
                # Name lists (music files): the union, in order.
                value = sorted(set(o) | set(t) - (set(b if isinstance(b, list) else []) - set(o) - set(t)))
            else:
                conflicts.append("/".join(where + [key]))
                value = o
            if value is not MISSING:
                out[key] = value
        return out
    return ours


def main(argv):
    if len(argv) >= 2 and argv[0] == "format":
        for path in argv[1:]:
            data = load(path)
            with open(path, "w", encoding="utf-8") as f:
                f.write(render(data))
        return 0
    if len(argv) == 4 and argv[0] == "merge":
        base, ours, theirs = (load(p) for p in argv[1:4])
        conflicts = []
        merged = merge(base, ours, theirs, [], conflicts)
        with open(argv[2], "w", encoding="utf-8") as f:
            f.write(render(merged))
        for c in conflicts:
            print(f"json_data: both sides changed {c}", file=sys.stderr)
        return 1 if conflicts else 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
