#!/usr/bin/env python3
"""Balance estimate for resources/config.txt, until the battle simulator exists.

Reads the configuration text, builds reference teams by the hero formulas
(levels, jobs, equipment by grade), and plays each map and some tower layers
with a small event-driven model of the battle rules: heroes and enemies fire on
their own timers, bullets fly at 1000 units a second, damage is the game's
attack x (1 - defense / (10 x level + defense + 50)), heroes focus the front
row, enemies shoot the nearest hero, a healer heals the most wounded below 85%.
It leaves out what the real battle adds by chance (bullets that hit a
different body than aimed at, skills, gems) and prints the tables of
docs/balance.md. Usage (from the repository root):

    python3 tools/content/balance.py [runs]
"""
import heapq
import math
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def read_config():
    sections, cur = {}, None
    with open(os.path.join(ROOT, "resources", "config.txt"), encoding="utf-8") as f:
        for line in f.read().replace("\r\n", "\n").split("\n"):
            if not line:
                continue
            if line.startswith("$start$"):
                cur = sections.setdefault(line.replace("$start$", ""), [])
            else:
                cur.append([p for p in line.split("$|$") if p])
    return sections


C = read_config()
CARDS = {int(r[0]): dict(id=int(r[0]), name=r[1], power=float(r[2]), wisdom=float(r[3]), pinc=float(r[5]),
                         winc=float(r[6]), defense=float(r[7]), blood=float(r[8]), binc=float(r[9]),
                         attack=float(r[10]), price=float(r[11]), seed=float(r[15]), grade=int(r[16]))
         for r in C["BaseCardDataList"]}
GRADE_UP = [float(r[2]) for r in C["EquipGradeList"]]
EQUIP = [dict(type=int(r[1]), name=r[2], level=int(r[4]), jobs=[int(x) for x in r[5].split("$||$")],
              attack=float(r[6]), power=float(r[7]), wisdom=float(r[8]), blood=float(r[9]), defense=float(r[10]),
              seed=float(r[11]), price=float(r[17])) for r in C["EquipBaseList"]]
ENEMY_LEVEL = [dict(blood=float(r[1]), attack=float(r[2]), defense=float(r[3]), exp=float(r[4]),
                    rank=float(r[6])) for r in C["EnemyLevelDataList"]]
LEVEL_COST = [float(r[1]) for r in C["PlayerLevelDataList"]]
MAPS = [dict(id=int(r[0]), name=r[1], lo=int(r[2]), hi=int(r[3]), layers=int(r[4]), ids=[int(r[5]), int(r[6]),
             int(r[7])], renown=float(r[8]), badge=float(r[9])) for r in C["MapDataList"]]
LAYERS = [[int(x) for x in r[:5]] for r in C["LayerEnemyNumList"]]
DIFF = [dict(name=r[1], ratio=float(r[2]), fall=float(r[3])) for r in C["MapDiffcultRatioList"]]
EGRADE = [dict(name=r[1], ratio=float(r[2]), fall=float(r[3]), drop=float(r[4])) for r in C["EnemyGradeRatioList"]]
ENEMIES = [dict(name=r[1], grade=int(r[2]), seed=float(r[4])) for r in C["EnemyBaseInfoList"]]
MERC = [[float(x) for x in r[:5]] for r in C["MercenaryDataList"]]
RANKS = [(r[1], float(r[2]), float(r[5])) for r in C["RankItemDataList"]]
RECRUIT = [(r[0], float(r[2]) * float(r[3]), [[int(x) for x in g.split("$|||$")] for g in r[1].split("$||$")])
           for r in C["RecruitInfoList"]]


def get_hit(attack, defense, level):
    return attack * (1 - defense / (10 * level + defense + 50))


# ---------------------------------------------------------------------------------------------
# Reference heroes
def hero(card_id, level, job, gear_level, gear_grade, merc=(0, 0, 0)):
    c = CARDS[card_id]
    kind = "P" if c["power"] >= c["wisdom"] else "W"
    power, wisdom = c["power"] + level * c["pinc"], c["wisdom"] + level * c["winc"]
    gap = abs(power - wisdom)
    needs = {1: 20, 2: 20, 3: 10, 4: 10}
    if job and gap <= needs[job]:  # not allowed yet: the hero fights without a job
        job = 0
    gear = []
    if gear_level:
        for t in range(9):
            opts = [e for e in EQUIP if e["level"] == gear_level and e["type"] == t]
            fit = [e for e in opts if e["jobs"] == [-1] or (1 in e["jobs"]) == (kind == "P")]
            gear.append(fit[0])
    up = GRADE_UP[gear_grade - 1] if gear_grade else 0
    eq = {k: sum(up * e[k] for e in gear) for k in ("attack", "power", "wisdom", "blood", "defense", "seed")}
    tp, tw = power + eq["power"], wisdom + eq["wisdom"]
    job_atk = {1: 1.3, 2: 1.3, 3: 0.85}.get(job, 1.0)
    attack = (c["attack"] + abs(tp - tw) + eq["attack"]) * job_atk
    defense = eq["defense"] + c["defense"] + (15 if job == 3 else 0)
    blood = (c["blood"] + level * c["binc"] + eq["blood"]) * (1 + power / 150 if job == 3 else 1)
    blood *= 1 + merc[2] / 100
    interval = c["seed"] / (eq["seed"] / 100 + 1)
    return dict(name=c["name"], grade=c["grade"], job=job, level=level, attack=attack * (1 + merc[0] / 100),
                defense=defense, blood=blood, interval=interval, heal=2 * tw * (1 + merc[0] / 100),
                injury=merc[1])


def first_card(grade, kind):
    return next(c["id"] for c in CARDS.values() if c["grade"] == grade and
                (c["power"] >= c["wisdom"]) == (kind == "P"))


def team(grades, level, gear_level, gear_grade, merc_level=0, size=6):
    """Six slots: power heroes in 0..2 (two attackers and a guard), wisdom heroes in 3..5 (two
    casters and a healer); the best grades go to the attackers."""
    merc = [sum(r[i] for r in MERC[1:merc_level + 1]) for i in (1, 2, 3)]
    g = sorted(grades, reverse=True)
    plan = [(g[0], "P", 1), (g[2], "P", 1), (g[4], "P", 3), (g[1], "W", 2), (g[3], "W", 2), (g[5], "W", 4)]
    heroes = [hero(first_card(gr, k), level, j, gear_level, gear_grade, merc) for gr, k, j in plan]
    order = [0, 3, 1, 4, 2, 5][:size]
    return [heroes[i] for i in sorted(order)]


# ---------------------------------------------------------------------------------------------
# Event-driven battle
HERO_X = [90 + 180 * i for i in range(6)]


def place_xy(p):
    r, c = divmod(p, 5)
    return 108 + 216 * c, 700 + (3 - r) * 180


def fight(heroes, layer_enemies, rng, frame=1 / 60):
    """Plays the layers in order with the heroes as they are; returns (won, seconds, blood left share)."""
    n = len(heroes)
    hb = [h["blood"] for h in heroes]
    alive = [True] * n
    t = 0.0
    next_fire = [t + h["interval"] + frame for h in heroes]
    for make_layer in layer_enemies:
        foes = make_layer(rng)  # list of (place, blood, attack, defense, level, interval)
        eb = {f[0]: f[1] for f in foes}
        info = {f[0]: f for f in foes}
        ev = []
        for i in range(n):
            if alive[i]:
                heapq.heappush(ev, (max(next_fire[i], t), 0, "h", i, 0))
        for f in foes:
            heapq.heappush(ev, (t + f[5] + frame, 1, "e", f[0], 0))
        living = len(foes)
        seq = 2
        while living > 0:
            if not any(alive) or not ev:
                return False, t, 0.0
            tt, _, kind, who, val = heapq.heappop(ev)
            t = tt
            if kind == "h":
                if not alive[who]:
                    continue
                h = heroes[who]
                wounded = [(hb[i] / heroes[i]["blood"], i) for i in range(n) if alive[i]]
                low = min(wounded)
                if h["job"] == 4 and low[0] <= 0.85:
                    heapq.heappush(ev, (t + 0.1 * low[1] + 0.05, seq, "heal", low[1], h["heal"]))
                else:
                    front = [p for r in (3, 2, 1, 0) for p in range(5 * r, 5 * r + 5) if eb.get(p, 0) > 0]
                    x, y = place_xy(front[0])
                    d = math.hypot(x - HERO_X[who], y) / 1000
                    dmg = get_hit(h["attack"], info[front[0]][3], h["level"])
                    heapq.heappush(ev, (t + d, seq, "hit", front[0], dmg))
                seq += 1
                next_fire[who] = t + h["interval"] + frame
                heapq.heappush(ev, (next_fire[who], seq, "h", who, 0))
            elif kind == "e":
                if eb.get(who, 0) <= 0:
                    continue
                f = info[who]
                x, y = place_xy(who)
                tgt = min((abs(HERO_X[i] - x), i) for i in range(n) if alive[i])[1]
                dmg = get_hit(f[2], heroes[tgt]["defense"], f[4]) * (1 - heroes[tgt]["injury"] / 100)
                heapq.heappush(ev, (t + math.hypot(x - HERO_X[tgt], y) / 1000, seq, "ehit", tgt, dmg))
                seq += 1
                heapq.heappush(ev, (t + f[5] + frame, seq, "e", who, 0))
            elif kind == "hit":
                if eb.get(who, 0) > 0:
                    eb[who] -= val
                    if eb[who] <= 0:
                        living -= 1
            elif kind == "ehit":
                if alive[who]:
                    hb[who] -= val
                    if hb[who] <= 0:
                        alive[who] = False
            elif kind == "heal":
                if alive[who]:
                    hb[who] = min(heroes[who]["blood"], hb[who] + val)
            seq += 1
        # Bullets still flying at the heroes land during the preparation of the next layer.
        for tt, _, kind, who, val in ev:
            if kind == "ehit" and alive[who]:
                hb[who] -= val
                if hb[who] <= 0:
                    alive[who] = False
        if not any(alive):
            return False, t, 0.0
        t += 1.0
    return True, t, sum(max(b, 0) for b in hb) / sum(h["blood"] for h in heroes)


def draw_places(count, start, rng):
    return rng.sample(range(start, 20), count)


def map_layer(m, layer, diff):
    lo_c, hi_c, cream, lord = LAYERS[layer - 1][1:5]
    level = m["lo"] + layer - 1
    lv = ENEMY_LEVEL[level - 1]
    d = DIFF[diff - 1]

    def make(rng):
        foes = []
        commons = rng.randint(lo_c, hi_c)
        for p in draw_places(commons, 0 if layer <= 2 else 5, rng):
            foes.append(enemy(p, 1, level, lv, d, m, rng))
        for i, p in enumerate(rng.sample(range(5), cream + lord)):
            foes.append(enemy(p, 3 if i < lord else 2, level, lv, d, m, rng))
        return foes

    return make


def enemy(place, grade, level, lv, d, m, rng):
    g = EGRADE[grade - 1]
    k = lv["rank"] * d["ratio"] * g["ratio"]
    seed = ENEMIES[m["ids"][grade - 1] - 1]["seed"] + rng.randint(-5, 5) * 0.1
    return (place, lv["blood"] * k, lv["attack"] * k, lv["defense"] * k, level, seed)


def tower_counts(layer, rng):
    if layer <= 9 and layer % 5:
        total = rng.randint(8, 12)
    else:
        total = rng.randint(8 if layer < 20 and layer % 5 else 10, 15)
    g3 = rng.randint(5, 6) if layer % 10 == 0 else rng.randint(3, 4) if layer % 5 == 0 else rng.randint(0, 2)
    g2 = rng.randint(1, total - g3 - 1)
    return total - g3 - g2, g2, g3


def tower_layer(layer):
    def make(rng):
        g1, g2, g3 = tower_counts(layer, rng)
        foes = []
        places = rng.sample(range(20), g1 + g2 + g3)
        for i, p in enumerate(places):
            grade = 1 if i < g1 else 2 if i < g1 + g2 else 3
            r = 1.1 ** (layer - 1) * rng.randint(950, 1049) / 1000 * {1: 1, 2: 1.2, 3: 1.5}[grade]
            kinds = [e for e in ENEMIES if e["grade"] == grade]
            seed = rng.choice(kinds)["seed"] + rng.randint(-8, 7) * 0.1
            foes.append((p, 5000 * r, 3000 * r, 50 * r, 60, seed))
        return foes

    return make


def play(heroes, layers, runs, seed=1):
    rng = random.Random(seed)
    results = [fight(heroes, layers, rng) for _ in range(runs)]
    wins = [r for r in results if r[0]]
    return (len(wins) / runs, sum(r[1] for r in wins) / max(len(wins), 1),
            sum(r[2] for r in wins) / max(len(wins), 1))


# ---------------------------------------------------------------------------------------------
# Closed-form figures for one layer
def layer_figures(heroes, m, layer, diff):
    lo_c, hi_c, cream, lord = LAYERS[layer - 1][1:5]
    level = m["lo"] + layer - 1
    lv, d = ENEMY_LEVEL[level - 1], DIFF[diff - 1]
    foes = [(1, (lo_c + hi_c) / 2), (2, cream), (3, lord)]
    dps = sum(get_hit(h["attack"], lv["defense"] * d["ratio"], h["level"]) / (h["interval"] + 1 / 60)
              for h in heroes if h["job"] != 4) + sum(
        get_hit(h["attack"], lv["defense"] * d["ratio"], h["level"]) / (h["interval"] + 1 / 60) * 0.5
        for h in heroes if h["job"] == 4)
    hp = sum(n * lv["blood"] * d["ratio"] * EGRADE[g - 1]["ratio"] for g, n in foes)
    mean_def = sum(h["defense"] for h in heroes) / len(heroes)
    edps = sum(n * get_hit(lv["attack"] * d["ratio"] * EGRADE[g - 1]["ratio"], mean_def, level) /
               ENEMIES[m["ids"][g - 1] - 1]["seed"] for g, n in foes)
    return dps, hp, edps, hp / dps


# ---------------------------------------------------------------------------------------------
# Reference progress: the team a player has when starting each map.
REF = {  # map id: (hero grades, hero level, gear level, gear grade, mercenary level)
    # The mercenary level is what the badges of the maps before afford (see the gold table).
    1: ([1, 1, 1, 1, 1, 2], 1, 0, 0, 0),
    2: ([1, 1, 1, 2, 2, 2], 6, 1, 2, 2),
    3: ([1, 2, 2, 2, 2, 3], 11, 1, 2, 4),
    4: ([2, 2, 2, 3, 3, 3], 16, 2, 2, 7),
    5: ([2, 2, 3, 3, 3, 3], 21, 2, 2, 10),
    6: ([2, 3, 3, 3, 3, 4], 26, 3, 2, 14),
    7: ([3, 3, 3, 3, 4, 4], 31, 3, 2, 18),
    8: ([3, 3, 3, 4, 4, 4], 36, 4, 2, 23),
    9: ([3, 3, 4, 4, 4, 4], 41, 4, 2, 29),
    10: ([3, 4, 4, 4, 4, 5], 46, 5, 2, 34),
    11: ([4, 4, 4, 4, 5, 5], 51, 5, 2, 41),
    12: ([4, 4, 4, 4, 5, 5], 56, 6, 2, 48),
}
TOWER_REF = [("just after map 12", ([4, 4, 4, 4, 5, 5], 60, 6, 2, 55)),
             ("later: better heroes and gear", ([4, 5, 5, 5, 6, 6], 60, 6, 4, 75))]


def merc_level(badges):
    level = 0
    while level < 100 and MERC[level][4] <= badges:
        badges -= MERC[level][4]
        level += 1
    return level


def fmt(x, nd=0):
    return ("{:,.%df}" % nd).format(x)


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 100
    out = []
    p = out.append

    p("### Heroes by grade (the first power hero of each grade, no equipment, job 1)")
    p("| grade | level 0 attack / blood / defense / interval | level 30 attack / blood | level 60 attack / blood | price |")
    p("|---|---|---|---|---|")
    for grade in range(1, 7):
        cid = first_card(grade, "P")
        h0, h30, h60 = (hero(cid, lv, 1, 0, 0) for lv in (0, 30, 60))
        p("| %d %s | %s / %s / %.0f / %.2f s | %s / %s | %s / %s | %s |" % (
            grade, CARDS[cid]["name"], fmt(h0["attack"]), fmt(h0["blood"]), h0["defense"], h0["interval"],
            fmt(h30["attack"]), fmt(h30["blood"]), fmt(h60["attack"]), fmt(h60["blood"]), fmt(CARDS[cid]["price"])))
    p("")
    p("### Enemies by level (common, %s; elites x%.0f, lords x%.0f)" % (DIFF[0]["name"], EGRADE[1]["ratio"],
                                                                     EGRADE[2]["ratio"]))
    p("| level | blood | attack | defense | gold |")
    p("|---|---|---|---|---|")
    for lv in (1, 5, 10, 20, 30, 40, 50, 60):
        e = ENEMY_LEVEL[lv - 1]
        p("| %d | %s | %s | %.0f | %.0f |" % (lv, fmt(e["blood"]), fmt(e["attack"]), e["defense"], e["exp"]))
    p("")

    p("### New game")
    cost = RECRUIT[0][1] * RANKS[0][1]
    p("First recruiting tier costs %s gold at rank 1 (three offers per refresh; the first three are free)." % fmt(cost))
    g1 = CARDS[first_card(1, "P")]["price"]
    for lvl in (3, 4):
        spend = 6 * g1 + cost + 6 * sum(LEVEL_COST[:lvl])
        p("Six grade-1 heroes (three free offers, one refresh, six recruits at %s) brought to level %d cost %s "
          "of the 10,000 gold." % (fmt(g1), lvl, fmt(spend)))
    for size, lvl in ((4, 0), (6, 0), (6, 3)):
        ts = team([1] * 6, lvl, 0, 0, 0, size)
        w, secs, left = play(ts, [map_layer(MAPS[0], k, 1) for k in range(1, 6)], runs)
        p("- %d grade-1 heroes at level %d, no equipment, map 1 on %s: win %.0f%%, %.0f s, %.0f%% blood left" %
          (size, lvl, DIFF[0]["name"], 100 * w, secs, 100 * left))
    p("")

    p("### Reference teams")
    p("| map | levels | hero grades | hero level | gear (level, grade) | mercenary | attack (min-max) | blood (min-max) | defense |")
    p("|---|---|---|---|---|---|---|---|---|")
    for m in MAPS:
        g, lvl, gl, gg, ml = REF[m["id"]]
        ts = team(g, lvl, gl, gg, ml)
        p("| %d %s | %d-%d | %s | %d | %s | %d | %s-%s | %s-%s | %.0f |" % (
            m["id"], m["name"], m["lo"], m["hi"], ",".join(map(str, g)), lvl,
            "none" if not gl else "%d, %s" % (gl, C["EquipGradeList"][gg - 1][1]), ml,
            fmt(min(h["attack"] for h in ts)), fmt(max(h["attack"] for h in ts)),
            fmt(min(h["blood"] for h in ts)), fmt(max(h["blood"] for h in ts)),
            sum(h["defense"] for h in ts) / 6))
    p("")

    p("### Maps at their recommended levels")
    p("Last layer (with the lord), closed form: team damage per second against a common enemy, the layer's "
      "total blood, the enemies' damage per second against the team at the start of the layer, time to clear. "
      "Then the whole map played %d times per difficulty with the model." % runs)
    p("")
    p("| map | team DPS | layer 5 blood | enemy DPS | layer 5 time (s) | team blood | %s win / time / blood left | %s win | %s win |" %
      tuple(d["name"] for d in DIFF))
    p("|---|---|---|---|---|---|---|---|---|")
    run_time = {}
    for m in MAPS:
        g, lvl, gl, gg, ml = REF[m["id"]]
        ts = team(g, lvl, gl, gg, ml)
        dps, hp, edps, secs = layer_figures(ts, m, 5, 1)
        res = [play(ts, [map_layer(m, k, d) for k in range(1, m["layers"] + 1)], runs, seed=m["id"])
               for d in (1, 2, 3)]
        run_time[m["id"]] = res[0][1]
        p("| %d | %s | %s | %s | %.0f | %s | %.0f%% / %.0f s / %.0f%% | %.0f%% | %.0f%% |" % (
            m["id"], fmt(dps), fmt(hp), fmt(edps), secs, fmt(sum(h["blood"] for h in ts)),
            100 * res[0][0], res[0][1], 100 * res[0][2], 100 * res[1][0], 100 * res[2][0]))
    p("")

    p("### Gold, renown and badges")
    p("Farming each map on %s until the whole team has bought the levels of the next map's reference team; "
      "the idle gold pool at level 1 (6,000 gold an hour) counts too." % DIFF[0]["name"])
    p("")
    p("| map | gold per run | runs per hour | gold per hour | drops per run | level cost to next map (team) | hours | runs | renown after | rank after | badges after | mercenary level affordable |")
    p("|---|---|---|---|---|---|---|---|---|---|---|---|")
    renown = badges = 0.0
    for m in MAPS:
        gold, drops = 0.0, 0.0
        for layer in range(1, m["layers"] + 1):
            lo_c, hi_c, cream, lord = LAYERS[layer - 1][1:5]
            lv = ENEMY_LEVEL[m["lo"] + layer - 2]
            bucket = (m["lo"] + layer - 2) // 10 + 1
            price = sum(e["price"] for e in EQUIP if e["level"] == bucket) / sum(
                1 for e in EQUIP if e["level"] == bucket)
            mean_up = 0.45 * GRADE_UP[0] + 0.3 * GRADE_UP[1] + 0.15 * GRADE_UP[2] + 0.06 * GRADE_UP[3] + \
                0.03 * GRADE_UP[4] + 0.01 * GRADE_UP[5]
            for grade, n in ((1, (lo_c + hi_c) / 2), (2, cream), (3, lord)):
                gold += n * lv["exp"] * EGRADE[grade - 1]["fall"] + n * EGRADE[grade - 1]["drop"] * price * mean_up
                drops += n * EGRADE[grade - 1]["drop"]
        per_hour = 3600 / (run_time[m["id"]] + 5)
        lvl = REF[m["id"]][1]
        nxt = REF[m["id"] + 1][1] if m["id"] < 12 else 60
        need = 6 * sum(LEVEL_COST[lvl:nxt])
        hours = need / (gold * per_hour + 6000)
        runs_n = math.ceil(hours * per_hour)
        renown += runs_n * m["layers"] * m["renown"]
        badges += runs_n * m["layers"] * m["badge"]
        rank = 1
        while rank < 6 and RANKS[rank - 1][2] <= renown:
            rank += 1
        p("| %d | %s | %.0f | %s | %.1f | %s | %.1f | %d | %s | %d %s | %s | %d |" % (
            m["id"], fmt(gold), per_hour, fmt(gold * per_hour), drops, fmt(need), hours, runs_n, fmt(renown), rank,
            RANKS[rank - 1][0], fmt(badges), merc_level(badges)))
    p("")
    p("Level cost from 0 to 60, one hero: %s gold." % fmt(sum(LEVEL_COST)))
    p("")

    p("### Harder difficulties")
    p("The team of a later map (its heroes, levels and gear) going back to an earlier one.")
    p("")
    p("| map | team of map +1 on %s | team of map +2 on %s | team of map +3 on %s |" % (
        DIFF[1]["name"], DIFF[2]["name"], DIFF[2]["name"]))
    p("|---|---|---|---|")
    for m in MAPS[:-3]:
        cells = []
        for ahead, d in ((1, 2), (2, 3), (3, 3)):
            g, lvl, gl, gg, ml = REF[m["id"] + ahead]
            w = play(team(g, lvl, gl, gg, ml), [map_layer(m, k, d) for k in range(1, 6)], runs, seed=m["id"])[0]
            cells.append("%.0f%%" % (100 * w))
        p("| %d | %s |" % (m["id"], " | ".join(cells)))
    p("")

    p("### Trial tower")
    p("Each new layer is fought from full health (moving on heals the team).")
    p("")
    heads, teams = [], []
    for label, (g, lvl, gl, gg, ml) in TOWER_REF:
        ts = team(g, lvl, gl, gg, ml)
        teams.append(ts)
        heads.append(label)
        p("- %s: grades %s, level %d, level-%d gear of grade %s, mercenary level %d; blood %s-%s, attack %s-%s." % (
            label, ",".join(map(str, g)), lvl, gl, C["EquipGradeList"][gg - 1][1], ml,
            fmt(min(h["blood"] for h in ts)), fmt(max(h["blood"] for h in ts)),
            fmt(min(h["attack"] for h in ts)), fmt(max(h["attack"] for h in ts))))
    p("")
    p("| layer | common enemy blood / attack | %s | %s |" % tuple(heads))
    p("|---|---|---|---|")
    for layer in (1, 2, 3, 4, 5, 7, 10, 15, 20, 30, 50):
        cells = []
        for ts in teams:
            w, secs, left = play(ts, [tower_layer(layer)], runs, seed=layer)
            cells.append("%.0f%%%s" % (100 * w, " in %.0f s" % secs if w else ""))
        r = 1.1 ** (layer - 1)
        p("| %d | %s / %s | %s |" % (layer, fmt(5000 * r), fmt(3000 * r), " | ".join(cells)))
    print("\n".join(out))


if __name__ == "__main__":
    main()
