#!/usr/bin/env python3
"""Writes the game's configuration text, the list of sprite paths it names and
the art recipes for those sprites.

The world of tornq lives here as tables and a few growth curves; running this
script rewrites resources/config.txt, tools/artgen/content-paths.md and
tools/artgen/recipes/content.json from them, so all three always agree.
Usage (from the repository root):

    python3 tools/content/make_config.py

Only the Python standard library is used.
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
F, L, G = "$|$", "$||$", "$|||$"


def num(x):
    """A number as the configuration writes it: integers plainly, others with at most 3 decimals."""
    if isinstance(x, int):
        return str(x)
    r = round(float(x), 3)
    if r == int(r):
        return str(int(r))
    return ("%.3f" % r).rstrip("0")


def row(*fields):
    out = []
    for f in fields:
        if isinstance(f, (list, tuple)):
            f = L.join(num(e) if not isinstance(e, str) else e for e in f)
        elif not isinstance(f, str):
            f = num(f)
        assert f != "" and "$" not in f.replace(L, "").replace(G, ""), f
        out.append(f)
    return F.join(out)


# Paths named by the configuration, with what each picture should show and the art recipe
# that draws it: a style of tools/artgen/recipes/styles-content.json and its values.
PATHS = {}


def path(p, kind, colour, glyph, note, style=None, /, **values):
    PATHS.setdefault(p, (kind, colour, glyph, note, style, values))
    return p


# Pictures the code derives from a configured one (a map's battle field from its picture's name),
# drawn from the same values so that they stay in step; listed with the code's own sprites.
DERIVED = {}


def derived(p, kind, colour, note, style, /, **values):
    DERIVED.setdefault(p, (kind, colour, "-", note, style, values))
    return p


# --------------------------------------------------------------------------------------------
# Heroes. Grades 1..6 with their shown names and colours; "P" heroes grow power, "W" wisdom.
GRADES = {
    1: ("平凡", "white"),
    2: ("优秀", "green"),
    3: ("稀有", "blue"),
    4: ("精英", "purple"),
    5: ("完美", "yellow"),
    6: ("究极", "red"),
}
# (id, name, pinyin, grade, kind); pictures show the name's first character.
HEROES = [
    (1, "阿木", "amu", 1, "P"),
    (2, "小葵", "xiaokui", 1, "W"),
    (3, "石头", "shitou", 1, "P"),
    (4, "青禾", "qinghe", 1, "W"),
    (5, "铁柱", "tiezhu", 1, "P"),
    (6, "柳絮", "liuxu", 1, "W"),
    (7, "韩冲", "hanchong", 2, "P"),
    (8, "苏芷", "suzhi", 2, "W"),
    (9, "雷虎", "leihu", 2, "P"),
    (10, "林月", "linyue", 2, "W"),
    (11, "岳山", "yueshan", 2, "P"),
    (12, "白鹭", "bailu", 2, "W"),
    (13, "沈破军", "shenpojun", 3, "P"),
    (14, "云轻罗", "yunqingluo", 3, "W"),
    (15, "霍烈", "huolie", 3, "P"),
    (16, "叶清霜", "yeqingshuang", 3, "W"),
    (17, "燕归", "yangui", 3, "P"),
    (18, "萧铁衣", "xiaotieyi", 4, "P"),
    (19, "慕容雪", "murongxue", 4, "W"),
    (20, "赤焰", "chiyan", 4, "P"),
    (21, "碧瑶", "biyao", 4, "W"),
    (22, "龙渊", "longyuan", 5, "P"),
    (23, "星落", "xingluo", 5, "W"),
    (24, "玄甲", "xuanjia", 5, "P"),
    (25, "苍澜剑主", "canglanjianzhu", 6, "P"),
    (26, "月华仙子", "yuehuaxianzi", 6, "W"),
    (27, "焚天霸王", "fentianbawang", 6, "P"),
]
# Per grade: main stat at level 0, off stat at level 0, main and off growth per level,
# base attack, defense, blood at level 0, blood per level, attack interval, gold price.
HERO_GRADE = {
    1: dict(main=22, off=8, up=2.4, offup=0.8, atk=10, dfn=4, blood=180, bup=150, seed=1.8, price=300),
    2: dict(main=27, off=9, up=3.0, offup=0.9, atk=16, dfn=6, blood=240, bup=190, seed=1.7, price=800),
    3: dict(main=32, off=10, up=3.7, offup=1.0, atk=24, dfn=9, blood=320, bup=240, seed=1.6, price=3000),
    4: dict(main=38, off=11, up=4.5, offup=1.1, atk=34, dfn=12, blood=420, bup=300, seed=1.5, price=10000),
    5: dict(main=44, off=12, up=5.4, offup=1.2, atk=46, dfn=16, blood=540, bup=370, seed=1.4, price=40000),
    6: dict(main=50, off=14, up=6.3, offup=1.3, atk=60, dfn=20, blood=680, bup=450, seed=1.3, price=120000),
}


# Each hero's own figure (tools/artgen/recipes/heroes.json): body, head (hair or headgear), cloth
# and hair colours, the weapon in the hand and its colour, the off-hand piece, the skin.
HERO_LOOK = {
    "amu": ("leather", "bandana", "#6a5a3a", "#3a2a20", "axe", "none"),
    "xiaokui": ("robe", "ponytail", "#c8a040", "#8a5a30", "staff", "none"),
    "shitou": ("armour", "short", "#8a8478", "#1a1a1a", "sword", "shield"),
    "qinghe": ("robe", "long", "#4a8a5a", "#1a2a1a", "staff", "none"),
    "tiezhu": ("armour", "knight", "#5a5a68", "#2a2a2a", "axe", "none"),
    "liuxu": ("robe", "bun", "#d8d0c0", "#2a1a18", "staff", "none"),
    "hanchong": ("leather", "spiky", "#3a5a8a", "#c84a20", "sword", "none"),
    "suzhi": ("robe", "circlet", "#6a9a6a", "#1a1010", "staff", "none"),
    "leihu": ("armour", "horned", "#8a6a20", "#2a1a10", "axe", "none"),
    "linyue": ("leather", "ponytail", "#3a4a6a", "#e0e0f0", "bow", "none"),
    "yueshan": ("armour", "knight", "#4a6a4a", "#2a2a2a", "sword", "shield"),
    "bailu": ("robe", "hood", "#e8e8e0", "#2a2a2a", "staff", "none"),
    "shenpojun": ("armour", "knight", "#2a3a6a", "#2a2a2a", "sword", "shield"),
    "yunqingluo": ("robe", "long", "#8ab0e0", "#1a1a2a", "staff", "none"),
    "huolie": ("leather", "spiky", "#a03020", "#ff7030", "axe", "none"),
    "yeqingshuang": ("leather", "long", "#4a7a9a", "#d8e8f0", "bow", "none"),
    "yangui": ("leather", "hood", "#3a3a3a", "#1a1a1a", "bow", "none"),
    "xiaotieyi": ("armour", "horned", "#3a3a40", "#1a1a1a", "sword", "shield"),
    "murongxue": ("robe", "circlet", "#e0e8f8", "#f0f0ff", "staff", "none"),
    "chiyan": ("leather", "spiky", "#c03a20", "#ffa030", "sword", "none"),
    "biyao": ("robe", "bun", "#2a8a6a", "#1a1a1a", "staff", "none"),
    "longyuan": ("armour", "crowned", "#2a6a4a", "#1a1a1a", "sword", "shield"),
    "xingluo": ("robe", "sage", "#2a2a6a", "#d8d8e8", "staff", "none"),
    "xuanjia": ("armour", "horned", "#1a1a22", "#1a1a1a", "axe", "shield"),
    "canglanjianzhu": ("armour", "long", "#2a5a8a", "#e0e0e8", "sword", "none"),
    "yuehuaxianzi": ("robe", "circlet", "#f0e8ff", "#c8c8f0", "staff", "none"),
    "fentianbawang": ("armour", "crowned", "#8a1a1a", "#1a0a0a", "axe", "shield"),
}
# Skin tones, taken in turn so that neighbours differ; a staff's orb shines in the cloth's light.
SKINS = ["cream", "#e8c49c", "#c8946a"]
WEAPON_TINT = {"sword": "steel", "axe": "steel", "bow": "wood"}


def hero_look(py, colour):
    body, head, cloth, hair, weapon, offhand = HERO_LOOK[py]
    skin = SKINS[list(HERO_LOOK).index(py) % len(SKINS)]
    return dict(colour=art_colour(colour), body="body_" + body, head="head_" + head, cloth=cloth, hair=hair,
                skin=skin, weapon=weapon, weapon_tint=WEAPON_TINT.get(weapon, cloth + " light:0.4"),
                offhand=offhand)


def hero_rows():
    rows = []
    for hid, name, py, grade, kind in HEROES:
        g = HERO_GRADE[grade]
        # A small, fixed per-hero twist so that heroes of one grade differ a little.
        twist = (hid % 3) - 1  # -1, 0, 1
        main, off = g["main"] + 2 * twist, g["off"]
        up, offup = g["up"] + 0.1 * twist, g["offup"]
        blood = g["blood"] + 20 * twist
        bup = g["bup"] * (1.1 if kind == "P" else 0.92) + 5 * twist
        seed = round(g["seed"] + 0.05 * twist, 2)
        power, wisdom = (main, off) if kind == "P" else (off, main)
        pinc, winc = (up, offup) if kind == "P" else (offup, up)
        gname, colour = GRADES[grade]
        look = hero_look(py, colour)
        card = path("Arts/card/" + py, "hero card", colour, "-",
                    "%s，%s品级的%s英雄" % (name, gname, "力量" if kind == "P" else "智力"),
                    "hero-card", **look, **PORTRAIT_FLAIR.get(grade, {}))
        fight = path("Arts/fight/" + py, "hero in battle", colour, "-", "%s的战斗形象" % name, "hero-fighter", **look)
        rows.append(row(hid, name, power, wisdom, colour, pinc, winc, g["dfn"] + twist, blood, round(bup),
                        g["atk"] + 2 * twist, g["price"], gname, card, fight, seed, grade))
    return rows


# --------------------------------------------------------------------------------------------
# Recruiting: four tiers; each splits the draw numbers 0..19999 by grade, then evenly
# among the heroes of that grade.
RECRUIT = [
    ("普通招募", 500, {1: 0.70, 2: 0.25, 3: 0.05}),
    ("高级招募", 3000, {1: 0.30, 2: 0.40, 3: 0.22, 4: 0.07, 5: 0.01}),
    ("顶级招募", 20000, {2: 0.25, 3: 0.40, 4: 0.25, 5: 0.08, 6: 0.02}),
    ("终极招募", 100000, {3: 0.30, 4: 0.40, 5: 0.22, 6: 0.08}),
]


def recruit_rows():
    rows = []
    for name, gold, odds in RECRUIT:
        assert abs(sum(odds.values()) - 1) < 1e-9
        groups, start = [], 0
        grades = sorted(odds)
        for gi, grade in enumerate(grades):
            ids = [h[0] for h in HEROES if h[3] == grade]
            span = 20000 - start if gi == len(grades) - 1 else round(20000 * odds[grade])
            base, extra = divmod(span, len(ids))
            for k, hid in enumerate(ids):
                n = base + (1 if k < extra else 0)
                groups.append(G.join([str(hid), str(start), str(start + n - 1)]))
                start += n
        assert start == 20000
        rows.append(F.join([name, L.join(groups), num(gold), "1"]))
    return rows


# --------------------------------------------------------------------------------------------
# Jobs: the texts say exactly what the job check tests and what the job gives.
JOBS = [
    (1, "狂战士", "力量-智力>20", "攻击+30%", "job1", "red", "斧"),
    (2, "秘法师", "智力-力量>20", "攻击+30%", "job2", "purple", "法"),
    (3, "守护骑士", "力量-智力>10", "攻击-15%，防御+15，血量×(1+力量/150)", "job3", "yellow", "盾"),
    (4, "圣愈师", "智力-力量>10",
     "治疗：有队友血量不高于85%时，改为治疗血量最低的队友，每次治疗量为2×智力", "job4", "green", "愈"),
]


def job_rows():
    return [row(i, n, req, eff, path("Arts/bullet/" + b, "bullet", c, gl, "%s的子弹" % n, JOB_BULLET[b],
                                     colour=art_colour(c)))
            for i, n, req, eff, b, c, gl in JOBS]


# --------------------------------------------------------------------------------------------
# Equipment: nine slot types, six grades, six ordinary levels (level 7 is the tower's).
EQUIP_TYPES = ["武器", "头盔", "胸甲", "护手", "护腿", "战靴", "项链", "戒指", "护符"]
EQUIP_GRADES = [(1, "破旧", 0.8), (2, "普通", 1.0), (3, "精良", 1.25), (4, "稀有", 1.6), (5, "完美", 2.0),
                (6, "究极", 2.6)]
TIERS = ["青铜", "黑铁", "精钢", "秘银", "龙鳞", "星辉"]
TIER_WORDS = ["铸于边陲小镇的", "经老匠人反复锻打的", "以精钢淬火而成的", "掺入秘银、轻若无物的",
              "覆以龙鳞、坚不可摧的", "汇聚星辉、传说中的"]
# Base values of a grade-"普通" piece at levels 1..6.
W_ATK = [6, 14, 26, 42, 62, 86]      # weapon attack
STAT = [3, 6, 10, 15, 21, 28]        # power or wisdom
DEF = [2, 5, 9, 14, 20, 27]          # helmet defense
BLOOD = [30, 80, 160, 280, 450, 680]  # helmet blood
SPEED = [2, 3, 4, 5, 6, 8]           # speed percent
PRICE = [20, 60, 150, 350, 800, 1600]
# (type, name word, job ids, icon key, colour of its gem (jewellery) or None (metal and leather
#  pieces take the colour of their level's material), values(level index) -> attack, power, wisdom,
#  blood, defense, seed)
EQUIP_KINDS = [
    (0, "长剑", [1, 3], "sword", None, lambda i: (W_ATK[i], STAT[i], 0, 0, 0, 0)),
    (0, "法杖", [2, 4], "staff", "violet", lambda i: (round(W_ATK[i] * 0.9), 0, STAT[i], 0, 0, 0)),
    (1, "头盔", [-1], "helmet", None, lambda i: (0, 0, 0, BLOOD[i], DEF[i], 0)),
    (2, "胸甲", [-1], "armor", None, lambda i: (0, 0, 0, round(BLOOD[i] * 1.5), round(DEF[i] * 1.5), 0)),
    (3, "护手", [-1], "gloves", None, lambda i: (round(W_ATK[i] * 0.35), 0, 0, 0, 0, SPEED[i])),
    (4, "护腿", [-1], "greaves", None, lambda i: (0, 0, 0, round(BLOOD[i] * 1.2), round(DEF[i] * 1.2), 0)),
    (5, "战靴", [-1], "boots", None, lambda i: (0, 0, 0, 0, round(DEF[i] * 0.6), SPEED[i] + 1)),
    (6, "勇气项链", [1, 3], "necklace_p", "red", lambda i: (0, STAT[i] + 1, 0, round(BLOOD[i] * 0.5), 0, 0)),
    (6, "智慧项链", [2, 4], "necklace_w", "cyan", lambda i: (0, 0, STAT[i] + 1, round(BLOOD[i] * 0.5), 0, 0)),
    (7, "力量戒指", [1, 3], "ring_p", "red", lambda i: (round(W_ATK[i] * 0.3), STAT[i], 0, 0, 0, 0)),
    (7, "灵思戒指", [2, 4], "ring_w", "cyan", lambda i: (round(W_ATK[i] * 0.3), 0, STAT[i], 0, 0, 0)),
    (8, "护符", [-1], "amulet", "jade", lambda i: (0, 0, 0, round(BLOOD[i] * 1.3), round(DEF[i] * 0.5), 0)),
]


def equip_rows():
    rows, eid = [], 1
    for li in range(6):
        for t, word, jobs, key, gem, values in EQUIP_KINDS:
            a, p, w, b, d, s = values(li)
            name = TIERS[li] + word
            art = equip_art(EQUIP_SHAPE[key], *TIER_ART[li], gem=gem)
            icon = path("Arts/equip/%d_%s" % (li + 1, key), "equipment icon", art["colour"], "-",
                        "%d星%s（%s）" % (li + 1, EQUIP_TYPES[t], name), "equip-piece", **art["values"])
            price = PRICE[li] * (1.3 if t == 0 else 1.0)
            describe = "%s%s，究极品质的它闪着红光。" % (TIER_WORDS[li], name)
            # grade -1: every drop rolls its grade.
            rows.append(row(eid, t, name, -1, li + 1, jobs, a, p, w, b, d, s, 0, 0, 0, 0, icon, round(price),
                            describe))
            eid += 1
    return rows


# Tower equipment (level 7): two sets of nine pieces.
SPECIAL_SETS = [
    ("破界", "power", "crimson", [1, 3], [6, 7, 10], [0, 2],
     "破界者的遗物，握住它便能听见万界之门后的战鼓。"),
    ("观星", "wisdom", "azure", [2, 4], [6, 8, 9, 10], [1, 3],
     "观星者的遗物，星光在其中缓缓流转。"),
]
SPECIAL_PIECES = [  # (type, word, main attribute ids for the power set, for the wisdom set)
    (0, "之刃", [0, 2, 1, 4], [0, 3, 1, 4]),
    (1, "之冠", [5, 4, 2, 1], [5, 4, 3, 1]),
    (2, "战甲", [4, 5, 2, 0], [4, 5, 3, 0]),
    (3, "之握", [1, 0, 2, 5], [1, 0, 3, 5]),
    (4, "腿甲", [5, 4, 1, 2], [5, 4, 1, 3]),
    (5, "之靴", [1, 5, 4, 0], [1, 5, 4, 0]),
    (6, "之坠", [2, 4, 0, 5], [3, 4, 0, 5]),
    (7, "之戒", [0, 2, 1, 5], [0, 3, 1, 5]),
    (8, "之符", [4, 5, 2, 1], [4, 5, 3, 1]),
]


def special_rows():
    rows, sid = [], 1
    for set_name, key, colour, jobs, others, batters, describe in SPECIAL_SETS:
        for t, word, metas_p, metas_w in SPECIAL_PIECES:
            name = set_name + word
            shape = SET_WEAPON[key] if t == 0 else TYPE_SHAPE[t]
            if shape in JEWELS:  # the set's colour as the gem, in gold
                art = equip_art(shape, "gold", "gold", colour, "sparkles", gem=colour)
            else:
                art = equip_art(shape, colour, "gold", colour, "sparkles")
            icon = path("Arts/equip/7_%s_%d" % (key, t), "equipment icon", colour, "-",
                        "7星%s（%s，试炼塔套装）" % (EQUIP_TYPES[t], name), "equip-piece", **art["values"])
            metas = metas_p if key == "power" else metas_w
            rows.append(row(sid, t, name, 7, icon, 1000 if t == 0 else 800, jobs, metas, others, batters, describe))
            sid += 1
    return rows


# --------------------------------------------------------------------------------------------
# Levels: the gold a hero pays to rise from level k (k = 0..59), and enemy numbers by level.
def player_level_rows():
    # Row k (from 0) is the gold a hero pays to rise from level k.
    return [row(k, int(round(100 * 1.12 ** k, -1 if k < 30 else -2))) for k in range(60)]


def enemy_stats(level):
    blood = 12 + 9 * level + 0.55 * level ** 2
    attack = 3 + 2 * level + 0.3 * level ** 2
    defense = 2 + 0.75 * level
    exp = 8 * 1.05 ** (level - 1)
    return round(blood), round(attack), round(defense), round(exp)


def enemy_level_rows():
    return [row(lv, *enemy_stats(lv), 0, 1) for lv in range(1, 61)]


# --------------------------------------------------------------------------------------------
# The world: twelve maps of five layers; each has its common, elite and lord enemy.
MAPS = [  # name, pinyin, (common, elite, lord) with (name, pinyin, glyph), colour of the land
    ("晨雾林", "chenwulin", [("苔背蘑菇怪", "taibeimogu", "菇"), ("雾林狼首", "wulinlangshou", "狼"),
                            ("千年树妖", "qiannianshuyao", "树")], "green"),
    ("赤砂荒原", "chishahuangyuan", [("沙蝎", "shaxie", "蝎"), ("赤砂巡猎者", "chishaxunlie", "猎"),
                                  ("沙暴之主", "shabaozhizhu", "沙")], "orange"),
    ("沉钟古镇", "chenzhongguzhen", [("游荡骷髅", "youdangkulou", "骨"), ("骨钟守卫", "guzhongshouwei", "钟"),
                                  ("沉钟亡灵王", "chenzhongwanglingwang", "亡")], "gray"),
    ("寒鸦沼泽", "hanyazhaoze", [("沼泽蛙人", "zhaozewaren", "蛙"), ("鸦羽巫婆", "yayuwupo", "鸦"),
                              ("腐沼巨鳄", "fuzhaojue", "鳄")], "olive"),
    ("碎玉矿坑", "suiyukuangkeng", [("矿坑地精", "kuangkengdijing", "精"), ("玉晶傀儡", "yujingkuilei", "晶"),
                                 ("碎玉魔像", "suiyumoxiang", "玉")], "jade"),
    ("霜牙雪岭", "shuangyaxueling", [("雪原孤狼", "xueyuangulang", "雪"), ("冰霜射手", "bingshuangsheshou", "冰"),
                                  ("霜牙雪怪", "shuangyaxueguai", "霜")], "ice"),
    ("熔心火山", "rongxinhuoshan", [("熔岩史莱姆", "rongyanshilaimu", "熔"), ("火山祭司", "huoshanjisi", "祭"),
                                 ("熔心炎魔", "rongxinyanmo", "炎")], "red"),
    ("幽潮海渊", "youchaohaiyuan", [("深渊鱼人", "shenyuanyuren", "鱼"), ("潮汐女妖", "chaoxinvyao", "潮"),
                                 ("海渊巨妖", "haiyuanjuyao", "渊")], "navy"),
    ("星陨废墟", "xingyunfeixu", [("废墟游魂", "feixuyouhun", "魂"), ("星陨骑士", "xingyunqishi", "骑"),
                               ("陨星守望者", "yunxingshouwang", "陨")], "violet"),
    ("雷鸣云台", "leimingyuntai", [("雷羽鹰", "leiyuying", "鹰"), ("云台雷使", "yuntaileishi", "雷"),
                                ("雷鸣天将", "leimingtianjiang", "将")], "yellow"),
    ("虚空裂谷", "xukongliegu", [("虚空爬行者", "xukongpaxing", "虚"), ("裂谷噬魂者", "lieguishihun", "噬"),
                              ("虚空领主", "xukonglingzhu", "空")], "purple"),
    ("万界之门", "wanjiezhimen", [("异界先锋", "yijiexianfeng", "异"), ("门扉守护者", "menfeishouhu", "门"),
                               ("万界魔君", "wanjiemojun", "魔")], "crimson"),
]
ENEMY_SEED = {1: 3.0, 2: 3.2, 3: 3.4}  # base attack interval by enemy grade
LAYERS = [(1, 4, 6, 0, 0), (2, 5, 7, 0, 0), (3, 5, 8, 1, 0), (4, 6, 9, 2, 0), (5, 6, 10, 2, 1)]


def map_rows():
    rows, enemies = [], []
    for i, (name, py, kinds, colour) in enumerate(MAPS):
        mid = i + 1
        lo = 5 * i + 1
        scene, sky, sun, land, accent = MAP_ART[py]
        icon = path("Arts/map/" + py, "map icon", colour, name[0], "地图：%s" % name, "map-scene", glyph=name[0],
                    scene=scene, sky=sky, sun=sun, land=land, accent=accent)
        derived("Arts/field/" + py, "battle field", colour, "%s的战场" % name, "battle-field",
                scene=scene, sky=sky, sun=sun, land=land, accent=accent)
        base = 3 * i + 1
        rows.append(row(mid, name, lo, lo + 4, len(LAYERS), base, base + 1, base + 2, 5 + 5 * i, 1 + i // 2, icon))
        for grade, (ename, epy, _) in enumerate(kinds, start=1):
            seed = round(ENEMY_SEED[grade] - 0.1 * ((i + grade) % 3), 1)
            look = dict(colour=art_colour(colour), figure=ENEMY_FIGURE[epy])
            if grade > 1:  # elites and lords stand in a halo of their grade's colour
                look.update(aura=art_colour(ENEMY_GRADES[grade - 1][5]))
            eicon = path("Arts/enemy/" + epy, "enemy", colour, "-", "%s的%s" % (name, ename),
                         ENEMY_STYLE[grade], **look)
            bicon = path("Arts/bullet/e%d_%d" % (mid, grade), "bullet", colour, "-", "%s的子弹" % ename,
                         ENEMY_BULLET[grade], colour=art_colour(colour) + " light:0.3")
            enemies.append(row(base + grade - 1, ename, grade, eicon, seed, bicon))
    return rows, enemies


def layer_rows():
    return [row(*l) for l in LAYERS]


DIFFICULTIES = [(1, "普通", 1.0, 1.0), (2, "困难", 1.6, 1.5), (3, "噩梦", 2.5, 2.2)]
ENEMY_GRADES = [(1, "普通", 1.0, 1.0, 0.05, "white"), (2, "精英", 2.0, 3.0, 0.25, "purple"),
                (3, "领主", 4.0, 8.0, 0.8, "red")]


# --------------------------------------------------------------------------------------------
# Mercenary group: levels 0..100; every tenth level gives more.
def mercenary_rows():
    rows = []
    for lv in range(101):
        if lv == 0:
            hurt = injury = blood = 0
        elif lv % 10 == 0:
            hurt, injury, blood = 3, 1, 3
        else:
            hurt, injury, blood = 1, 0.3, 1
        rows.append(row(lv, hurt, injury, blood, round(10 + 4 * lv + 0.12 * lv ** 2)))
    return rows


RANKS = [(1, "见习冒险者", 1.0, "0%", 0, 300), (2, "铜牌冒险者", 0.95, "5%", 1, 3000),
         (3, "银牌冒险者", 0.9, "10%", 2, 15000), (4, "金牌冒险者", 0.85, "15%", 3, 50000),
         (5, "传奇冒险者", 0.8, "20%", 4, 150000), (6, "苍澜守护者", 0.7, "30%", 5, -1)]


# --------------------------------------------------------------------------------------------
# Skills: row id = position. Passive ids 5..14 add what the hero model sums under those ids.
SKILLS = [  # id, name, type, targets, min, up, description, key, colour, glyph
    (0, "烈焰冲击", 1, 1, 160, 30, "向一名敌人射出烈焰，造成{0}%的伤害", "lieyan", "orange", "焰"),
    (1, "连环箭雨", 1, 3, 80, 15, "向三名敌人各射出一箭，每箭造成{0}%的伤害", "jianyu", "green", "箭"),
    (2, "圣光治愈", 2, 1, 180, 30, "为血量最低的一名队友恢复{0}%的治疗量", "shengguang", "yellow", "光"),
    (3, "群体回春", 2, 3, 90, 15, "为三名受伤的队友各恢复{0}%的治疗量", "huichun", "green", "春"),
    (4, "雷霆万钧", 3, 5, 60, 12, "召唤雷霆打击五个目标，每次造成{0}%的伤害", "leiting", "yellow", "雷"),
    (5, "能量充盈", 0, 1, 5, 3, "能量上限+{0}", "nengliang", "blue", "能"),
    (6, "聚能", 0, 1, 1, 1, "每秒能量恢复+{0}", "juneng", "cyan", "聚"),
    (7, "锋锐", 0, 1, 10, 15, "攻击+{0}", "fengrui", "red", "锋"),
    (8, "坚韧", 0, 1, 5, 7, "防御+{0}", "jianren", "steel", "韧"),
    (9, "迅捷", 0, 1, 3, 3, "攻速+{0}%", "xunjie", "green", "迅"),
    (10, "妙手", 0, 1, 5, 5, "治疗增益+{0}%", "miaoshou", "green", "妙"),
    (11, "蛮力", 0, 1, 5, 7, "力量+{0}", "manli", "orange", "蛮"),
    (12, "睿智", 0, 1, 5, 7, "智力+{0}", "ruizhi", "purple", "睿"),
    (13, "强体", 0, 1, 100, 150, "血量+{0}", "qiangti", "red", "体"),
    (14, "战意", 0, 1, 3, 3, "攻击增益+{0}%", "zhanyi", "crimson", "战"),
    (15, "寒冰箭", 1, 2, 120, 20, "向两名敌人射出寒冰箭，每箭造成{0}%的伤害", "hanbing", "ice", "冰"),
    (16, "流星坠落", 3, 4, 75, 15, "召唤流星砸向四个目标，每颗造成{0}%的伤害", "liuxing", "violet", "星"),
    (17, "生命之泉", 2, 5, 60, 12, "为五名受伤的队友各恢复{0}%的治疗量", "shengming", "jade", "泉"),
]


def skill_rows():
    rows = []
    for pos, (sid, name, t, n, lo, up, desc, key, colour, glyph) in enumerate(SKILLS):
        assert pos == sid
        symbol, shot = SKILL_ART[key]
        look = dict(glyph=glyph, colour=art_colour(colour), symbol=symbol)
        if symbol in SYMBOL_TINT:
            look["symbol_tint"] = art_colour(SYMBOL_TINT[symbol])
        icon = path("Arts/skill/" + key, "skill icon", colour, glyph, "%s技能：%s" % ("被动" if t == 0 else "主动", name),
                    "skill-passive" if t == 0 else "skill", **look)
        if t == 0:
            # A passive skill is never fired; the plain bullet of the base kit stands in.
            bullet = path("Arts/bullet/pb1", "bullet", "white", "·", "普通子弹（被动技能不发射子弹）")
        else:
            shot_values = dict(colour=art_colour(colour))
            if shot == "bullet-symbol":
                shot_values["symbol"] = symbol
            bullet = path("Arts/bullet/sk_" + key, "bullet", colour, glyph, "%s的子弹" % name, shot, **shot_values)
        rows.append(row(sid, name, t, n, lo, up, desc, icon, bullet))
    return rows


MATERIALS = [(10001, 1, "兑换石", 4, 0, "exchange", "cyan", "兑", 20, "在黑市中用来兑换宝箱的石头"),
             (10002, 1, "升级石", 4, 0, "upgrade", "violet", "升", 20, "用来升级挂机池的石头"),
             (10003, 1, "强化石", 3, 0, "enhance", "orange", "强", 10, "在铁匠铺中用来强化装备的石头")]


def material_rows():
    return [row(i, t, n, g, lv, path("Arts/metrail/%d" % i, "material icon", c, gl, n, "material", glyph=gl,
                                     colour=art_colour(c)), p, d)
            for i, t, n, g, lv, key, c, gl, p, d in MATERIALS]


# --------------------------------------------------------------------------------------------
# --------------------------------------------------------------------------------------------
# Art: how each picture is drawn. Colours are named here once; the recipes get them as the
# palette entries "c-NAME". A value is a hex colour or a colour of the art kit's palette
# (grade0..grade6 are the kit's grade colours, so cards match the grade badges).
COLOURS = {"white": "grade0", "green": "grade2", "blue": "grade3", "purple": "grade4", "yellow": "grade5",
           "red": "grade6", "orange": "#F08C28", "gray": "#8C8C8C", "olive": "#7D8C3C", "jade": "#3CB48C",
           "ice": "#A0DCF5", "navy": "#3A5AB4", "violet": "#8C50DC", "crimson": "#B41E3C", "silver": "#C8C8D2",
           "steel": "#7890A0", "brown": "#8C5A32", "gold": "#E6B43C", "cyan": "#32C8DC", "azure": "#3CA0F0",
           # the materials of the equipment levels
           "bronze": "#C08850", "copper": "#8A5A30", "blackiron": "#6A7078", "finesteel": "#C8D2DC",
           "mithril": "#9CDCF4", "dragonscale": "#4CB07C", "starlight": "#FFE9A0"}


def art_colour(name):
    assert name in COLOURS, name
    return "c-" + name


# The rarest heroes shine: rays behind the figure, glints over it.
PORTRAIT_FLAIR = {4: dict(rays=0.5), 5: dict(rays=0.8, flair="sparkles"), 6: dict(rays=1, flair="sparkles")}

JOB_BULLET = {"job1": "bullet-dart", "job2": "bullet-star", "job3": "bullet", "job4": "bullet-heal"}

# Equipment: the shape of each kind; jewellery shows its gem in the kind's colour set in metal.
EQUIP_SHAPE = {"sword": "sword", "staff": "staff", "helmet": "helmet", "armor": "armour", "gloves": "gloves",
               "greaves": "greaves", "boots": "boots", "necklace_p": "necklace", "necklace_w": "necklace",
               "ring_p": "ring", "ring_w": "ring", "amulet": "amulet"}
TYPE_SHAPE = {1: "helmet", 2: "armour", 3: "gloves", 4: "greaves", 5: "boots", 6: "necklace", 7: "ring", 8: "amulet"}
SET_WEAPON = {"power": "sword", "wisdom": "staff"}
JEWELS = {"staff", "necklace", "ring", "amulet"}
# Equipment levels 1..6 by their material (the tier word of the name): metal, fittings, glow, sparkle.
TIER_ART = [("bronze", "copper", None, "none"), ("blackiron", "silver", None, "none"),
            ("finesteel", "gold", None, "none"), ("mithril", "silver", "mithril", "none"),
            ("dragonscale", "gold", "dragonscale", "none"), ("starlight", "violet", "starlight", "sparkles")]


def equip_art(shape, metal, trim, glow, sparkle, gem=None):
    """The values of an equip-piece picture; a gem colour makes the metal the setting."""
    tint, trim = (gem, metal) if gem else (metal, trim)
    values = dict(kind=shape, tint=art_colour(tint), trim=art_colour(trim),
                  glow=art_colour(glow) if glow else "transparent", sparkle=sparkle)
    return {"colour": tint, "values": values}


# Maps: landscape shape (tools/artgen/recipes/scenes.json), sky, sun, land and accent colours.
MAP_ART = {
    "chenwulin": ("scene_forest", "#6a9ac8", "#fff2c8", "#3c6a34", "#8ad070"),
    "chishahuangyuan": ("scene_desert", "#e0a060", "#fff0a0", "#d08a40", "#4a8a3a"),
    "chenzhongguzhen": ("scene_town", "#4a5068", "#e8e8f0", "#6a6a70", "#c8a040"),
    "hanyazhaoze": ("scene_swamp", "#5a6a58", "#d8e0b0", "#5a6a30", "#4a6a5a"),
    "suiyukuangkeng": ("scene_mine", "#3a4a50", "transparent", "#5a4a40", "#3cd09c"),
    "shuangyaxueling": ("scene_snow", "#8ab8e0", "#ffffff", "#6a8aa8", "#e8f6ff"),
    "rongxinhuoshan": ("scene_volcano", "#8a3020", "#ff9040", "#4a2a24", "#ff7a20"),
    "youchaohaiyuan": ("scene_sea", "#1a2a50", "#e0f0ff", "#1e3a6a", "#3aa890"),
    "xingyunfeixu": ("scene_ruins", "#2a1a48", "transparent", "#4a3a5a", "#c890ff"),
    "leimingyuntai": ("scene_clouds", "#5a6a90", "transparent", "#8a7a5a", "#ffe040"),
    "xukongliegu": ("scene_rift", "#140a24", "transparent", "#3a2a4a", "#d060ff"),
    "wanjiezhimen": ("scene_gate", "#3a1020", "#ff8070", "#5a2a30", "#ff5060"),
}

# Enemies: a body shape per kind, in the map's colour; the grade sets size, halo and crown.
ENEMY_FIGURE = {
    "taibeimogu": "monster_mushroom", "wulinlangshou": "monster_beast", "qiannianshuyao": "monster_tree",
    "shaxie": "monster_beast", "chishaxunlie": "monster_knight", "shabaozhizhu": "monster_spirit",
    "youdangkulou": "monster_skull", "guzhongshouwei": "monster_knight", "chenzhongwanglingwang": "monster_skull",
    "zhaozewaren": "monster_slime", "yayuwupo": "monster_caster", "fuzhaojue": "monster_serpent",
    "kuangkengdijing": "monster_beast", "yujingkuilei": "crystal_monster", "suiyumoxiang": "monster_golem",
    "xueyuangulang": "monster_beast", "bingshuangsheshou": "monster_knight", "shuangyaxueguai": "monster_golem",
    "rongyanshilaimu": "monster_slime", "huoshanjisi": "monster_caster", "rongxinyanmo": "monster_beast",
    "shenyuanyuren": "monster_serpent", "chaoxinvyao": "monster_caster", "haiyuanjuyao": "monster_serpent",
    "feixuyouhun": "monster_spirit", "xingyunqishi": "monster_knight", "yunxingshouwang": "crystal_monster",
    "leiyuying": "monster_bird", "yuntaileishi": "monster_caster", "leimingtianjiang": "monster_knight",
    "xukongpaxing": "monster_slime", "lieguishihun": "monster_spirit", "xukonglingzhu": "monster_caster",
    "yijiexianfeng": "monster_knight", "menfeishouhu": "monster_golem", "wanjiemojun": "monster_beast",
}
ENEMY_STYLE = {1: "enemy-common", 2: "enemy-elite", 3: "enemy-lord"}
ENEMY_BULLET = {1: "bullet", 2: "bullet-star", 3: "bullet-spiked"}

# Skills: the symbol that shows the effect, and the style of an active skill's shot.
SKILL_ART = {
    "lieyan": ("flame", "bullet-symbol"), "jianyu": ("arrows", "bullet-dart"), "shengguang": ("sun", "bullet-heal"),
    "huichun": ("leaf", "bullet-heal"), "leiting": ("bolt", "bullet-symbol"), "nengliang": ("energy", None),
    "juneng": ("swirl", None), "fengrui": ("sword", None), "jianren": ("shield", None), "xunjie": ("wing", None),
    "miaoshou": ("cross", None), "manli": ("axe", None), "ruizhi": ("staff", None), "qiangti": ("heart", None),
    "zhanyi": ("crossed_swords", None), "hanbing": ("snowflake", "bullet-symbol"),
    "liuxing": ("meteor", "bullet-symbol"), "shengming": ("drop", "bullet-heal"),
}
# Symbols drawn in their own colour whatever the skill's: blades in steel, fire in red.
SYMBOL_TINT = {"sword": "silver", "axe": "silver", "crossed_swords": "silver", "flame": "red"}


def content_recipes():
    """tools/artgen/recipes/content.json: one 'many' group per style and folder, one line per picture."""
    groups = {}
    for p, (_, _, _, _, style, values) in list(PATHS.items()) + list(DERIVED.items()):
        if style is None:
            continue  # made by the base kit
        prefix, name = p.rsplit("/", 1)
        groups.setdefault((style, prefix + "/"), []).append(dict(path=name, **values))

    def dump(x):
        return json.dumps(x, ensure_ascii=False, separators=(", ", ": "))

    out = ['{',
           '  "//": "Written by tools/content/make_config.py from the tables of the configuration; do not edit by hand.",',
           '  "palette": %s,' % dump({"c-" + k: v for k, v in COLOURS.items()}),
           '  "many": [']
    for gi, ((style, prefix), items) in enumerate(groups.items()):
        out.append('    {"style": %s, "prefix": %s, "items": [' % (dump(style), dump(prefix)))
        out.extend("      %s%s" % (dump(item), "," if i + 1 < len(items) else "") for i, item in enumerate(items))
        out.append("    ]}%s" % ("," if gi + 1 < len(groups) else ""))
    out += ["  ]", "}", ""]
    return "\n".join(out)


def build():
    maps, enemies = map_rows()
    sections = [
        ("BaseCardDataList", hero_rows()),
        ("EquipTypeList", [row(i, t) for i, t in enumerate(EQUIP_TYPES)]),
        ("EquipGradeList", [row(*g) for g in EQUIP_GRADES]),
        ("EquipBaseList", equip_rows()),
        ("EnemyLevelDataList", enemy_level_rows()),
        ("PlayerLevelDataList", player_level_rows()),
        ("MapDataList", maps),
        ("LayerEnemyNumList", layer_rows()),
        ("MapDiffcultRatioList", [row(*d) for d in DIFFICULTIES]),
        ("EnemyGradeRatioList", [row(*g) for g in ENEMY_GRADES]),
        ("EnemyBaseInfoList", enemies),
        ("MercenaryDataList", mercenary_rows()),
        ("OccupationDataList", job_rows()),
        ("RankItemDataList", [row(*r) for r in RANKS]),
        ("RecruitInfoList", recruit_rows()),
        ("SkillBaseDataList", skill_rows()),
        ("MetrailBaseDataList", material_rows()),
        ("EquipSpeInfoList", special_rows()),
    ]
    lines = []
    for name, rows in sections:
        lines.append("$start$" + name)
        lines.extend(rows)
    return "\n".join(lines) + "\n"


FIXED_PATHS = [  # sprites the game's code names itself, listed so that the art covers them too
    ("Arts/enemy/bs", "enemy", "purple", "宝", "普通宝石怪"),
    ("Arts/backgrounds/slt", "map icon", "crimson", "塔", "试炼塔"),
]


def paths_doc():
    out = ["# Sprite paths the configuration names", "",
           "Written by tools/content/make_config.py together with resources/config.txt; do not edit by hand.",
           "Each picture is drawn by the art generator from a recipe. Kind says what it is, colour the main",
           "tint (grade colours for heroes: white, green, blue, purple, yellow, red), glyph the character",
           "drawn on it (- for none). tools/artgen/recipes/content.json holds the recipes themselves.", "",
           "| path | kind | colour | glyph | shows |", "|---|---|---|---|---|"]
    for p, (kind, colour, glyph, note, _, _) in PATHS.items():
        out.append("| %s | %s | %s | %s | %s |" % (p, kind, colour, glyph, note))
    out += ["", "Colours: " + ", ".join("%s %s" % kv for kv in COLOURS.items()) + "."]
    out += ["", "Sprites the code names itself (not in the configuration), for completeness:", "",
            "| path | kind | colour | glyph | shows |", "|---|---|---|---|---|"]
    for p, kind, colour, glyph, note in FIXED_PATHS:
        if p in PATHS:
            continue
        out.append("| %s | %s | %s | %s | %s |" % (p, kind, colour, glyph, note))
    for p, (kind, colour, glyph, note, _, _) in DERIVED.items():
        out.append("| %s | %s | %s | %s | %s |" % (p, kind, colour, glyph, note))
    out.append("| Arts/field/slt | battle field | crimson | - | 试炼塔的战场 |")
    out += ["", "%d paths in the configuration." % len(PATHS), ""]
    return "\n".join(out)


def main():
    text = build()
    with open(os.path.join(ROOT, "resources", "config.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    with open(os.path.join(ROOT, "tools", "artgen", "content-paths.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write(paths_doc())
    with open(os.path.join(ROOT, "tools", "artgen", "recipes", "content.json"), "w", encoding="utf-8",
              newline="\n") as f:
        f.write(content_recipes())


if __name__ == "__main__":
    main()
