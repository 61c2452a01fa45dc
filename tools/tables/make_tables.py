#!/usr/bin/env python3
"""Writes the sample configuration tables (tb_*.json) from the short recipes below into the folder it is given.

The build runs it into its own tree and packs what it writes; the output is the same on every run.
"""
import json
import os
import sys

if len(sys.argv) != 2:
    sys.exit("usage: make_tables.py OUTPUT")
OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)
COLOURS = ["白", "绿", "蓝", "紫", "橙", "红"]
JOBS = ["战士", "法师", "游侠"]


def text(value):
    """JSON held as text inside a row."""
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def write(name, rows):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as out:
        out.write("[\n")
        out.write(",\n".join(json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in rows))
        out.write("\n]\n")


# Cards: lines of three (one card kind, rising colours) up to 738, then the experience and fortune cards, pieces,
# enhance stones (job 7, 766 + colour; 772 is also the red stone), evolve stones (job 8) and store goods to 782.
HEROES = "赵云 貂蝉 吕布 关羽 张飞 诸葛亮 周瑜 小乔 大乔 孙尚香 黄忠 马超 典韦 许褚 司马懿 郭嘉 甄姬 华佗 孙策 太史慈".split()
TITLES = "少年 游侠 剑客 刀客 弓手 术士 隐士 将军 军师 侠女 猛将 谋士 护卫 先锋 统领".split()
EXP_CARDS = [739, 740, 741, 742, 743, 749, 750, 751, 752, 753]
FORTUNE_CARDS = [744, 745, 746, 747, 748, 754, 755, 756, 757, 758]


def regular_card(card_id):
    line, step = divmod(card_id - 1, 3)
    colour = min(6, line % 4 + 1 + step)
    name = TITLES[line % len(TITLES)] + HEROES[line % len(HEROES)]
    return {
        "id": card_id, "typeId": line + 1, "name": name + ("" if step == 0 else "·" + "二三"[step - 1] + "阶"),
        "dscr": f"{COLOURS[colour - 1]}色{JOBS[line % 3]}，{name}。", "job": line % 3 + 1, "curColor": colour,
        "maxColor": min(6, line % 4 + 3), "baseHp": 300 * colour + line % 7 * 10, "growFactorHp": 12.5 * colour,
        "baseAtk": 80 * colour + line % 5 * 4, "growFactorAtk": 3.5 * colour, "baseDef": 40 * colour + line % 3 * 5,
        "growFactorDef": 1.75 * colour, "basePrice": 200 * colour, "growFactorPrice": 10.5 * colour,
        "baseSwallowExp": 100 * colour, "growFactorSwallowExp": 2.5 * colour,
        "evolveNum": 1 if step < 2 else 0, "evolveTime": 600 * colour if step < 2 else 0,
        "evolveGoalId": card_id + 1 if step < 2 else 0, "evolveGem": 10 * colour if step < 2 else 0,
        "evolveCoin": 5000 * colour if step < 2 else 0, "compoundNum": 0, "compoundTime": 0, "compoundGoalId": 0,
        "compoundGem": 0, "compoundCoin": 0, "skillId": (line * 6 + colour - 1) % 246 + 1,
    }


def plain_card(card_id, name, dscr, colour, job=0, **extra):
    row = {"id": card_id, "typeId": card_id, "name": name, "dscr": dscr, "job": job, "curColor": colour,
           "maxColor": colour, "baseHp": 0, "growFactorHp": 0, "baseAtk": 0, "growFactorAtk": 0, "baseDef": 0,
           "growFactorDef": 0, "basePrice": 100 * colour, "growFactorPrice": 0, "baseSwallowExp": 0,
           "growFactorSwallowExp": 0, "evolveNum": 0, "evolveTime": 0, "evolveGoalId": 0, "evolveGem": 0,
           "evolveCoin": 0, "compoundNum": 0, "compoundTime": 0, "compoundGoalId": 0, "compoundGem": 0,
           "compoundCoin": 0, "skillId": 0}
    row.update(extra)
    return row


def special_card(card_id):
    if card_id in EXP_CARDS:
        colour = EXP_CARDS.index(card_id) % 5 + 1
        return plain_card(card_id, f"{COLOURS[colour - 1]}色经验卡", "喂养给其他卡牌，提供大量经验。", colour,
                          baseSwallowExp=1000 * colour * colour, growFactorSwallowExp=0)
    if card_id in FORTUNE_CARDS:
        colour = FORTUNE_CARDS.index(card_id) % 5 + 1
        return plain_card(card_id, f"{COLOURS[colour - 1]}色招财卡", "出售可获得大量金币。", colour,
                          basePrice=5000 * colour * colour)
    if 759 <= card_id <= 766:  # pieces of the top card of eight lines; four fill the compound screen's slots
        goal = (card_id - 759) * 30 + 3
        # The first piece is the tutorial's: it compounds in half a minute and costs little.
        first = card_id == 759
        return plain_card(card_id, regular_card(goal)["name"] + "碎片", "集齐碎片可合成卡牌。", 4,
                          compoundNum=4, compoundTime=30 if first else 1800 * (card_id - 759), compoundGoalId=goal,
                          compoundGem=5 if first else 20, compoundCoin=2000 if first else 10000)
    if 767 <= card_id <= 772:
        colour = card_id - 766
        extra = {}
        if 769 <= card_id <= 771:  # three stones make one of the next colour
            extra = {"compoundNum": 3, "compoundTime": 0, "compoundGoalId": card_id + 1, "compoundGem": 0,
                     "compoundCoin": 2000 * colour}
        name = "红石" if card_id == 772 else f"{COLOURS[colour - 1]}色强化石"
        return plain_card(card_id, name, "用于强化装备和进化技能。", colour, job=7, **extra)
    if 773 <= card_id <= 777:
        colour = card_id - 771
        return plain_card(card_id, f"{COLOURS[colour - 1]}色进阶石", "用于装备进阶。", colour, job=8)
    goods = {778: ("体力药水", 2), 779: ("银钥匙", 3), 780: ("金钥匙", 4), 781: ("招募令", 4), 782: ("神秘宝箱", 5)}
    name, colour = goods[card_id]
    return plain_card(card_id, name, "商城出售的道具。", colour)


cards = [regular_card(i) if i <= 738 else special_card(i) for i in range(1, 783)]
write("tb_item_card.json", cards)

# Equipment: per job, slot and colour; an item advances to the next colour with four evolve stones of that colour.
SLOTS = [("剑", "atk"), ("盔", "def"), ("甲", "hp"), ("靴", "def"), ("戒", "atk"), ("佩", "hp")]
equips = []
for job in range(1, 4):
    for slot, (piece, stat) in enumerate(SLOTS, start=1):
        for colour in range(1, 7):
            base = {"atk": 0, "def": 0, "hp": 0}
            base[stat] = (30 if stat != "hp" else 120) * colour
            equip_id = len(equips) + 1
            equips.append({
                "id": equip_id, "name": f"{COLOURS[colour - 1]}{JOBS[job - 1][0]}{piece}",
                "dscr": f"{JOBS[job - 1]}的{COLOURS[colour - 1]}色装备。", "job": job, "level": colour * 10,
                "color": colour, "effect": slot, "type": slot, "price": 150 * colour, "maxLevel": 10 * colour,
                "nxtColorId": equip_id + 1 if colour < 6 else 0, "eStoneId": 772 + colour if colour < 6 else 0,
                "eStoneNm": 4 if colour < 6 else 0, **base})
write("tb_item_equip.json", equips)

# Heroes: six rows per job, in job and colour order.
write("tb_character_attri_config.json", [
    {"job": job, "color": colour, "name": JOBS[job - 1], "baseHp": 600 * colour + 100 * job, "factorHp": 25.5 * colour,
     "baseAtk": 120 * colour + 10 * job, "factorAtk": 6.5 * colour, "baseDef": 60 * colour + 5 * job,
     "factorDef": 3.25 * colour, "baseHirePrice": 2000 * colour, "factorHirePrice": 50.5 * colour,
     "evolveCoin": 20000 * colour, "evolveGem": 50 * colour, "evolveTime": 3600 * colour}
    for job in range(1, 4) for colour in range(1, 7)])

# Skills: lines of six colours; attack, defence and heal skills in turn; each evolves with enhance stones. The lines
# take the five kinds of fight playback in turn, except that the three-column kind (which stands its effects over the
# other grid) is for attack lines only: the others play on their targets instead. Swallowing a skill gives the
# proficiency that the skill screen's rules promise for its colour.
# The effects fit the playback: the plain kind's release strikes ("hurt1") and its attack only counts the hits; a
# projectile flies (at most one "hurt1"); the effect on targets, the screen effect and the three columns hit with their
# "hurt1" events. The hurt effect follows the element of the attack; defence and heal lines show a shield or a heal.
SWALLOW_EXP = [100, 300, 600, 1200, 2400, 4800]
SKILL_NAMES = "烈焰斩 寒冰箭 雷霆击 疾风刺 落石术 回春诀 金钟罩 铁壁阵 破军 横扫千军 连环计 天罡剑 流星火 八卦阵".split()
HURT_OF_ATTACK = {1: 5, 2: 2, 3: 3, 4: 4, 5: 6, 6: 2, 7: 6, 8: 6}


def skill_playback(line):
    playback = line % 5
    return 2 if playback == 4 and line % 3 != 0 else playback


def skill_effects(line):
    """The release, attack and hurt armatures of a line, and where the attack stands."""
    kind, playback, turn = line % 3, skill_playback(line), line // 5 % 2
    release = [1, 2, 3 if turn == 0 else 6, 4, 5][playback]
    if playback == 0:
        attack = 1
    elif playback == 1:
        attack = 2 if kind == 0 and turn == 0 else 3
    elif playback == 2:
        attack = (4 if turn == 0 else 5) if kind == 0 else 9
    elif playback == 3:
        attack = 6 if kind == 0 else 7
    else:
        attack = 8
    hurt = HURT_OF_ATTACK[attack] if kind == 0 else 8 if kind == 1 else 7
    # The screen effect stands over the grid it works on; the columns stand over the other grid (960 - y for foes).
    pos = {3: (300, 190 if kind == 0 else 740), 4: (-1, 700)}.get(playback, (-1, -1))
    return release, attack, hurt, pos, 1 if playback == 4 else 0


skills = []
for skill_id in range(1, 247):
    line, step = divmod(skill_id - 1, 6)
    colour, kind, playback = step + 1, line % 3, skill_playback(line)
    release, attack, hurt, (pos_x, pos_y), flip = skill_effects(line)
    skills.append({
        "id": skill_id, "typeID": line + 1, "name": SKILL_NAMES[line % len(SKILL_NAMES)] + ("" if step == 0 else f"·{step + 1}"),
        "dscr": ["对敌方造成伤害。", "提升我方防御。", "为我方回复生命。"][kind], "color": colour,
        "nextId": skill_id + 1 if colour < 6 else 0, "type": playback,
        "atk": 50 * colour if kind == 0 else 0, "def": 30 * colour if kind == 1 else 0,
        "hp": 150 * colour if kind == 2 else 0, "swallowExp": SWALLOW_EXP[colour - 1],
        "effect": text({
            "release": {"anim": f"effect_release_{release}", "posX": 0, "posY": 20, "flipY": 0, "speed": 1, "sfx": 10 + kind},
            "process": {"anim": f"effect_attack_{attack}", "posX": pos_x, "posY": pos_y, "flipY": flip, "speed": 1, "sfx": 20 + kind},
            "result": {"anim": f"effect_hurt_{hurt}", "posX": -1, "posY": -1, "flipY": 0, "speed": 1, "sfx": 30 + kind}}),
        "evolveCondition": text({"gem": 20 * colour, "card": [{"id": 766 + colour, "num": 2}]}) if colour < 6 else ""})
write("tb_skill_info.json", skills)

# VIP levels 0 to 12, by the level itself.
LIMIT_KEYS = ["dailyBuyEnergyTimes", "dailyBuyCard740Times", "dailyBuyCard741Times", "dailyBuyCard745Times",
              "dailyBuyCard746Times", "dailyBuyCard769Times", "dailyBuyCard770Times", "dailyBuyCard779Times",
              "dailyBuyCard780Times", "dailyBuyCard781Times", "dailyBuyCard782Times", "dailyBuyCardTimes",
              "dailyRandomSkillTimes", "dailyOpenGoldTimes", "dailyHireTimes", "dailyAthleticsTimes"]
vips = []
for level in range(13):
    row = {"level": level, "totalExp": [0, 60, 300, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000,
                                        1000000][level],
           "coin": 10000 * level, "gem": 20 * level, "worldTalkTimes": 3 + level, "friendMaxNum": 20 + 5 * level,
           "cardPackageSize": 100 + 10 * level, "equipPackageSize": 60 + 10 * level, "cardPresent": 740 + level % 4,
           "fightSpeedUp": 1 + min(2, level // 3), "timeDiscount": round(1.0 - 0.025 * level, 3),
           "storeDiscount": round(1.0 - 0.025 * level, 3), "dailyTempleRewardsTimes": 3 + level // 2}
    for index, key in enumerate(LIMIT_KEYS):
        row[key] = 1 + level // 2 + index % 3 if index else 3 + level
    # The store's daily draw must allow a ten-draw at every level.
    row["dailyBuyCardTimes"] = 10 + 5 * level
    vips.append(row)
write("tb_vip_config.json", vips)

# Store rows 0 to 16, by the index itself: three card draws, energy, a broadcast horn, the two bag expansions, then
# the daily-limited goods, which are cards. "id" is what a purchase names: the card itself for the goods, an id of the
# store's own above the card ids for the rest.
STORE = [(801, 20, "白银招募", "可抽到白色、绿色、蓝色卡牌。"), (802, 80, "黄金招募", "可抽到绿色、蓝色、紫色卡牌。"),
         (803, 55, "万里挑一", "必得蓝色以上卡牌，每日限购。"), (804, 18, "100点体力", "立即恢复100点体力，每日限购。"),
         (805, 10, "喇叭", "在世界频道发送一条广播。"), (806, 50, "装备背包扩充", "装备背包容量增加10格。"),
         (807, 50, "卡牌背包扩充", "卡牌背包容量增加10格。")]
STORE_CARDS = [(740, 20), (745, 20), (741, 50), (746, 50), (769, 30), (770, 60), (779, 40), (780, 80), (781, 100),
               (782, 150)]
write("tb_store_item.json",
      [{"index": index, "id": good, "price": price, "name": name, "dscr": dscr}
       for index, (good, price, name, dscr) in enumerate(STORE)] +
      [{"index": len(STORE) + n, "id": good, "price": price, "name": cards[good - 1]["name"],
        "dscr": cards[good - 1]["dscr"]} for n, (good, price) in enumerate(STORE_CARDS)])

# The goods of the guild store.
GOODS = [(740, 20), (741, 50), (745, 20), (746, 50), (769, 30), (770, 60), (779, 40), (780, 80), (781, 100),
         (782, 150), (742, 100), (747, 100), (771, 120), (778, 10), (743, 200), (748, 200), (772, 300)]

# Guild store: kind 0 special, 1 normal. "type" is what buying gives: 0 a card, 1 an equipment item, 2 a hundred gold
# coins, 3 a free hire, 6 a skill draw, 7 a free arena fight; "extra" is the card or item id, in text. The sandbox's
# guild store sells the same rows.
ARMY_STORE = [(0, 3, "免费招募", 0, 200, 1, 0, 1), (0, 7, "竞技挑战", 0, 150, 1, 0, 1), (0, 6, "技能抽取", 0, 250, 1, 0, 2),
              (0, 0, None, 742, 300, 1, 0, 1), (0, 0, None, 772, 500, 1, 0, 3), (1, 0, None, 740, 50, 1, 1, 1),
              (1, 0, None, 745, 50, 1, 1, 1), (1, 0, None, 769, 80, 1, 0, 2), (1, 1, None, 3, 120, 1, 0, 1),
              (1, 1, None, 45, 200, 1, 0, 3), (1, 2, "金币", 0, 10, 2, 1, 1), (1, 0, None, 779, 100, 1, 0, 4)]
army_store = []
for template, (kind, kind_of_good, name, good, price, base, factor, limit) in enumerate(ARMY_STORE, start=1):
    if name is None:
        name = (cards if kind_of_good == 0 else equips)[good - 1]["name"]
    army_store.append({"id": template, "kind": kind, "type": kind_of_good, "name": name, "dscr": "军团商店的货物。",
                       "numbase": base, "numfact": factor, "price": price, "extra": str(good),
                       "slimit": text({"level": limit})})
write("tb_army_store_templete.json", army_store)

# Tasks: a chain of normal tasks (type 1) and a chain of login tasks (types above 4; type 5, the first login, counts
# as done once listed); "tcondition" is a number in text.
TASKS = ["初出茅庐", "小试牛刀", "渐入佳境", "百战之师", "名扬天下", "登录一天", "登录三天", "登录七天"]
tasks = []
for task_id, name in enumerate(TASKS, start=1):
    login = task_id > 5
    tasks.append({"id": task_id, "nextId": 0 if task_id in (5, 8) else task_id + 1, "type": (5 if task_id == 6 else 6) if login else 1,
                  "name": name, "dscr": ("累计登录%s天" if login else "通关%s个关卡") % [1, 3, 5, 10, 20, 1, 3, 7][task_id - 1],
                  "tcondition": str([1, 3, 5, 10, 20, 1, 3, 7][task_id - 1]),
                  "trewards": text({"coin": 1000 * task_id, "gem": 10 * task_id, "energy": 5, "talkWorld": task_id % 2,
                                    "cards": [740 + task_id % 3], "equips": [1 + 6 * (task_id % 3)]})})
write("tb_task_common_template.json", tasks)

# Cities: 25 normal cities of 11 stages (1 to 275), 10 elite cities of 5 (276 to 325).
CITY_NAMES = "桃园 涿郡 洛阳 虎牢关 长安 许昌 官渡 下邳 新野 长坂坡 江夏 赤壁 荆州 成都 汉中 定军山 襄阳 樊城 夷陵 南中 街亭 祁山 五丈原 剑阁 建业".split()
write("tb_fight_city.json", [{"id": c, "name": CITY_NAMES[c - 1], "dscr": f"{CITY_NAMES[c - 1]}一带战火正盛。",
                              "stageLowerId": (c - 1) * 11 + 1, "stageUpperId": c * 11} for c in range(1, 26)])
write("tb_fight_city_elite.json", [{"id": c, "name": CITY_NAMES[c - 1] + "·精英", "dscr": "更强的敌人在此等候。",
                                    "stageLowerId": 275 + (c - 1) * 5 + 1, "stageUpperId": 275 + c * 5}
                                   for c in range(1, 11)])

# Activities: cities of stages 326 to 345 open at set times.
write("tb_activity.json", [
    {"id": a, "name": ["金币试炼", "经验试炼", "强化石试炼", "进阶石试炼"][a - 1], "dscr": "限时开放的活动关卡。",
     "enabled": 1, "stageLowerId": 325 + (a - 1) * 5 + 1, "stageUpperId": 325 + a * 5,
     "alimit": text([{"day": (a + d) % 7, "begin_hour": 12, "begin_minute": 0, "end_hour": 14, "end_minute": 0}
                     for d in (0, 3)] + [{"day": 0, "begin_hour": 20, "begin_minute": 0, "end_hour": 22,
                                          "end_minute": 30}])}
    for a in range(1, 5)])

# Stages: kind 1 normal, 2 elite, 4 activity, 3 guild battle (346 to 365, 3 attempts a day plus one per guild-battle
# level; the first opens at guild-battle level 1). Each has a drop set of its own id.
STORY_PEOPLE = [164, 187, 191, 364, 367, 369]
# What the hero (0) and the guard of the city (1) say before its first stage; [speaker, listener] and the words.
STORY_DIALOGS = [
    [([1, 0], "来者何人，竟敢闯我营寨！"), ([0, 1], "少废话，看招！")],
    [([1, 0], "魔王大人早就料到你会来，这座城就是你的葬身之地！"),
     ([0, 1], "同伴们用性命换来了我成长的时间，今天我绝不会退缩！")],
    [([0, 1], "守在桥头的就是你？让开，我要过去。"), ([1, 0], "想过此桥，先问问我手中的兵器答不答应！"),
     ([0, 1], "那就别怪我不客气了！")],
    [([1, 0], "嘿嘿，又来一个自不量力的勇者。上一个已经被我打跑了。"), ([0, 1], "我和他们不一样。来吧！")],
    [([1, 0], "这股气息……难道你就是那个被召唤来的勇者？"), ([0, 1], "没错。魔王的爪牙，一个也别想逃！"),
     ([1, 0], "口气不小，先过了我这一关再说！")],
    [([0, 1], "森林里的怪物越来越多了，是你在作怪吧？"), ([1, 0], "哈哈，这里的一草一木都归魔王大人所有！"),
     ([0, 1], "那我今天就把它们夺回来！")],
]
stages = []
for stage_id in range(1, 366):
    kind = 1 if stage_id <= 275 else 2 if stage_id <= 325 else 4 if stage_id <= 345 else 3
    number = stage_id if kind == 1 else stage_id - 275 if kind == 2 else stage_id - 325 if kind == 4 else stage_id - 345
    story = ""
    if kind == 1 and stage_id <= 242 and stage_id % 11 == 1:
        foe = STORY_PEOPLE[(stage_id // 11) % len(STORY_PEOPLE)]
        dialog = STORY_DIALOGS[(stage_id // 11) % len(STORY_DIALOGS)]
        story = text({"person": [{"pic": "chr", "scale": 1.0, "flip": 0, "offset": [0, 0], "position": 0},
                                 {"pic": f"card_{foe}.png", "scale": 1.35, "flip": 0, "offset": [40, -100], "position": 1}],
                      "dialog": [{"person": people, "words": words} for people, words in dialog]})
    stages.append({"id": stage_id, "name": f"第{number}关", "dscr": "击败守关的敌人。", "story": story, "kind": kind,
                   "energy": 4 + kind * 2 + number // 50, "coin": 100 * number, "timePrice": 10,
                   "dailyTimesLimit": 3 if kind in (2, 3) else 0, "dropoutConfigId": stage_id,
                   "armyContri": 50 if kind == 3 else 0, "armyTimesFact": 1 if kind == 3 else 0,
                   "armyOpenLimit": text({"level": max(1, 5 * (number - 1))}) if kind == 3 else ""})
write("tb_fight_stage.json", stages)

# Drops: one set per stage; ids, counts (not read) and rates, which the drop preview words from "very low" (below
# 5000) to "high" (20000 and more). The sandbox drops an item with the chance rate / 100000.
DROP_RATES = [4000, 8000, 15000, 30000, 50000]
drops = []
for drop_id in range(1, 366):
    equip_ids = [1 + (drop_id * 7) % 108, 1 + (drop_id * 13) % 108]
    card_ids = [1 + (drop_id * 3) % 738, EXP_CARDS[drop_id % 10]]
    equip_rates = [DROP_RATES[drop_id % 5], DROP_RATES[(drop_id + 2) % 5]]
    card_rates = [DROP_RATES[(drop_id + 1) % 5], DROP_RATES[4]]
    drops.append({"id": drop_id, "equip": text([equip_ids, [1, 1], equip_rates]),
                  "card": text([card_ids, [1, 1], card_rates])})
write("tb_dropout_config.json", drops)

# Star soul: 30 stars whose values add up as they are lit.
souls, atk, defence, hp = [], 0, 0, 0
for star in range(1, 31):
    atk, defence, hp = atk + 5 * star, defence + 3 * star, hp + 20 * star
    souls.append({"id": star, "name": "星魂" + "一二三四五六七八九十"[(star - 1) % 10] + "重", "stars": star,
                  "coin": 1000 * star, "atk": atk, "def": defence, "hp": hp, "innate": star % 5})
write("tb_star_soul_config.json", souls)

# Bonds between card kinds, the prologue's cards among them.
bonds = []
for kind in range(1, 247, 3):
    partners = [kind, kind % 246 + 1] + ([kind % 246 + 2] if kind % 2 else [])
    bonds.append({"id": len(bonds) + 1, "typeId": kind, "effect": 1 + kind % 3, "percent": round(0.05 + 0.05 * (kind % 3), 2),
                  "matchup": partners})
write("tb_card_matchup_config.json", bonds)
