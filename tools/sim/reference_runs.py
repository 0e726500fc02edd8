#!/usr/bin/env python3
"""Plays the reference teams of docs/balance.md with the battle simulator.

The teams (heroes, levels, jobs, equipment and mercenary level a player has
when starting each map, and two tower teams) are those of
tools/content/balance.py; this script builds the same teams as tornq_sim team
descriptions, runs the game's own battle code on them and prints the measured
tables in the form docs/balance.md uses. Usage, from the repository root after
a build (Release is fastest):

    python3 tools/sim/reference_runs.py build-release/tornq_sim [runs]
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "content"))
import balance  # noqa: E402  (the reference teams and the hero rules they follow)

SIM = sys.argv[1] if len(sys.argv) > 1 else "build-release/tornq_sim"
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 200
DIFFICULTY = {1: "普通", 2: "困难", 3: "噩梦"}


def team_description(grades, level, gear_level, gear_grade, size=6):
    """The heroes of balance.team() as CARD:LEVEL:JOB entries, in team-slot order."""
    g = sorted(grades, reverse=True)
    plan = [(g[0], "P", 1), (g[2], "P", 1), (g[4], "P", 3), (g[1], "W", 2), (g[3], "W", 2), (g[5], "W", 4)]
    heroes = []
    for grade, kind, job in plan:
        card = balance.first_card(grade, kind)
        # The job only once its power-wisdom gap allows it, as the balance notes take it.
        job = balance.hero(card, level, job, gear_level, gear_grade)["job"]
        heroes.append("%d:%d:%d" % (card, level, job))
    order = sorted([0, 3, 1, 4, 2, 5][:size])
    return ",".join(heroes[i] for i in order)


def run(grades, level, gear_level, gear_grade, merc, fight, size=6):
    cmd = [SIM, "--team", team_description(grades, level, gear_level, gear_grade, size), "--mercenary", str(merc),
           "--runs", str(RUNS), "--line"] + fight
    if gear_level:
        cmd += ["--gear", "%d/%d" % (gear_level, gear_grade)]
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    values = {}
    for part in out.split()[1:]:
        if "=" in part:
            k, v = part.split("=", 1)
            values[k] = v
    return values


def pct(v):
    return "%d%%" % round(float(v["win"]) * 100)


def thousands(x):
    return "{:,}".format(int(round(float(x))))


def main():
    print("## Measured with the battle simulator (%d attempts each)\n" % RUNS)
    for size, lvl in ((4, 0), (6, 0), (6, 3)):
        r = run([1] * 6, lvl, 0, 0, 0, ["--map", "1"], size)
        print("- %d grade-1 heroes at level %d, no equipment, map 1 on 普通: win %s%s" % (
            size, lvl, pct(r), ", %s s" % r["clear_s"] if float(r["win"]) > 0 else ""))
    print()
    print("| map | team | 普通 win | time to clear | gold / renown / badges per run | gold per hour | 困难 win | 噩梦 win |")
    print("|---|---|---|---|---|---|---|---|")
    for m in balance.MAPS:
        g, lvl, gl, gg, ml = balance.REF[m["id"]]
        normal = run(g, lvl, gl, gg, ml, ["--map", str(m["id"]), "--difficulty", "1"])
        hard = run(g, lvl, gl, gg, ml, ["--map", str(m["id"]), "--difficulty", "2"])
        nightmare = run(g, lvl, gl, gg, ml, ["--map", str(m["id"]), "--difficulty", "3"])
        team = "grades %s, level %d, %s, mercenary %d" % (
            ",".join(map(str, sorted(g))), lvl, "gear %d/%d" % (gl, gg) if gl else "no gear", ml)
        print("| %d %s | %s | %s | %s s | %s / %s / %s | %s | %s | %s |" % (
            m["id"], m["name"], team, pct(normal), normal["clear_s"], thousands(normal["gold"]),
            normal["renown"].rstrip("0").rstrip("."), normal["badges"].rstrip("0").rstrip("."),
            thousands(normal["gold_h"]), pct(hard), pct(nightmare)))
    print()
    print("| map | team of map +1 on 困难 | team of map +2 on 噩梦 | team of map +3 on 噩梦 |")
    print("|---|---|---|---|")
    for m in balance.MAPS:
        if m["id"] > 9:
            break
        cells = []
        for ahead, diff in ((1, 2), (2, 3), (3, 3)):
            g, lvl, gl, gg, ml = balance.REF[m["id"] + ahead]
            cells.append(pct(run(g, lvl, gl, gg, ml, ["--map", str(m["id"]), "--difficulty", str(diff)])))
        print("| %d | %s |" % (m["id"], " | ".join(cells)))
    print()
    print("| layer | %s |" % " | ".join(label for label, _ in balance.TOWER_REF))
    print("|---|" + "---|" * len(balance.TOWER_REF))
    for layer in (1, 2, 3, 4, 5, 7, 10, 15, 20, 30, 50):
        cells = []
        for _, (g, lvl, gl, gg, ml) in balance.TOWER_REF:
            r = run(g, lvl, gl, gg, ml, ["--tower", str(layer)])
            cells.append("%s in %s s" % (pct(r), r["clear_s"]) if float(r["win"]) > 0 else "0%")
        print("| %d | %s |" % (layer, " | ".join(cells)))


if __name__ == "__main__":
    main()
