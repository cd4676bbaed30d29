"""Checks the data tables as the game reads them: the text format, the column types, the
rules each table must keep and the links between tables. One line per problem:
"<table> line <n> (key <k>): <rule>"."""

import math
import os
import re
import struct
from decimal import Decimal

ENUMS = {
    "FactoryType": {"IceCreamMachine": 1},
    "ProductType": {"IceCream": 1},
    "CEOSkillType": {"AwayTime": 0, "AwayProfit": 1, "UpgradePrice1": 2, "UpgradePrice2": 3, "Profits": 4,
                     "FactorTime": 5, "FloorTime": 6},
    "BoostType": {"Boost_x2": 0, "Boost_x4": 1, "Boost_x5": 2, "Boost_x10": 3, "Boost_x20": 4, "Boost_x50": 5,
                  "Boost_x100": 6, "Boost_x500": 7, "Boost_x1000": 8},
    "UnLockType": {"None": 0, "Gold": 1, "Task": 2, "AD": 3, "Diamond": 4},
    "ItemType": {"TimeWarp": 0, "Boost": 1},
    "MissionType": {"Null": 0, "UnlockFactory": 1, "ReachFloor": 2, "ReachFloorAny": 3, "PlayTime": 100,
                    "Earn": 200, "Spend": 300},
    "MissionMethod": {"Global": 0, "Single": 1},
    "RewardType": {"Coin": 0, "Item": 1, "Diamond": 2},
    "UpgradeType": {"Common": 0, "Epic": 1},
    "ProfitType": {"ConveyorSpeed": 0, "ProductPrice": 1, "Efficiency": 2, "Revenue": 3, "AutoCollectTime": 4,
                   "BoostTime": 5, "ResearchCost": 6, "GoldProduct": 7, "FreeCash": 8},
    "AchievementType": {"Product": 0},
    "TipGiftType": {"None": 0, "Cash": 1, "GoldProduct": 2},
    "TipGuideType": {"Upgrade": 0, "Research": 1, "Achievement": 2, "Mission": 3, "Farm": 4, "Shop": 5,
                     "GoldItem": 6, "Spin": 7},
    "TipGuildShowType": {"Sigle": 0, "Random": 1},
}

INT, FLOAT, BOOL, TEXT = "int", "float", "bool", "text"

# The tables the game loads at start-up, in load order (the language table is optional).
START_UP_TABLES = ["floor", "product", "units", "world", "map", "ceo", "ceoskill", "boost", "shop", "mission",
                   "spin", "upgrade", "achievement", "tipgift", "tipguide", "tipnews"]

SCHEMAS = {
    "floor": ("FloorID", [("FloorID", INT), ("Factory", INT), ("GrindRate", INT), ("UnlockTime", INT),
                          ("FactoryType", "FactoryType"), ("ProductID", INT), ("ProductType", "ProductType"),
                          ("TipModel", INT)]),
    "product": ("Lv", [("Lv", INT), ("Speed", FLOAT)]),
    "units": ("UnitsID", [("UnitsID", INT), ("Part", TEXT)]),
    "world": ("Index", [("Index", INT), ("WorldID", INT), ("MapName", TEXT), ("StartFactory", INT),
                        ("EndFactory", INT)]),
    "map": ("Index", [("Index", INT), ("MapName", TEXT), ("ShowZoo", BOOL), ("FactoryType", "FactoryType")]),
    "ceo": ("Index", [("Index", INT), ("Name", TEXT), ("Skills", TEXT), ("Probability", INT), ("Cost", INT),
                      ("Icon", TEXT), ("Desc", TEXT), ("BuildingID", INT), ("BuildingName", TEXT)]),
    "ceoskill": ("Index", [("Index", INT), ("CEOSkillType", "CEOSkillType"), ("Desc", TEXT), ("Add", FLOAT)]),
    "boost": ("Index", [("Index", INT), ("BoostType", "BoostType"), ("Multiple", FLOAT), ("Time", INT),
                        ("IconStr", TEXT)]),
    "shop": ("ItemId", [("ItemId", INT), ("UnLockType", "UnLockType"), ("ItemType", "ItemType"), ("Param", INT),
                        ("Value", INT), ("Desc", TEXT)]),
    "mission": ("MissionId", [("MissionId", INT), ("MissionType", "MissionType"), ("MissionMethod", "MissionMethod"),
                              ("FactorId", INT), ("Condition", INT), ("Desc", TEXT), ("RewardType", "RewardType"),
                              ("RewardValue", INT)]),
    "spin": ("Index", [("Index", INT), ("RewardType", "RewardType"), ("Value", INT), ("Probability", INT)]),
    "upgrade": ("Index", [("Index", INT), ("WorldID", INT), ("UpgradeType", "UpgradeType"), ("Name", TEXT),
                          ("Icon", TEXT), ("Desc", TEXT), ("BaseCost", INT), ("Profit", FLOAT),
                          ("ProfitType", "ProfitType"), ("Max", INT), ("GrindRate", FLOAT)]),
    "achievement": ("Index", [("Index", INT), ("WorldID", INT), ("AchievementType", "AchievementType"),
                              ("Desc", TEXT), ("ProductID", INT), ("Condition", INT), ("Profit", FLOAT),
                              ("Difficulty", FLOAT)]),
    "tipgift": ("Index", [("Index", INT), ("TipGiftType", "TipGiftType"), ("Desc", TEXT)]),
    "tipguide": ("Index", [("Index", INT), ("TipGuideType", "TipGuideType"), ("IconStr", TEXT), ("Desc", TEXT),
                           ("TipGuildShowType", "TipGuildShowType"), ("Time", FLOAT)]),
    "tipnews": ("Index", [("Index", INT), ("Title", TEXT), ("Desc", TEXT)]),
    "language": ("Key", [("Key", TEXT), ("CN", TEXT)]),
}

# Texts a player reads, by table: each needs a Chinese text in the language table.
PLAYER_TEXTS = {
    "world": ["MapName"], "ceo": ["Name", "Desc", "BuildingName"], "ceoskill": ["Desc"], "shop": ["Desc"],
    "mission": ["Desc"], "upgrade": ["Name", "Desc"], "achievement": ["Desc"], "tipgift": ["Desc"],
    "tipguide": ["Desc"], "tipnews": ["Title", "Desc"],
}

SPIN_SEGMENTS = 8
FLOORS_PER_FACTORY = 10
MAX_FLOOR_LEVEL = 25
CEO_MAX_LEVEL = 5
FIRST_WORLD = 100
LISTED_WORLD_LIMIT = 102
# Research, achievements, CEOs and boosts together stay below 10^8 on top of the floor
# formulas; the units table must reach that far.
BONUS_ORDERS_OF_MAGNITUDE = 8
MAX_PRESTIGE_ORDERS = math.log10(2.0 ** 10)

INT_PATTERN = re.compile(r"^[+-]?\d+$")


def float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


class Row:
    def __init__(self, line, cells):
        self.line = line
        self.cells = cells
        self.values = {}
        self.texts = {}

    def __getitem__(self, name):
        return self.values.get(name)

    def cells_text(self, name):
        return self.texts.get(name, "")


class Report:
    def __init__(self):
        self.problems = []

    def add(self, table, row, rule):
        if row is None:
            self.problems.append("%s: %s" % (table, rule))
        else:
            self.problems.append("%s line %d (key %s): %s" % (table, row.line, row.cells[0] if row.cells else "", rule))


def parse_table(name, raw, report):
    """The loader's text rules; returns (fields, rows) with typed values."""
    try:
        content = raw.decode("utf-8")
    except UnicodeDecodeError as error:
        report.add(name, None, "not UTF-8 (%s)" % error)
        return None, []
    if content.startswith("\ufeff"):
        report.add(name, None, "starts with a byte-order mark")
    if "\r" in content:
        report.add(name, None, "has carriage returns (LF line ends only)")
    lines = [piece for piece in content.split("\n") if piece != ""]
    if len(lines) < 2:
        report.add(name, None, "has no field line")
        return None, []
    fields = [piece.strip() for piece in lines[1].split("\t")]
    if any(field == "" for field in fields):
        report.add(name, None, "field line has an empty field name")
    if len(set(fields)) != len(fields):
        report.add(name, None, "field line names a column twice")
    key_column, schema = SCHEMAS[name]
    for column, _ in schema:
        if column not in fields:
            report.add(name, None, "column %s is missing from the field line" % column)
    if fields and fields[0] != key_column:
        report.add(name, None, "the key column %s is not the first column" % key_column)
    rows, row_names = [], set()
    for number, line in enumerate(lines[2:], start=3):
        if line.strip() == "":
            report.add(name, None, "line %d is blank" % number)
            continue
        pieces = line.split("\t")
        row = Row(number, pieces)
        if len(pieces) != len(fields):
            report.add(name, row, "has %d cells, the field line %d" % (len(pieces), len(fields)))
        for piece in pieces:
            if piece != piece.strip():
                report.add(name, row, "cell %r has blanks at an end" % piece)
        if pieces[0] in row_names:
            report.add(name, row, "repeats the first cell of an earlier line (the loader drops it)")
            continue
        row_names.add(pieces[0])
        cells = dict(zip(fields, [piece.strip() for piece in pieces]))
        row.texts = cells
        for column, kind in schema:
            cell = cells.get(column, "")
            value = read_cell(name, row, column, kind, cell, report)
            row.values[column] = value
        rows.append(row)
    keys = {}
    for row in rows:
        key = row[key_column]
        if key in keys:
            report.add(name, row, "key %s repeats the row of line %d" % (key, keys[key]))
        keys[key] = row.line
    return fields, rows


def read_cell(table, row, column, kind, cell, report):
    if kind == INT:
        if not INT_PATTERN.match(cell):
            report.add(table, row, "%s %r is not a whole number" % (column, cell))
            return 0
        value = int(cell)
        if not -2 ** 31 <= value < 2 ** 31:
            report.add(table, row, "%s %s is outside the 32-bit range" % (column, cell))
        return value
    if kind == FLOAT:
        try:
            value = float(cell)
        except ValueError:
            report.add(table, row, "%s %r is not a number" % (column, cell))
            return 0.0
        if math.isnan(value) or math.isinf(value):
            report.add(table, row, "%s %r is not a finite number" % (column, cell))
            return 0.0
        return value
    if kind == BOOL:
        if cell.lower() not in ("true", "false"):
            report.add(table, row, "%s %r is not true or false" % (column, cell))
            return False
        return cell.lower() == "true"
    if kind == TEXT:
        return cell
    members = ENUMS[kind]
    for member, number in members.items():
        if cell.lower() == member.lower() or (INT_PATTERN.match(cell) and int(cell) == number):
            return member
    report.add(table, row, "%s %r names no member of %s" % (column, cell, kind))
    return None


def format_arguments(text):
    """Argument numbers of a composite format text, or None when the text is not a valid format."""
    arguments, index = set(), 0
    while index < len(text):
        char = text[index]
        if char == "{":
            if text.startswith("{{", index):
                index += 2
                continue
            match = re.match(r"\{(\d+)(,\s*-?\d+)?(:[^{}]*)?\}", text[index:])
            if not match:
                return None
            arguments.add(int(match.group(1)))
            index += match.end()
            continue
        if char == "}":
            if text.startswith("}}", index):
                index += 2
                continue
            return None
        index += 1
    return arguments


def check_format(report, table, row, column, allowed, required=()):
    value = row[column] or ""
    arguments = format_arguments(value)
    if arguments is None:
        report.add(table, row, "%s %r is not a valid format text" % (column, value))
        return
    if not arguments <= set(allowed):
        report.add(table, row, "%s uses argument(s) %s; only %s are given" % (
            column, sorted(arguments - set(allowed)), sorted(allowed) or "none"))
    for argument in required:
        if argument not in arguments:
            report.add(table, row, "%s does not show argument {%d}" % (column, argument))


def check_floor(report, tables):
    rows = tables["floor"]
    factories = []
    for row in rows:
        if row["Factory"] not in factories:
            factories.append(row["Factory"])
    if factories != list(range(1, len(factories) + 1)):
        report.add("floor", None, "factory ids %s are not 1, 2, 3 ... in order of first appearance" % factories)
    for factory in factories:
        own = [row for row in rows if row["Factory"] == factory]
        ids = [row["FloorID"] for row in own]
        expected = list(range(FLOORS_PER_FACTORY * (factory - 1) + 1, FLOORS_PER_FACTORY * factory + 1))
        if ids != expected:
            report.add("floor", own[0], "factory %d has floors %s, not %s in order" % (factory, ids, expected))
    if rows and rows[0]["FloorID"] != 1:
        report.add("floor", rows[0], "the first row is not floor 1")
    for row in rows:
        if row["FactoryType"] != "IceCreamMachine":
            report.add("floor", row, "FactoryType must be IceCreamMachine")
        if row["ProductType"] != "IceCream":
            report.add("floor", row, "ProductType must be IceCream")
        if row["UnlockTime"] < 0:
            report.add("floor", row, "UnlockTime is negative")
        if row["GrindRate"] < 1:
            report.add("floor", row, "GrindRate below 1 makes upgrades free")
        if row["TipModel"] < 1:
            report.add("floor", row, "TipModel must name a holder Model_<n> with n >= 1")
    return factories


def check_product(report, tables):
    rows = tables["product"]
    levels = {row["Lv"]: row for row in rows}
    for level in range(1, MAX_FLOOR_LEVEL + 1):
        if level not in levels:
            report.add("product", None, "no row for level %d" % level)
    for row in rows:
        if not 1 <= row["Lv"] <= MAX_FLOOR_LEVEL:
            report.add("product", row, "level outside 1..25")
        if row["Speed"] <= 0:
            report.add("product", row, "Speed must be above 0")


def check_units(report, tables, floor_rows):
    rows = tables["units"]
    keys = [row["UnitsID"] for row in rows]
    if keys != list(range(len(rows))):
        report.add("units", None, "keys are not 0, 1, 2 ... without gaps")
    for row in rows:
        if row["Part"] == "":
            report.add("units", row, "empty suffix")
    parts = [row["Part"] for row in rows]
    if len(set(parts)) != len(parts):
        report.add("units", None, "two rows share a suffix")
    if floor_rows:
        exponent = largest_amount_exponent(floor_rows)
        needed = int(exponent // 3) + 1 + 1
        if len(rows) < needed:
            report.add("units", None, "%d rows; amounts up to 10^%d need %d (with the spare row)" % (
                len(rows), int(exponent), needed))


def largest_amount_exponent(floor_rows):
    """Orders of magnitude of the largest cost of the floor table after ten prestiges and all bonuses."""
    grind = {row["FloorID"]: row["GrindRate"] for row in floor_rows}
    largest = 0.0
    for floor_id, rate in grind.items():
        upgrade = 10.0 ** floor_id * 12.0 * rate * (MAX_FLOOR_LEVEL - 1)
        unlock = 10.0 ** (floor_id + 1) * 2.0 * (grind.get(floor_id - 1, 0) * 3.0 + 1.0) if floor_id > 1 else 0.0
        largest = max(largest, upgrade, unlock)
    return math.log10(largest) + MAX_PRESTIGE_ORDERS + BONUS_ORDERS_OF_MAGNITUDE


def check_world(report, tables, factories):
    rows = tables["world"]
    by_index = {row["Index"]: row for row in rows}
    first = by_index.get(FIRST_WORLD)
    if first is None:
        report.add("world", None, "no row with Index 100")
    else:
        if first["StartFactory"] != 1:
            report.add("world", first, "world 100 must start at factory 1")
        if factories and first["EndFactory"] != max(factories):
            report.add("world", first, "world 100 must end at the last factory %d" % max(factories))
    previous_end = 0
    for position, row in enumerate(rows):
        if row["Index"] != FIRST_WORLD + position:
            report.add("world", row, "Index must be %d (100, 101, ... in order)" % (FIRST_WORLD + position))
        if row["StartFactory"] > row["EndFactory"]:
            report.add("world", row, "StartFactory after EndFactory")
        if row["StartFactory"] != previous_end + 1:
            report.add("world", row, "factory ranges must follow each other (start %d)" % (previous_end + 1))
        previous_end = row["EndFactory"]
        if row["MapName"] == "":
            report.add("world", row, "empty world name")
    return by_index


def check_map(report, tables, factories):
    rows = tables["map"]
    by_index = {row["Index"]: row for row in rows}
    for factory in factories:
        if factory not in by_index:
            report.add("map", None, "no row for factory %d" % factory)
    for row in rows:
        if row["MapName"] == "":
            report.add("map", row, "empty factory template name")
        if row["FactoryType"] != "IceCreamMachine":
            report.add("map", row, "FactoryType must be IceCreamMachine")
    return by_index


def check_ceos(report, tables):
    skills = {row["Index"]: row for row in tables["ceoskill"]}
    totals = {}
    rows = tables["ceo"]
    for row in rows:
        pieces = (row["Skills"] or "").split(",")
        for piece in pieces:
            if not INT_PATTERN.match(piece.strip()):
                report.add("ceo", row, "Skills piece %r is not a whole number" % piece)
                continue
            skill = skills.get(int(piece))
            if skill is None:
                report.add("ceo", row, "Skills names skill %s, which has no row" % piece.strip())
                continue
            kind = skill["CEOSkillType"]
            totals[kind] = totals.get(kind, 0.0) + skill["Add"] * CEO_MAX_LEVEL
        if row["Probability"] < 1:
            report.add("ceo", row, "Probability below 1: once the others are hired nobody can be drawn")
        if row["Cost"] < 1:
            report.add("ceo", row, "Cost must be at least 1 diamond")
        if row["Icon"] == "":
            report.add("ceo", row, "empty icon")
        for column in ("Name", "Desc", "BuildingName"):
            check_format(report, "ceo", row, column, allowed=())
    if len(rows) < 10:
        report.add("ceo", None, "only %d CEOs (at least 10)" % len(rows))
    for kind, total in totals.items():
        if 1.0 + total <= 0.0:
            report.add("ceoskill", None, "%s sums to %.2f with every CEO at level 5; 1 + sum must stay above 0" % (kind, total))
    for kind in ENUMS["CEOSkillType"]:
        if kind not in totals:
            report.add("ceo", None, "no CEO carries a %s skill" % kind)
    for row in tables["ceoskill"]:
        check_format(report, "ceoskill", row, "Desc", allowed=(0,), required=(0,))


def check_boosts(report, tables):
    rows = tables["boost"]
    types, factors = {}, {}
    for row in rows:
        if row["BoostType"] in types:
            report.add("boost", row, "second row of %s (only the first sets the factor)" % row["BoostType"])
        types[row["BoostType"]] = row
        if row["Multiple"] in factors:
            report.add("boost", row, "factor %s is already used by another type" % row["Multiple"])
        factors[row["Multiple"]] = row
        if row["Time"] <= 0:
            report.add("boost", row, "Time must be above 0 seconds")
        if row["Multiple"] <= 1.0:
            report.add("boost", row, "Multiple must be above 1")
    for kind in ENUMS["BoostType"]:
        if kind not in types:
            report.add("boost", None, "no row for %s" % kind)
    return {row["Index"]: row for row in rows}


def check_shop(report, tables, boosts):
    kinds = set()
    for row in tables["shop"]:
        kinds.add(row["ItemType"])
        if row["UnLockType"] != "Diamond":
            report.add("shop", row, "UnLockType must be Diamond (other kinds are free or can never be bought)")
        if row["Param"] < 1:
            report.add("shop", row, "price below 1 diamond")
        if row["ItemType"] == "TimeWarp" and row["Value"] < 1:
            report.add("shop", row, "a time warp must pay at least 1 second of income")
        if row["ItemType"] == "Boost" and row["Value"] not in boosts:
            report.add("shop", row, "Value %d names no boost row" % row["Value"])
        check_format(report, "shop", row, "Desc", allowed=())
    for kind in ENUMS["ItemType"]:
        if kind not in kinds:
            report.add("shop", None, "no %s item" % kind)


def check_missions(report, tables, factories, floor_ids):
    rows = tables["mission"]
    kinds = set()
    previous = None
    for row in rows:
        kind = row["MissionType"]
        kinds.add(kind)
        if row["MissionId"] == 0:
            report.add("mission", row, "MissionId 0 means no mission")
        if kind not in ("UnlockFactory", "ReachFloor", "ReachFloorAny"):
            report.add("mission", row, "type %s reads a counter nothing writes" % kind)
        if kind == "ReachFloor":
            if row["FactorId"] not in factories:
                report.add("mission", row, "ReachFloor needs an existing factory id")
            if not 1 <= row["Condition"] <= FLOORS_PER_FACTORY:
                report.add("mission", row, "ReachFloor target must be a floor 1..10")
            check_format(report, "mission", row, "Desc", allowed=(0, 1), required=(1,))
        else:
            if row["FactorId"] != 0:
                report.add("mission", row, "FactorId must be 0 for %s" % kind)
            check_format(report, "mission", row, "Desc", allowed=(0,), required=(0,))
        if kind == "UnlockFactory" and not 1 <= row["Condition"] <= len(factories):
            report.add("mission", row, "cannot open %d factories" % row["Condition"])
        if kind == "ReachFloorAny" and row["Condition"] not in floor_ids:
            report.add("mission", row, "floor %d does not exist" % row["Condition"])
        if row["RewardValue"] < 1:
            report.add("mission", row, "reward below 1 diamond")
        if previous is not None and previous == kind:
            report.add("mission", row, "same type as the row before (it would be given as a random mission)")
        previous = kind
    for kind in ("UnlockFactory", "ReachFloor", "ReachFloorAny"):
        if kind not in kinds:
            report.add("mission", None, "no %s mission" % kind)


def check_spin(report, tables):
    rows = tables["spin"]
    if len(rows) != SPIN_SEGMENTS:
        report.add("spin", None, "%d rows; the wheel has %d segments" % (len(rows), SPIN_SEGMENTS))
    total = 0
    for row in rows:
        if row["RewardType"] not in ("Coin", "Diamond"):
            report.add("spin", row, "RewardType %s pays nothing" % row["RewardType"])
        if row["Probability"] < 0:
            report.add("spin", row, "negative weight")
        if row["Value"] < 1:
            report.add("spin", row, "Value below 1")
        total += max(0, row["Probability"])
    if total < 1:
        report.add("spin", None, "weights add up to less than 1")


def check_research(report, tables, worlds):
    rows = tables["upgrade"]
    kinds = {"Common": set(), "Epic": set()}
    totals = {}
    for row in rows:
        if row["UpgradeType"] == "Common":
            if row["WorldID"] not in worlds:
                report.add("upgrade", row, "Common research of world %d, which has no world row" % row["WorldID"])
            if row["WorldID"] == FIRST_WORLD:
                kinds["Common"].add(row["ProfitType"])
            if row["GrindRate"] <= 0:
                report.add("upgrade", row, "GrindRate must be above 0")
        elif row["UpgradeType"] == "Epic":
            kinds["Epic"].add(row["ProfitType"])
        if row["Max"] < 1:
            report.add("upgrade", row, "Max must be at least 1")
        if row["BaseCost"] < 1:
            report.add("upgrade", row, "BaseCost must be at least 1")
        if row["Icon"] == "":
            report.add("upgrade", row, "empty icon")
        if row["WorldID"] in (0, FIRST_WORLD) and row["ProfitType"] is not None:
            totals[row["ProfitType"]] = totals.get(row["ProfitType"], 0.0) + row["Profit"] * row["Max"]
        check_format(report, "upgrade", row, "Desc", allowed=(0,), required=(0,))
        check_format(report, "upgrade", row, "Name", allowed=())
    for kind in ENUMS["ProfitType"]:
        if kind not in kinds["Common"]:
            report.add("upgrade", None, "world 100 has no Common research of type %s" % kind)
    if not kinds["Epic"]:
        report.add("upgrade", None, "no Epic research")
    for world in range(FIRST_WORLD + 1, LISTED_WORLD_LIMIT + 1):
        if not any(row["WorldID"] == world and row["UpgradeType"] == "Common" for row in rows):
            report.add("upgrade", None, "no locked research for world %d" % world)
    if totals.get("ResearchCost", 0.0) >= 1.0:
        report.add("upgrade", None, "ResearchCost bonuses reach %.2f; they must stay below 1" % totals["ResearchCost"])
    if totals.get("GoldProduct", 0.0) >= 3.6:
        report.add("upgrade", None, "GoldProduct bonuses reach %.2f; they must stay below 3.6" % totals["GoldProduct"])


def check_achievements(report, tables, worlds, maps, product_ids):
    profit_by_world = {}
    counted = set()
    for row in tables["achievement"]:
        world = worlds.get(row["WorldID"])
        if world is None:
            report.add("achievement", row, "world %d has no world row" % row["WorldID"])
        elif world["StartFactory"] not in maps:
            report.add("achievement", row, "world %d starts at factory %d, which has no map row (reward text)" % (
                row["WorldID"], world["StartFactory"]))
        if row["ProductID"] != 0 and row["ProductID"] not in product_ids:
            report.add("achievement", row, "ProductID %d is made on no floor" % row["ProductID"])
        condition = math.trunc(float32(float32(row["Condition"]) * float32(row["Difficulty"])))
        if condition < 1:
            report.add("achievement", row, "Condition x Difficulty truncates to %d; it must be at least 1" % condition)
        else:
            written = math.trunc(Decimal(row.cells_text("Condition")) * Decimal(row.cells_text("Difficulty")))
            if condition != written:
                report.add("achievement", row, "Condition x Difficulty shows %d in single precision, not %d" % (
                    condition, written))
        if row["Profit"] <= 0:
            report.add("achievement", row, "Profit must be above 0")
        profit_by_world[row["WorldID"]] = profit_by_world.get(row["WorldID"], 0.0) + row["Profit"]
        counted.add(row["ProductID"])
        check_format(report, "achievement", row, "Desc", allowed=(0,), required=(0,))
    for world, total in profit_by_world.items():
        if total <= 1.0:
            report.add("achievement", None, "world %d collects only %.2f profit; above 1 is needed to matter" % (world, total))
    for product_id in product_ids:
        if product_id not in counted:
            report.add("achievement", None, "no achievement for product %d" % product_id)


def check_tips(report, tables):
    gifts = [row["TipGiftType"] for row in tables["tipgift"]]
    for kind in ("Cash", "GoldProduct"):
        if kind not in gifts:
            report.add("tipgift", None, "no %s gift" % kind)
    for row in tables["tipgift"]:
        if row["TipGiftType"] == "None":
            report.add("tipgift", row, "a None gift replaces half of the cash gifts with a 0.3 gift")
        check_format(report, "tipgift", row, "Desc", allowed=())
    offered = 0
    for row in tables["tipguide"]:
        if row["Time"] <= 0:
            report.add("tipguide", row, "Time must be above 0 seconds or the guide is never offered")
        if row["TipGuideType"] == "Farm":
            report.add("tipguide", row, "Farm guides are never loaded")
        else:
            offered += 1
        if row["IconStr"] == "":
            report.add("tipguide", row, "empty icon")
        check_format(report, "tipguide", row, "Desc", allowed=())
    if offered < 2:
        report.add("tipguide", None, "fewer than two guides: a single guide is offered once only")
    for row in tables["tipnews"]:
        check_format(report, "tipnews", row, "Title", allowed=())
        check_format(report, "tipnews", row, "Desc", allowed=())


def check_language(report, tables):
    rows = tables.get("language", [])
    chinese = {}
    for row in rows:
        key, cn = row["Key"], row["CN"]
        if cn == "":
            report.add("language", row, "empty Chinese text")
        key_arguments, cn_arguments = format_arguments(key), format_arguments(cn)
        if key_arguments is None or cn_arguments is None:
            report.add("language", row, "not a valid format text")
        elif key_arguments != cn_arguments:
            report.add("language", row, "Chinese text shows arguments %s, the key %s" % (
                sorted(cn_arguments), sorted(key_arguments)))
        chinese[key] = cn
    for table, columns in PLAYER_TEXTS.items():
        for row in tables.get(table, []):
            for column in columns:
                value = row[column]
                if value and value not in chinese:
                    report.add(table, row, "%s %r has no Chinese text in the language table" % (column, value))


def check_directory(directory, start_up_tables):
    """Every problem of the tables in directory, as text lines (empty when all is well)."""
    report = Report()
    tables = {}
    for name in list(start_up_tables) + ["language"]:
        path = os.path.join(directory, name + ".tsv")
        if not os.path.exists(path):
            report.add(name, None, "file %s is missing" % path)
            tables[name] = []
            continue
        with open(path, "rb") as handle:
            _, rows = parse_table(name, handle.read(), report)
        tables[name] = rows
    factories = check_floor(report, tables)
    floor_ids = {row["FloorID"] for row in tables["floor"]}
    product_ids = {row["ProductID"] for row in tables["floor"]}
    check_product(report, tables)
    check_units(report, tables, tables["floor"])
    worlds = check_world(report, tables, factories)
    maps = check_map(report, tables, factories)
    check_ceos(report, tables)
    boosts = check_boosts(report, tables)
    check_shop(report, tables, boosts)
    check_missions(report, tables, factories, floor_ids)
    check_spin(report, tables)
    check_research(report, tables, worlds)
    check_achievements(report, tables, worlds, maps, product_ids)
    check_tips(report, tables)
    check_language(report, tables)
    return report.problems
