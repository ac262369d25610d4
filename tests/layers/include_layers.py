#!/usr/bin/env python3
"""Keeps the arrows between src/'s folders pointing down: fails on an include that reaches up.

    include_layers.py SRC_DIR     checks the tree, lists every include that breaks a rule, exits 1 if any
    include_layers.py --cases     checks the checker on small trees of its own
"""
import os
import re
import sys
import tempfile

SUBSYSTEMS = {"state", "market", "services", "encounters", "endgame", "frontend"}
GAME = SUBSYSTEMS | {"assets", "app"}

# Folder -> the folders it may not include, and why.
RULES = {
    "engine": (GAME | {"ui"}, "the engine knows nothing of the game"),
    "ui": (GAME, "the toolkit stands on the engine alone"),
    "assets": (SUBSYSTEMS | {"app"}, "the pictures and sounds are made with the engine and the toolkit alone"),
    "state": ((SUBSYSTEMS - {"state"}) | {"app"}, "the state is the floor of the subsystems and includes none"),
    "market": ({"app"}, "only src/app knows every screen"),
    "services": ({"app"}, "only src/app knows every screen"),
    "encounters": ({"app"}, "only src/app knows every screen"),
    "endgame": ({"app"}, "only src/app knows every screen"),
    "frontend": ({"app"}, "only src/app knows every screen"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inc")


def target_of(src, here, name):
    """The included file as a path under src, or None for one outside it (a library's, a generated one)."""
    for base in (src, here):
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(path):
            rel = os.path.relpath(path, src)
            return None if rel.startswith("..") else rel.replace(os.sep, "/")
    return None


def violations(src):
    found = []
    for root, _, files in os.walk(src):
        for f in sorted(files):
            if not f.endswith(SOURCES):
                continue
            path = os.path.join(root, f)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            rule = RULES.get(rel.split("/")[0])
            if not rule or "/" not in rel:
                continue
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = target_of(src, root, m.group(1))
                    if target and target.split("/")[0] in rule[0]:
                        found.append((rel, number, target, rule[1]))
    return found


def check(src):
    found = violations(src)
    for rel, number, target, why in found:
        print(f"src/{rel}:{number}: includes {target}: {why}")
    return 1 if found else 0


def cases():
    """Each case: files to write (path -> text), and the includes the check must report."""
    table = [
        ("the engine reaching the state", {"engine/a.h": '#include "state/game.h"\n', "state/game.h": ""},
         ["engine/a.h -> state/game.h"]),
        ("the engine reaching the toolkit", {"engine/gfx/a.cpp": '#include "ui/b.h"\n', "ui/b.h": ""},
         ["engine/gfx/a.cpp -> ui/b.h"]),
        ("the toolkit reaching a subsystem", {"ui/a.cpp": '  #  include "market/trade.h"\n', "market/trade.h": ""},
         ["ui/a.cpp -> market/trade.h"]),
        ("the pictures reaching the state", {"assets/a.cpp": '#include "state/game.h"\n', "state/game.h": ""},
         ["assets/a.cpp -> state/game.h"]),
        ("the state reaching a subsystem by a relative path",
         {"state/a.cpp": '#include "../frontend/rm_x.h"\n', "frontend/rm_x.h": ""}, ["state/a.cpp -> frontend/rm_x.h"]),
        ("a subsystem reaching the list of screens",
         {"endgame/a.cpp": '#include "app/game_screens.h"\n', "app/game_screens.h": ""},
         ["endgame/a.cpp -> app/game_screens.h"]),
        ("the arrows pointing down",
         {"ui/a.cpp": '#include "engine/e.h"\n#include <vector>\n', "engine/e.h": '#include "e2.h"\n', "engine/e2.h": "",
          "state/s.cpp": '#include "ui/a.h"\n#include "assets/p.h"\n#include "engine/e.h"\n', "ui/a.h": "",
          "assets/p.h": '#include "ui/a.h"\n', "market/m.cpp": '#include "state/s.h"\n#include "frontend/f.h"\n',
          "state/s.h": "", "frontend/f.h": '#include "market/m.h"\n', "market/m.h": "",
          "app/main.cpp": '#include "market/m.h"\n'},
         []),
        ("a file that is not there, or outside the tree",
         {"engine/a.cpp": '#include "state/missing.h"\n#include "../../outside.h"\n// #include "state/s.h"\n',
          "state/s.h": ""}, []),
    ]
    bad = 0
    for what, files, want in table:
        with tempfile.TemporaryDirectory() as src:
            for name, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(src, name)), exist_ok=True)
                with open(os.path.join(src, name), "w", encoding="utf-8") as out:
                    out.write(text)
            got = sorted(f"{v[0]} -> {v[2]}" for v in violations(src))
            if got != sorted(want):
                print(f"{what}: found {got}, not {sorted(want)}")
                bad = 1
    return bad


if __name__ == "__main__":
    if sys.argv[1:] == ["--cases"]:
        sys.exit(cases())
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(check(sys.argv[1]))
