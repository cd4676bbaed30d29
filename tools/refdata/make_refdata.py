#!/usr/bin/env python3
"""Writes the game's data tables (assets/refdata/*.tsv) from the balance formulas below,
has the game check them (scoopworks --check-data, the one checker of the data rules), and
plays a simple greedy player through world 100 to report the pacing (written into
assets/refdata/README.md).

    python3 tools/refdata/make_refdata.py                   write, check, simulate
    python3 tools/refdata/make_refdata.py --check [ASSETS]  only check the asset folder ASSETS
                                                            (default assets/)

The check runs the program given by --scoopworks PATH, or else the release build's, brought
up to date first. Standard library only, so it runs anywhere the repository builds.
"""

import math
import os
import struct
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT_DIR = os.path.join(ROOT, "assets", "refdata")
README = os.path.join(OUT_DIR, "README.md")

from refdata_pacing import pacing_markdown, simulate  # noqa: E402

# Constants of the game code that the tables are shaped by
FIRST_WORLD = 100
FLOORS_PER_FACTORY = 10
MAX_FLOOR_LEVEL = 25
# Research, achievements, CEOs and boosts together stay below 10^8 on top of the floor
# formulas; the units table must reach that far.
BONUS_ORDERS_OF_MAGNITUDE = 8
MAX_PRESTIGE_ORDERS = math.log10(2.0 ** 10)

# Constants of the economy code that the tables feed (the game's own, as above)
BASE_GAIN = 10.0
LEVEL_GAIN = 7.0
GOLD_CHEST_BASE_SECONDS = 180.0
CASH_GIFT_SECONDS = 120.0

# ---------------------------------------------------------------------------
# Balance knobs
# ---------------------------------------------------------------------------
FACTORY_COUNT = 6
FLOOR_COUNT = FACTORY_COUNT * FLOORS_PER_FACTORY

# Production speed: a fresh floor makes one ice cream every 1.33 s, so the first upgrade (120)
# is paid within the first ten seconds of play; 3 % faster per level, and every fifth level
# (a new machine look) a 15 % jump, so the milestones feel like an event.
SPEED_BASE = 1.5
SPEED_PER_LEVEL = 1.03
SPEED_MILESTONE = 1.15
SPEED_MILESTONES = (5, 10, 15, 20, 25)


def float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def largest_amount_exponent(floor_rows):
    """Orders of magnitude of the largest cost of the floor table after ten prestiges and all bonuses."""
    grind = {row["FloorID"]: row["GrindRate"] for row in floor_rows}
    largest = 0.0
    for floor_id, rate in grind.items():
        upgrade = 10.0 ** floor_id * 12.0 * rate * (MAX_FLOOR_LEVEL - 1)
        unlock = 10.0 ** (floor_id + 1) * 2.0 * (grind.get(floor_id - 1, 0) * 3.0 + 1.0) if floor_id > 1 else 0.0
        largest = max(largest, upgrade, unlock)
    return math.log10(largest) + MAX_PRESTIGE_ORDERS + BONUS_ORDERS_OF_MAGNITUDE


def product_speed(level):
    milestones = sum(1 for m in SPEED_MILESTONES if m <= level)
    return round(SPEED_BASE * SPEED_PER_LEVEL ** (level - 1) * SPEED_MILESTONE ** milestones, 3)


def factory_of(floor_id):
    return (floor_id - 1) // FLOORS_PER_FACTORY + 1


def position_of(floor_id):
    return (floor_id - 1) % FLOORS_PER_FACTORY + 1


# Planned time from one floor opening to the next: 90 s for floor 2, then 6 % longer per
# floor, so floor 60 is planned at about 40 minutes and the whole world at about 12 hours
# of active play for a player who watches no advertisements.
FIRST_GAP_SECONDS = 90.0
GAP_GROWTH = 1.0583


def planned_gap_seconds(floor_id):
    return FIRST_GAP_SECONDS * GAP_GROWTH ** (floor_id - 2)


# Grind rate: the weight of a floor's upgrade cost and of the next floor's unlock cost.
# Every floor already earns and costs ten times the one below, so the time a floor takes
# is about grind rate / income bonuses. The bonuses (achievements, research) multiply the
# income quickly in the first factories and level off later, so the weight grows like
# e^(1.14 sqrt(n - 1)): steeply at first, then more slowly. From floor 2 on the weight is
# multiplied by GRIND_WEIGHT: the base production speed (so the faster machines shorten only
# the opening, the first upgrade and floor 2, whose price is weighed by floor 1) and 1.2 more,
# which the simulated players asked for: they pass the factories about a fifth sooner than
# the reference player below (they prestige, hire CEOs and open every chest).
GRIND_SCALE = 1.14
GRIND_WEIGHT = SPEED_BASE * 1.2
# Factories 4-6 weigh this much more again: there the bots that skip builds and prestige ran
# ahead of the plan, the ones that watch no advertisements did not.
LATE_FACTORY = 4
LATE_GRIND_WEIGHT = 1.4


def grind_rate(floor_id):
    if floor_id == 1:
        return 1
    weight = GRIND_WEIGHT * (LATE_GRIND_WEIGHT if factory_of(floor_id) >= LATE_FACTORY else 1.0)
    return max(1, round(weight * math.exp(GRIND_SCALE * math.sqrt(floor_id - 1))))


# Build time in whole minutes: none for the first three floors of the game, then 60 % of
# the floor's planned time, so the timer usually ends while the player is still saving.
# The first floor of a factory takes 40 %: while a new building goes up it earns nothing and
# has nothing to buy, and that wait (the build, then saving for its second payment) stays
# within ten minutes in the first six hours.
# From factory 5 on a player who skips nothing has every level in reach bought before the
# next build is done, so the build itself is the wait: 35 % keeps those floors at 5 to 8
# minutes (factory 6: 9 to 14).
BUILD_SHARE = 0.6
FACTORY_BUILD_SHARE = 0.4
LATE_BUILD_FACTORY = 5
LATE_BUILD_SHARE = 0.35


def build_minutes(floor_id):
    if floor_id <= 3:
        return 0
    if position_of(floor_id) == 1:
        share = FACTORY_BUILD_SHARE
    elif factory_of(floor_id) >= LATE_BUILD_FACTORY:
        share = LATE_BUILD_SHARE
    else:
        share = BUILD_SHARE
    return max(1, round(share * planned_gap_seconds(floor_id) / 60.0))


def floor_gain(floor_id, level, multiplier=1.0):
    if level < 1:
        return 0.0
    return 2.0 * 10.0 ** (floor_id - 1) * (BASE_GAIN + LEVEL_GAIN * (level - 1)) * multiplier


def floor_upgrade_cost(floor_id, level):
    return 10.0 ** floor_id * 4.0 * grind_rate(floor_id) * 3.0 * level


def floor_unlock_cost(floor_id):
    if floor_id == 1:
        return 0.0
    return 10.0 ** (floor_id + 1) * 2.0 * (grind_rate(floor_id - 1) * 3.0 + 1.0)


def research_cost(base_cost, grind, level, start_factory=1, research_cost_bonus=0.0):
    """Cash price of level+1 of a Common research item (piecewise-linear 10^x)."""
    exponent = FLOORS_PER_FACTORY * (start_factory - 1)
    x = (level + 1) * 0.43 * grind * 2.0
    return 10.0 ** math.trunc(x) * (10.0 ** exponent * base_cost) * (x - math.trunc(x) + 1.0) * (1.0 - research_cost_bonus)


# ---------------------------------------------------------------------------
# Texts: every text of the tables is registered with its Chinese text
# ---------------------------------------------------------------------------
LANGUAGE = {}


def text(english, chinese):
    known = LANGUAGE.get(english)
    if known is not None and known != chinese:
        raise SystemExit("two Chinese texts for one English text: " + english)
    LANGUAGE[english] = chinese
    return english


# ---------------------------------------------------------------------------
# Table model
# ---------------------------------------------------------------------------
class Table:
    def __init__(self, name, description, fields, rows):
        self.name = name
        self.description = description
        self.fields = fields
        self.rows = rows

    def render(self):
        lines = [self.description, "\t".join(self.fields)]
        for row in self.rows:
            lines.append("\t".join(cell_text(row[field]) for field in self.fields))
        return "\n".join(lines) + "\n"


def cell_text(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        shown = repr(round(value, 6))
        return shown[:-2] if shown.endswith(".0") else shown
    return str(value)


# ---------------------------------------------------------------------------
# The ice creams, named as counted (one kind per floor position; every factory makes the same ten)
# ---------------------------------------------------------------------------
FLAVOURS = [
    ("Vanilla Cones", "香草甜筒"),
    ("Strawberry Swirls", "草莓旋风"),
    ("Chocolate Scoops", "巧克力球"),
    ("Mint Chip Cups", "薄荷脆片杯"),
    ("Mango Sorbets", "芒果雪葩"),
    ("Cookie Dough Bars", "曲奇面团雪糕"),
    ("Pistachio Gelatos", "开心果意式冰淇淋"),
    ("Blueberry Ripples", "蓝莓波纹"),
    ("Caramel Crunches", "焦糖脆脆"),
    ("Rainbow Sundaes", "彩虹圣代"),
]


def floor_table():
    rows = []
    for floor_id in range(1, FLOOR_COUNT + 1):
        rows.append({
            "FloorID": floor_id,
            "Factory": factory_of(floor_id),
            "GrindRate": grind_rate(floor_id),
            "UnlockTime": build_minutes(floor_id),
            "FactoryType": "IceCreamMachine",
            "ProductID": position_of(floor_id),
            "ProductType": "IceCream",
            "TipModel": 1,
        })
    return Table("floor", "Floors: global floor id (ten per factory), factory id, cost weight, build minutes, machine, ice-cream kind (floor position), product kind, new-floor model holder",
                 ["FloorID", "Factory", "GrindRate", "UnlockTime", "FactoryType", "ProductID", "ProductType", "TipModel"], rows)


def product_table():
    rows = [{"Lv": level, "Speed": product_speed(level)} for level in range(1, MAX_FLOOR_LEVEL + 1)]
    return Table("product", "Production speed per floor level: one product every 2 / Speed seconds",
                 ["Lv", "Speed"], rows)


def unit_suffixes():
    suffixes = ["K", "M", "B", "T"]
    letters = "abcdefghijklmnopqrstuvwxyz"
    for first in letters:
        for second in letters:
            suffixes.append(first + second)
    return suffixes


# The largest amount is the last level of the top floor after ten prestiges, plus what
# research, achievements, CEOs and boosts add. Row k is the suffix of 1000^(k+1) and the row
# with the largest key is never shown, so one spare row goes on top.
def unit_row_count():
    return int(largest_amount_exponent(floor_table().rows) // 3) + 1 + 1


def units_table():
    suffixes = unit_suffixes()[:unit_row_count()]
    rows = [{"UnitsID": index, "Part": suffix} for index, suffix in enumerate(suffixes)]
    return Table("units", "Short-number suffixes: row k is the suffix of 1000^(k+1); the last row is never shown",
                 ["UnitsID", "Part"], rows)


WORLDS = [
    (100, text("Sunny Valley", "阳光山谷")),
    (101, text("Frosty Peaks", "冰霜山峰")),
    (102, text("Candy Coast", "糖果海岸")),
]


def world_range(world_index):
    position = world_index - FIRST_WORLD
    return position * FACTORY_COUNT + 1, (position + 1) * FACTORY_COUNT


def world_table():
    rows = []
    for index, name in WORLDS:
        start, end = world_range(index)
        rows.append({"Index": index, "WorldID": index - FIRST_WORLD + 1, "MapName": name,
                     "StartFactory": start, "EndFactory": end})
    return Table("world", "Worlds: index (100 is the first), ordinal, display name, first and last factory id",
                 ["Index", "WorldID", "MapName", "StartFactory", "EndFactory"], rows)


def map_table():
    rows = [{"Index": factory, "MapName": "Factory_1_%d" % factory, "ShowZoo": False, "FactoryType": "IceCreamMachine"}
            for factory in range(1, FACTORY_COUNT + 1)]
    return Table("map", "Factories: factory id, factory template under Prefab/Factory, zoo flag, machine type",
                 ["Index", "MapName", "ShowZoo", "FactoryType"], rows)


# ---------------------------------------------------------------------------
# CEOs
# ---------------------------------------------------------------------------
SKILL_TEXTS = {
    "AwayTime": text("Offline time {0} min", "离线时间 {0} 分钟"),
    "AwayProfit": text("Offline income {0}%", "离线收入 {0}%"),
    "UpgradePrice1": text("Upgrade cost of floors 1-5 {0}%", "1-5层升级费用 {0}%"),
    "UpgradePrice2": text("Upgrade cost of floors 6-10 {0}%", "6-10层升级费用 {0}%"),
    "Profits": text("Income of every floor {0}%", "所有楼层收入 {0}%"),
    "FactorTime": text("Build time of new factories {0}%", "新工厂建造时间 {0}%"),
    "FloorTime": text("Build time of new floors {0}%", "新楼层建造时间 {0}%"),
}

# (index, type, add per CEO level)
SKILLS = [
    (1, "Profits", 0.05),
    (2, "Profits", 0.1),
    (3, "UpgradePrice1", -0.03),
    (4, "UpgradePrice2", -0.03),
    (5, "FloorTime", -0.04),
    (6, "FactorTime", -0.05),
    (7, "AwayTime", 2.0),
    (8, "AwayProfit", 0.2),
    (9, "UpgradePrice1", -0.05),
    (10, "UpgradePrice2", -0.05),
    (11, "FloorTime", -0.06),
    (12, "AwayTime", 4.0),
]

# (index, name, chinese name, skills, hiring weight, upgrade base price, description, chinese description,
#  office, chinese office)
CEOS = [
    (1, "Vanilla Vic", "香草维克", "1", 10, 10,
     "Founder of Scoopworks. Every floor sells a little more.", "冰淇淋工坊的创始人。每层楼都能多卖一点。",
     "Head Office", "总部"),
    (2, "Sprinkles Sue", "糖粒苏", "3,4", 30, 12,
     "Haggles with every supplier; machines cost less.", "和每个供应商讨价还价，机器更便宜。",
     "Purchasing", "采购部"),
    (3, "Cone Carl", "甜筒卡尔", "5", 30, 12,
     "Builds new floors before the paint is dry.", "油漆还没干，新楼层就盖好了。",
     "Construction", "建设部"),
    (4, "Mocha Maya", "摩卡玛雅", "7,8", 25, 14,
     "Keeps the machines humming while you are away.", "你不在时也让机器嗡嗡运转。",
     "Night Shift", "夜班部"),
    (5, "Waffle Walt", "华夫沃尔特", "6", 25, 14,
     "Knows every builder in town; new factories rise fast.", "认识城里所有的建筑工，新工厂拔地而起。",
     "Real Estate", "地产部"),
    (6, "Berry Bea", "莓果碧", "2", 15, 18,
     "Turns every scoop into a best-seller.", "把每一勺都变成畅销货。",
     "Marketing", "市场部"),
    (7, "Frosty Fred", "冰霜弗雷德", "9,11", 12, 20,
     "Cheap parts, quick builds, no questions asked.", "便宜的零件，快速的施工，不问缘由。",
     "Workshop", "车间"),
    (8, "Sundae Sam", "圣代山姆", "10,6", 12, 20,
     "Fits bigger machines for smaller prices.", "用更低的价格装上更大的机器。",
     "Engineering", "工程部"),
    (9, "Gelato Gina", "意式吉娜", "12,8", 8, 24,
     "Runs the factories all night, every night.", "每晚通宵运营工厂。",
     "Logistics", "物流部"),
    (10, "Chief Choco", "巧克力总裁", "2,5", 4, 30,
     "The legend of ice cream. Rarely takes a job.", "冰淇淋界的传奇，很少接受聘用。",
     "Board Room", "董事会"),
]

def ceoskill_table():
    rows = [{"Index": index, "CEOSkillType": kind, "Desc": SKILL_TEXTS[kind], "Add": add}
            for index, kind, add in SKILLS]
    return Table("ceoskill", "CEO skills: index, skill type, text ({0} = signed amount), amount per CEO level (minutes for AwayTime)",
                 ["Index", "CEOSkillType", "Desc", "Add"], rows)


def ceo_table():
    rows = []
    for index, name, name_cn, skills, weight, cost, desc, desc_cn, office, office_cn in CEOS:
        rows.append({"Index": index, "Name": text(name, name_cn), "Skills": skills, "Probability": weight,
                     "Cost": cost, "Icon": "ceo_%02d" % index, "Desc": text(desc, desc_cn),
                     "BuildingID": 0, "BuildingName": text(office, office_cn)})
    return Table("ceo", "CEOs: index, name, skill ids (comma-separated), hiring weight, upgrade base price in diamonds, icon, text, building id, office",
                 ["Index", "Name", "Skills", "Probability", "Cost", "Icon", "Desc", "BuildingID", "BuildingName"], rows)


# ---------------------------------------------------------------------------
# Boosts and the shop
# ---------------------------------------------------------------------------
# (boost type, income factor, seconds per item)
BOOSTS = [
    ("Boost_x2", 2, 3600),
    ("Boost_x4", 4, 1800),
    ("Boost_x5", 5, 1800),
    ("Boost_x10", 10, 900),
    ("Boost_x20", 20, 600),
    ("Boost_x50", 50, 300),
    ("Boost_x100", 100, 180),
    ("Boost_x500", 500, 60),
    ("Boost_x1000", 1000, 45),
]

# Diamonds are priced by the extra seconds of income they buy: a time warp pays
# about 120 income-seconds per diamond, a boost about 150 (it pays only while the player
# watches the factory). Each bigger time warp is 10 % cheaper per second than the one before.
TIME_WARP_SECONDS_PER_DIAMOND = 120.0
BOOST_SECONDS_PER_DIAMOND = 150.0
TIME_WARPS = [1800, 7200, 28800, 86400]
BULK_DISCOUNT = 0.1


def price_diamonds(income_seconds, seconds_per_diamond):
    return max(5, int(5 * round(income_seconds / seconds_per_diamond / 5.0)))


def minutes_text(seconds):
    if seconds >= 3600 and seconds % 3600 == 0:
        hours = seconds // 3600
        return text("%d h" % hours, "%d小时" % hours)
    minutes = seconds // 60
    if seconds % 60 == 0:
        return text("%d min" % minutes, "%d分钟" % minutes)
    return text("%d s" % seconds, "%d秒" % seconds)


def boost_table():
    rows = []
    for index, (kind, factor, seconds) in enumerate(BOOSTS, start=1):
        rows.append({"Index": index, "BoostType": kind, "Multiple": float(factor), "Time": seconds,
                     "IconStr": "boost_x%d" % factor})
    return Table("boost", "Boost items: index, type, income factor, seconds added per item, icon",
                 ["Index", "BoostType", "Multiple", "Time", "IconStr"], rows)


def shop_table():
    rows = []
    item_id = 1
    for size, seconds in enumerate(TIME_WARPS):
        per_diamond = TIME_WARP_SECONDS_PER_DIAMOND / (1.0 - BULK_DISCOUNT * size)
        rows.append({"ItemId": item_id, "UnLockType": "Diamond", "ItemType": "TimeWarp",
                     "Param": price_diamonds(seconds, per_diamond), "Value": seconds,
                     "Desc": minutes_text(seconds)})
        item_id += 1
    item_id = 101
    for index, (kind, factor, seconds) in enumerate(BOOSTS, start=1):
        extra = (factor - 1) * seconds
        rows.append({"ItemId": item_id, "UnLockType": "Diamond", "ItemType": "Boost",
                     "Param": price_diamonds(extra, BOOST_SECONDS_PER_DIAMOND), "Value": index,
                     "Desc": minutes_text(seconds)})
        item_id += 1
    return Table("shop", "Shop items: id, how it is paid, kind, price in diamonds, seconds of income (time warp) or boost index, text",
                 ["ItemId", "UnLockType", "ItemType", "Param", "Value", "Desc"], rows)


# ---------------------------------------------------------------------------
# Missions
# ---------------------------------------------------------------------------
MISSION_REACH_FLOOR = text("Reach floor {1} in factory {0}", "在第{0}座工厂到达第{1}层")
MISSION_REACH_ANY = text("Open {0} floors in all", "总共开放{0}层楼")
MISSION_UNLOCK_FACTORY = text("Open {0} factories", "开放{0}座工厂")


def mission_rows():
    """Follows the progression, and neighbouring rows always differ in type."""
    rows = []

    def add(kind, factory, condition, desc, reward):
        rows.append({"MissionId": len(rows) + 1, "MissionType": kind, "MissionMethod": "Single" if factory else "Global",
                     "FactorId": factory, "Condition": condition, "Desc": desc, "RewardType": "Diamond",
                     "RewardValue": reward})

    for factory in range(1, FACTORY_COUNT + 1):
        first = (factory - 1) * FLOORS_PER_FACTORY
        small = 3 + 2 * factory
        add("ReachFloor", factory, 2, MISSION_REACH_FLOOR, small)
        add("ReachFloorAny", 0, first + 4, MISSION_REACH_ANY, small)
        add("ReachFloor", factory, 6, MISSION_REACH_FLOOR, small + 2)
        add("ReachFloorAny", 0, first + 8, MISSION_REACH_ANY, small + 2)
        add("ReachFloor", factory, 10, MISSION_REACH_FLOOR, small + 5)
        if factory < FACTORY_COUNT:
            add("UnlockFactory", 0, factory + 1, MISSION_UNLOCK_FACTORY, 10 * factory + 10)
    return rows


def mission_table():
    return Table("mission", "Missions in the order they are given: id, type, method, factory id (ReachFloor only), target, text, reward kind, diamonds",
                 ["MissionId", "MissionType", "MissionMethod", "FactorId", "Condition", "Desc", "RewardType", "RewardValue"],
                 mission_rows())


# ---------------------------------------------------------------------------
# Spin wheel: segments alternate cash and diamonds around the wheel
# ---------------------------------------------------------------------------
SPIN = [
    ("Coin", 300, 30),
    ("Diamond", 5, 14),
    ("Coin", 900, 20),
    ("Diamond", 10, 8),
    ("Coin", 1800, 12),
    ("Diamond", 25, 4),
    ("Coin", 3600, 6),
    ("Diamond", 50, 1),
]


def spin_table():
    rows = [{"Index": index, "RewardType": kind, "Value": value, "Probability": weight}
            for index, (kind, value, weight) in enumerate(SPIN, start=1)]
    return Table("spin", "Spin wheel segments in wheel order: index, reward kind, seconds of income (Coin) or diamonds, weight",
                 ["Index", "RewardType", "Value", "Probability"], rows)


# ---------------------------------------------------------------------------
# Research
# ---------------------------------------------------------------------------
RESEARCH_DESC = {
    "ConveyorSpeed": text("Conveyor belts run faster: {0} per level", "传送带更快：每级{0}"),
    "ProductPrice": text("Every ice cream sells for more: {0} per level", "每个冰淇淋卖得更贵：每级{0}"),
    "Efficiency": text("Machines on floors 1-3 work faster: {0} per level", "1-3层的机器更快：每级{0}"),
    "Revenue": text("Floors 1-3 of every factory earn more: {0} per level", "每座工厂的1-3层收入更高：每级{0}"),
    "AutoCollectTime": text("Auto collect lasts longer: {0} per level", "自动收集持续更久：每级{0}"),
    "BoostTime": text("Speed boost lasts longer: {0} per level", "加速持续更久：每级{0}"),
    "ResearchCost": text("Research costs less: {0} per level", "研究费用更低：每级{0}"),
    "GoldProduct": text("Treasure chests come more often: {0} per level", "宝箱出现得更频繁：每级{0}"),
    "FreeCash": text("Free cash gifts are bigger: {0} per level", "免费现金礼物更多：每级{0}"),
}

# (index, world, type, name, chinese name, base cost, profit per level, bonus type, max level, cost growth)
RESEARCH = [
    (1, 100, "Common", "Premium Recipes", "高级配方", 5, 0.1, "ProductPrice", 25, 2.7),
    (2, 100, "Common", "Grand Opening", "盛大开业", 1, 0.1, "Revenue", 25, 2.75),
    (3, 100, "Common", "Fast Belts", "高速传送带", 2, 0.05, "ConveyorSpeed", 20, 3.3),
    (4, 100, "Common", "Tuned Machines", "精调机器", 50, 0.05, "Efficiency", 10, 6.5),
    (5, 100, "Common", "Lab Grants", "实验室经费", 20, 0.02, "ResearchCost", 15, 4.3),
    (6, 100, "Common", "Golden Scoops", "黄金冰淇淋勺", 100, 0.1, "GoldProduct", 10, 6.5),
    (7, 100, "Common", "Patient Collectors", "耐心收集员", 500, 1.0, "AutoCollectTime", 10, 6.5),
    (8, 100, "Common", "Overclocking", "超频运转", 300, 0.5, "BoostTime", 10, 6.5),
    (9, 100, "Common", "Free Samples", "免费试吃", 1000, 0.1, "FreeCash", 10, 6.5),
    (21, 0, "Epic", "Diamond Recipes", "钻石配方", 20, 0.25, "ProductPrice", 10, 10.0),
    (22, 0, "Epic", "Turbo Belts", "涡轮传送带", 15, 0.1, "ConveyorSpeed", 5, 5.0),
    (23, 0, "Epic", "Lucky Chests", "幸运宝箱", 15, 0.1, "GoldProduct", 5, 5.0),
    (24, 0, "Epic", "Think Tank", "智囊团", 20, 0.04, "ResearchCost", 5, 10.0),
    (25, 0, "Epic", "Founder's Floors", "元老楼层", 25, 0.5, "Revenue", 5, 10.0),
    (31, 101, "Common", "Frozen Recipes", "冰霜配方", 5, 0.1, "ProductPrice", 25, 2.7),
    (32, 101, "Common", "Mountain Opening", "山顶开业", 1, 0.1, "Revenue", 25, 2.75),
    (33, 101, "Common", "Icy Belts", "冰雪传送带", 2, 0.05, "ConveyorSpeed", 20, 3.3),
    (41, 102, "Common", "Candy Recipes", "糖果配方", 5, 0.1, "ProductPrice", 25, 2.7),
    (42, 102, "Common", "Beach Opening", "海滩开业", 1, 0.1, "Revenue", 25, 2.75),
    (43, 102, "Common", "Sugar Belts", "砂糖传送带", 2, 0.05, "ConveyorSpeed", 20, 3.3),
]

RESEARCH_ICONS = {
    "ConveyorSpeed": "research_conveyor", "ProductPrice": "research_price", "Efficiency": "research_efficiency",
    "Revenue": "research_revenue", "AutoCollectTime": "research_autocollect", "BoostTime": "research_boost",
    "ResearchCost": "research_cost", "GoldProduct": "research_chest", "FreeCash": "research_freecash",
}


def upgrade_table():
    rows = []
    for index, world, kind, name, name_cn, base, profit, bonus, maximum, grind in RESEARCH:
        rows.append({"Index": index, "WorldID": world, "UpgradeType": kind, "Name": text(name, name_cn),
                     "Icon": RESEARCH_ICONS[bonus], "Desc": RESEARCH_DESC[bonus], "BaseCost": base,
                     "Profit": profit, "ProfitType": bonus, "Max": maximum, "GrindRate": grind})
    return Table("upgrade", "Research: index, world (0 = all), Common (cash) or Epic (diamonds), name, icon, text ({0} = bonus of one level), base price, bonus per level, bonus type, max level, price growth",
                 ["Index", "WorldID", "UpgradeType", "Name", "Icon", "Desc", "BaseCost", "Profit", "ProfitType", "Max", "GrindRate"], rows)


# ---------------------------------------------------------------------------
# Achievements: five tiers per ice cream, later flavours a little easier, and an
# any-flavour track. Profits add up into the world's income multiplier.
# ---------------------------------------------------------------------------
ACHIEVEMENT_TIERS = [(100, 0.5), (500, 0.5), (2000, 1.0), (10000, 1.0), (50000, 2.0)]
FIRST_ACHIEVEMENT_PROFIT = 2.0
ANY_FLAVOUR_INDEX = 2000
ANY_FLAVOUR_TIERS = [(1000, 1.0), (10000, 2.0), (100000, 3.0), (1000000, 5.0)]


def flavour_difficulty(product_id):
    return round(1.0 - 0.05 * (product_id - 1), 2)


def shown_condition(condition, difficulty):
    """The target the game computes: Condition x Difficulty in single precision, truncated."""
    return math.trunc(float32(float32(condition) * float32(difficulty)))


def exact_condition(target, difficulty):
    """The smallest Condition whose single-precision product with difficulty shows target
    (0.65 x 50 000 would show 32 499; 50 001 shows 32 500)."""
    condition = target
    while shown_condition(condition, difficulty) < round(target * difficulty):
        condition += 1
    return condition


def achievement_rows():
    rows = []
    for product_id, (flavours, flavour_cn) in enumerate(FLAVOURS, start=1):
        desc = text("Make {0} " + flavours, "制作{0}个" + flavour_cn)
        for tier, (condition, profit) in enumerate(ACHIEVEMENT_TIERS, start=1):
            if product_id == 1 and tier == 1:
                profit = FIRST_ACHIEVEMENT_PROFIT
            difficulty = flavour_difficulty(product_id)
            rows.append({"Index": product_id * 100 + tier, "WorldID": FIRST_WORLD, "AchievementType": "Product",
                         "Desc": desc, "ProductID": product_id, "Condition": exact_condition(condition, difficulty),
                         "Profit": profit, "Difficulty": difficulty})
    any_desc = text("Make {0} ice creams of any flavour", "制作{0}个任意口味的冰淇淋")
    for tier, (condition, profit) in enumerate(ANY_FLAVOUR_TIERS, start=1):
        rows.append({"Index": ANY_FLAVOUR_INDEX + tier, "WorldID": FIRST_WORLD, "AchievementType": "Product", "Desc": any_desc,
                     "ProductID": 0, "Condition": condition, "Profit": profit, "Difficulty": 1.0})
    return rows


def achievement_table():
    return Table("achievement", "Achievements: index, world, kind, text ({0} = count), ice-cream kind (0 = any), count, income bonus added when collected, count factor",
                 ["Index", "WorldID", "AchievementType", "Desc", "ProductID", "Condition", "Profit", "Difficulty"],
                 achievement_rows())


# ---------------------------------------------------------------------------
# Tips
# ---------------------------------------------------------------------------
def tipgift_table():
    rows = [
        {"Index": 1, "TipGiftType": "Cash",
         "Desc": text("A happy customer left a big tip!", "一位开心的顾客留下了丰厚的小费！")},
        {"Index": 2, "TipGiftType": "GoldProduct",
         "Desc": text("A treasure chest full of golden scoops!", "一个装满黄金冰淇淋勺的宝箱！")},
    ]
    return Table("tipgift", "Gift tips: index, kind, text", ["Index", "TipGiftType", "Desc"], rows)


GUIDES = [
    ("Upgrade", "guide_upgrade", "Level up your floors: every level sells pricier ice cream.",
     "升级你的楼层：每升一级，冰淇淋卖得更贵。", 60),
    ("Research", "guide_research", "New research is ready in the lab. Have a look!",
     "实验室有新的研究可以进行了，去看看吧！", 90),
    ("Mission", "guide_mission", "Finish missions to earn free diamonds.",
     "完成任务即可获得免费钻石。", 120),
    ("Achievement", "guide_achievement", "Make lots of one flavour to collect achievement bonuses.",
     "大量制作同一种口味，领取成就奖励。", 150),
    ("Spin", "guide_spin", "Spin the wheel for cash and diamonds!", "转动转盘赢取现金和钻石！", 180),
    ("GoldItem", "guide_chest", "Treasure chests sell for a lot of cash. Tap them when they appear!",
     "宝箱能卖很多钱，出现时记得点击！", 200),
    ("Shop", "guide_shop", "Boosts and time warps are waiting in the shop.", "商店里有加速道具和时间跳跃。", 240),
    ("Upgrade", "guide_upgrade", "Every fifth level gives a machine a big speed jump.",
     "每升五级，机器速度就会大幅提升。", 300),
]


def tipguide_table():
    rows = []
    for index, (kind, icon, desc, desc_cn, seconds) in enumerate(GUIDES, start=1):
        rows.append({"Index": index, "TipGuideType": kind, "IconStr": icon, "Desc": text(desc, desc_cn),
                     "TipGuildShowType": "Random", "Time": float(seconds)})
    return Table("tipguide", "Guide tips: index, kind, icon, text, show mode, seconds before it may be offered",
                 ["Index", "TipGuideType", "IconStr", "Desc", "TipGuildShowType", "Time"], rows)


NEWS = [
    ("Scoop Times", "冰淇淋时报", "Town votes our Vanilla Cone the best in the valley!", "全镇投票评选我们的香草甜筒为山谷最佳！"),
    ("Heat Wave", "热浪来袭", "Record heat today. Everybody wants ice cream!", "今天创下高温纪录，人人都想吃冰淇淋！"),
    ("New Flavour Rumour", "新口味传闻", "Chefs are said to be testing a secret flavour.", "据说厨师们正在测试一种秘密口味。"),
]


def tipnews_table():
    rows = [{"Index": index, "Title": text(title, title_cn), "Desc": text(desc, desc_cn)}
            for index, (title, title_cn, desc, desc_cn) in enumerate(NEWS, start=1)]
    return Table("tipnews", "News tips: index, title, text", ["Index", "Title", "Desc"], rows)


# The fixed texts the window templates show through a LangProxy, and the texts the windows format in code.
WINDOW_TEXTS = [
    ("SHOP", "商店"),
    ("TIME WARPS", "时间跳跃"),
    ("BOOSTS", "加速道具"),
    ("LUCKY SPIN", "幸运转盘"),
    ("SPIN", "转动"),
    ("Watch a video to spin the wheel!", "看个视频就能转一次转盘！"),
    ("RATE US", "给我们评分"),
    ("RATE NOW", "去评分"),
    ("NO, THANKS", "不了，谢谢"),
    ("Enjoying Scoopworks? Give us five stars and tell us what you think!",
     "喜欢Scoopworks吗？给我们五星好评，说说你的想法吧！"),
    ("MISSIONS", "任务"),
    ("ACHIEVEMENTS", "成就"),
    ("GET", "领取"),
    ("OK", "好的"),
    ("WELL DONE!", "干得漂亮！"),
    ("Reward: {0} profit X{1}", "奖励：{0}收益 X{1}"),
    ("GO", "前往"),
    ("NEW FLOOR!", "新楼层！"),
    ("A new ice cream joins your factory!", "工厂又添了一种新冰淇淋！"),
    ("TREASURE CHEST!", "宝箱！"),
    ("Sell", "卖掉"),
    ("WELCOME BACK!", "欢迎回来！"),
    ("Your factories kept working while you were away. Take a bonus of", "你不在的时候，工厂一直在忙。领取一份奖励："),
    ("Free", "免费"),
    ("Statistics", "统计"),
    ("TIP", "小贴士"),
    ("NEWS", "新闻"),
    ("RANDOM GIFT", "随机礼物"),
    ("Great, we got a treasure chest. You can get a lot of money by selling it!", "太好了，捡到一个宝箱！卖掉它能换好多钱！"),
    ("IceCreamMachine", "冰淇淋机"),
    ("Collect", "收集"),
    # The main screen's buttons
    ("Spin", "转盘"),
    ("New floor", "新楼层"),
    ("Shop", "商店"),
    ("Missions", "任务"),
    ("Research", "研究"),
    ("Awards", "成就"),
    ("Back", "上一座"),
    ("Next", "下一座"),
    ("Portal", "传送门"),
    # Research
    ("Common", "普通"),
    ("Epic", "史诗"),
    ("MAX", "满级"),
    ("Later world", "后续世界"),
    ("LV {0}", "等级 {0}"),
    ("level+{0}", "等级+{0}"),
    ("+{0} min", "+{0}分钟"),
    # CEOs
    ("CEOs", "总裁"),
    ("Not hired", "未聘用"),
    ("Hire a CEO at random", "随机聘用一位总裁"),
    ("Lv {0}", "等级 {0}"),
    ("Max", "满级"),
    ("Next level", "下一级"),
    # The flying reward
    ("Free Cash", "免费现金"),
    ("Boost", "加速"),
    ("Auto Collect", "自动收集"),
    ("Start", "开始"),
    ("SPEED UP YOUR PRODUCTION FOR 5 MIN!", "生产加速5分钟！"),
    ("AUTO COLLECT IN ALL FACTORIES FOR 10 MIN!", "所有工厂自动收集10分钟！"),
    # The portal to the next factory
    ("PORTAL", "传送门"),
    ("Enter", "进入"),
    ("COMPLETE {0} FACTORIES\\nTO ENTER\\nNEW FACTORY!", "完成{0}座工厂\\n即可进入\\n新工厂！"),
    # Prestige
    ("PRESTIGE", "声望"),
    ("Start this floor again at level 1: every stage doubles its income.", "让这一层从1级重新开始：每个阶段收入翻倍。"),
    ("Reset", "重置"),
    ("Stage {0} - {1}", "第{0}阶段 - {1}"),
    ("Stage {0}", "第{0}阶段"),
    ("Profit + {0}", "收益 + {0}"),
    # Loading, and the states the game has no screen for yet
    ("Loading {0}%", "加载中 {0}%"),
    ("Battle", "战斗"),
    ("Game Over", "游戏结束"),
    # Settings
    ("Settings", "设置"),
    ("Sound effects", "音效"),
    ("Music", "音乐"),
    ("Mute", "静音"),
    ("Numbers", "数字"),
    ("Interface size", "界面大小"),
    ("Reduced motion", "减少动效"),
    ("Frame rate", "帧率"),
    ("Factory detail", "工厂画质"),
    ("Language", "语言"),
    ("Export save", "导出存档"),
    ("Import save", "导入存档"),
    ("Saves go to a text file and the clipboard", "存档会写入文本文件和剪贴板"),
    ("On", "开"),
    ("Off", "关"),
    ("Suffixes", "单位后缀"),
    ("Display", "跟随显示器"),
    ("{0} fps", "{0}帧/秒"),
    ("collect", "收集"),
    ("previous factory", "上一座工厂"),
    ("next factory", "下一座工厂"),
    ("up a floor", "上一层"),
    ("down a floor", "下一层"),
    ("up three floors", "上三层"),
    ("down three floors", "下三层"),
    ("the ground floor", "底层"),
    ("the top of the tower", "塔顶"),
    ("upgrade the floor in view", "升级眼前的楼层"),
    ("close the window on top, or the settings", "关闭最上层的窗口，或打开设置"),
    ("fullscreen", "全屏"),
    # Statistics
    ("Cash earned", "赚到的现金"),
    ("Ice creams made", "做出的冰淇淋"),
    ("Floors bought", "买下的楼层"),
    ("Prestiges", "声望次数"),
    ("Factories opened", "开放的工厂"),
    ("Time played", "游戏时间"),
    ("Best income", "最高收入"),
    ("Advertisements watched", "看过的广告"),
    # The simulated advertisement
    ("SPRINKLE SMASH", "糖粒大作战"),
    ("Match the sprinkles, fill the cones,\\nwin sweet prizes!", "消除糖粒，装满甜筒，\\n赢取甜蜜大奖！"),
    ("PLAY FREE", "免费开玩"),
    ("Advertisement", "广告"),
    ("Rewarded advertisement", "奖励广告"),
    ("Skip", "跳过"),
    ("Skip: no reward", "跳过：没有奖励"),
    ("Reward earned: close to collect it", "奖励已到手：关闭即可领取"),
    ("Thanks for watching", "感谢观看"),
    ("Reward in {0} s", "{0}秒后获得奖励"),
    ("Closes in {0} s", "{0}秒后关闭"),
    # The floor panels and the next floor's panel in the factory
    ("Building permit", "建造许可"),
    ("Building", "建造中"),
    ("Prestige", "声望"),
    ("Lv", "Lv"),
    # The missions that are not rows of the table
    ("Play for {0}m", "游戏{0}分钟"),
    ("Earn {0} cash", "赚取{0}现金"),
    ("Spend {0} cash", "花费{0}现金"),
    # Short messages
    ("Not much cash", "现金不够"),
    ("Not much diamonds", "钻石不够"),
    ("No CEO left to hire", "没有可聘用的总裁了"),
    ("Please wait, AD not ready", "请稍候，广告还没准备好"),
    ("No Ad Ready!", "暂无广告！"),
    ("Get {0} Boost!", "获得{0}加速！"),
    ("Get {0} Cash!", "获得{0}现金！"),
    # Exporting and importing the save: {0} is a file, a folder or where the text came from
    ("Exported the save to {0}", "存档已导出到 {0}"),
    ("Exported the save to {0} and the clipboard", "存档已导出到 {0} 和剪贴板"),
    ("Could not write the save to {0}", "无法把存档写入 {0}"),
    ("Could not read {0}; nothing changed", "无法读取 {0}，未做任何更改"),
    ("{0} holds no Scoopworks save; nothing changed", "{0}里没有Scoopworks存档，未做任何更改"),
    ("{0} holds a save of a newer version of Scoopworks (save text version {1}; this version reads up to {2}); "
     "nothing changed",
     "{0}里是新版Scoopworks的存档（存档文本版本{1}，当前版本最高只能读取{2}），未做任何更改"),
    ("{0} holds a damaged save ({1}); nothing changed", "{0}里的存档已损坏（{1}），未做任何更改"),
    ("Loading the save from {0}; the current save is kept as a backup", "正在从{0}载入存档，当前存档已留作备份"),
    ("No save to import: copy an exported save text, or put its file in {0}; nothing changed",
     "没有可导入的存档：请复制导出的存档文本，或把存档文件放进{0}，未做任何更改"),
    ("the clipboard", "剪贴板"),
    ("the working folder", "工作文件夹"),
    # Why a save text is damaged
    ("no version", "没有版本号"),
    ("no checksum", "没有校验码"),
    ("the checksum does not match", "校验码不符"),
    ("not base64", "不是Base64编码"),
    ("cannot be unpacked", "无法解压"),
    ("its entries cannot be read", "其中的条目无法读取"),
    # A refusal: its subject, then what stands in the way; Chinese runs the two together
    ("{0} {1}", "{0}{1}"),
    ("This mission", "这个任务"),
    ("This achievement", "这个成就"),
    ("is not open", "未开放"),
    ("is already open", "已经开放"),
    ("is being built: wait, or skip it", "正在建造：请等待，或直接跳过"),
    ("has no build timer running", "没有正在进行的建造"),
    ("is ready to open", "已可以开放"),
    ("is at its highest level", "已达最高等级"),
    ("is not at its highest level yet", "尚未达到最高等级"),
    ("has every prestige level", "已获得全部声望等级"),
    ("needs more cash", "需要更多现金"),
    ("needs more diamonds", "需要更多钻石"),
    ("needs an advertisement, and none is ready", "需要观看广告，但暂时没有广告"),
    ("belongs to another world", "属于另一个世界"),
    ("is not for sale", "不出售"),
    ("is not hired", "尚未聘用"),
    ("has none in stock", "已无库存"),
    ("is empty", "是空的"),
    ("is not complete", "尚未完成"),
    ("is already collected", "已经领取过了"),
    ("was abandoned", "已被放弃"),
    ("grants nothing", "没有任何奖励"),
]


def language_table():
    for english, chinese in WINDOW_TEXTS:
        text(english, chinese)
    rows = [{"Key": key, "CN": LANGUAGE[key]} for key in sorted(LANGUAGE)]
    return Table("language", "Texts: the English text (also the key) and its Chinese text",
                 ["Key", "CN"], rows)


def build_tables():
    tables = [floor_table(), product_table(), units_table(), world_table(), map_table(), ceo_table(),
              ceoskill_table(), boost_table(), shop_table(), mission_table(), spin_table(), upgrade_table(),
              achievement_table(), tipgift_table(), tipguide_table(), tipnews_table()]
    tables.append(language_table())
    return tables


def replace_pacing_section(markdown):
    begin, end = "<!-- pacing:begin -->", "<!-- pacing:end -->"
    with open(README, encoding="utf-8") as handle:
        current = handle.read()
    if begin not in current or end not in current:
        raise SystemExit("README.md lacks the pacing markers")
    head, rest = current.split(begin, 1)
    _, tail = rest.split(end, 1)
    updated = head + begin + "\n" + markdown + end + tail
    with open(README, "w", encoding="utf-8", newline="\n") as handle:
        handle.write(updated)


def scoopworks_program(arguments):
    """The game program that checks the data: the one --scoopworks names, or the release build's, built first."""
    if "--scoopworks" in arguments:
        return arguments[arguments.index("--scoopworks") + 1]
    steps = [["cmake", "--build", "--preset", "release", "--target", "scoopworks"]]
    if not os.path.exists(os.path.join(ROOT, "build", "release", "CMakeCache.txt")):
        steps.insert(0, ["cmake", "--preset", "release"])
    for step in steps:
        built = subprocess.run(step, cwd=ROOT, capture_output=True, text=True)
        if built.returncode != 0:
            sys.stdout.write(built.stdout + built.stderr)
            raise SystemExit("building the game to check the data failed: " + " ".join(step))
    return os.path.join(ROOT, "build", "release", "scoopworks")


def main(arguments):
    assets = os.path.dirname(OUT_DIR)
    if "--check" in arguments:
        following = arguments[arguments.index("--check") + 1:]
        if following and not following[0].startswith("--"):
            assets = following[0]
    else:
        os.makedirs(OUT_DIR, exist_ok=True)
        for table in build_tables():
            with open(os.path.join(OUT_DIR, table.name + ".tsv"), "w", encoding="utf-8", newline="\n") as handle:
                handle.write(table.render())
        result = simulate(sys.modules[__name__])
        if os.path.exists(README):
            replace_pacing_section(pacing_markdown(result))
        print(pacing_markdown(result))
    # One line per problem on standard output; the log's copy of each on standard error is left out unless
    # the check itself failed.
    checked = subprocess.run([scoopworks_program(arguments), "--check-data", "--assets", assets],
                             capture_output=True, text=True)
    sys.stdout.write(checked.stdout)
    if checked.returncode not in (0, 1):
        sys.stdout.write(checked.stderr)
    return checked.returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
