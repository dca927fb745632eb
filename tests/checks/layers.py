#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The include check: every #include in src/ must go to the file's own layer or to a layer its
row of the layer table in docs/architecture.md allows, and use only the Qt modules the row
names. Prints each offending file:line and exits 1; exits 0 when the tree keeps the table.

    layers.py SOURCE_DIR [QT_HEADERS_DIR]

The table has the columns Layer, Folders, Qt and May include. A row may name only rows above
it, so the layers cannot include each other both ways. A file belongs to the layer of the
longest folder that holds it. A second table (columns File, May also include, Until) lists
single includes allowed for a while; a line no longer needed is named (as a note) for deletion.
"""

import os
import re
import subprocess
import sys

LAYER_HEADER = ["layer", "folders", "qt", "may include"]
EXCEPTION_HEADER = ["file", "may also include", "until"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def cells(line):
    return [c.strip().replace("`", "") for c in line.strip().strip("|").split("|")]


def names(cell):
    cell = cell.strip()
    if cell in ("", "-", "—", "none"):
        return []
    return [n.strip() for n in cell.split(",") if n.strip()]


def read_tables(path):
    """The rows of every markdown table in the file, keyed by its lower-cased header."""
    tables = {}
    header = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.lstrip().startswith("|"):
                header = None
                continue
            row = cells(line)
            if header is None:
                header = tuple(c.lower() for c in row)
                tables.setdefault(header, [])
            elif all(set(c) <= set("-: ") for c in row):
                continue
            else:
                tables[header].append((number, row))
    return tables


def load_table(doc):
    tables = read_tables(doc)
    rows = tables.get(tuple(LAYER_HEADER))
    if not rows:
        sys.exit(f"{doc}: no layer table (columns {', '.join(LAYER_HEADER)})")
    layers = []  # (name, folders, qt modules or None for any, allowed names)
    problems = []
    seen = set()
    for number, row in rows:
        if len(row) != 4:
            problems.append(f"{doc}:{number}: a layer row has four cells")
            continue
        name, folders, qt, allowed = row
        for other in names(allowed):
            if other not in seen:
                problems.append(f"{doc}:{number}: layer {name} may include only layers above it, "
                                f"not {other}")
        qt_modules = None if qt.strip().lower() == "any" else set(names(qt))
        layers.append((name, [f.rstrip("/") for f in names(folders)], qt_modules, set(names(allowed))))
        seen.add(name)
    exceptions = {}
    for number, row in tables.get(tuple(EXCEPTION_HEADER), []):
        if len(row) != 3:
            problems.append(f"{doc}:{number}: an exception row has three cells")
            continue
        for include in names(row[1]):
            exceptions.setdefault(row[0], set()).add(include)
    return layers, exceptions, problems


def layer_of(path, layers):
    best, length = None, -1
    for name, folders, _, _ in layers:
        for folder in folders:
            if (path == folder or path.startswith(folder + "/")) and len(folder) > length:
                best, length = name, len(folder)
    return best


def qt_headers_dir(given):
    candidates = [given] if given else []
    try:
        out = subprocess.run(["qmake6", "-query", "QT_INSTALL_HEADERS"], capture_output=True,
                             text=True, check=False).stdout.strip()
        candidates.append(out)
    except OSError:
        pass
    candidates.append("/usr/include/x86_64-linux-gnu/qt6")
    for c in candidates:
        if c and os.path.isdir(os.path.join(c, "QtCore")):
            return c
    return None


def qt_module(header, root, cache):
    """The Qt module a <...> header belongs to, or None when it is no Qt header."""
    if "/" in header:
        first = header.split("/")[0]
        return first if first.startswith("Qt") else None
    if not header.startswith("Q") or root is None:
        return None
    if header not in cache:
        cache[header] = None
        for module in sorted(os.listdir(root)):
            if module.startswith("Qt") and os.path.isfile(os.path.join(root, module, header)):
                cache[header] = module
                break
    return cache[header]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    source = os.path.abspath(sys.argv[1])
    doc = os.path.join(source, "docs", "architecture.md")
    layers, exceptions, problems = load_table(doc)
    by_name = {name: (qt, allowed) for name, _, qt, allowed in layers}
    qt_root = qt_headers_dir(sys.argv[2] if len(sys.argv) > 2 else None)
    if qt_root is None:
        print("layers.py: no Qt headers found; the Qt module rule is not checked")
    module_cache = {}
    used_exceptions = set()
    src = os.path.join(source, "src")
    files = 0
    for root, dirs, names_ in os.walk(src):
        dirs.sort()
        for file in sorted(names_):
            if not file.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(root, file)
            rel = os.path.relpath(path, source)
            layer = layer_of(os.path.relpath(root, source), layers)
            if layer is None:
                problems.append(f"{rel}: no layer of the table holds this folder")
                continue
            files += 1
            qt, allowed = by_name[layer]
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, include = m.groups()
                    if kind == "<":
                        module = qt_module(include, qt_root, module_cache)
                        if module and qt is not None and module not in qt:
                            problems.append(f"{rel}:{number}: includes <{include}> ({module}); "
                                            f"layer {layer} uses only {', '.join(sorted(qt))}")
                        continue
                    # Quoted includes: beside the file first, then from src/.
                    target = None
                    for base in (root, src):
                        candidate = os.path.normpath(os.path.join(base, include))
                        if os.path.isfile(candidate):
                            target = candidate
                            break
                    if target is None:
                        continue  # a generated header: not in the source tree
                    to = layer_of(os.path.relpath(os.path.dirname(target), source), layers)
                    if to is None or to == layer or to in allowed:
                        continue
                    if include in exceptions.get(rel, ()):
                        used_exceptions.add((rel, include))
                        continue
                    problems.append(f"{rel}:{number}: layer {layer} includes \"{include}\" "
                                    f"of layer {to}")
    for file, includes in sorted(exceptions.items()):
        for include in sorted(includes):
            if (file, include) not in used_exceptions:
                print(f"note: the exception {file} -> {include} is no longer needed; "
                      "delete its line from docs/architecture.md")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layer table of docs/architecture.md")
        return 1
    print(f"{files} files keep the layer table ({len(layers)} layers)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
