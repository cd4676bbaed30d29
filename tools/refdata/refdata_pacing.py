"""A greedy player that plays world 100 from a fresh save, to see the pacing the tables give.

The player always plays the newest open factory (only the factory on screen sells),
collects every treasure chest and cash gift, and spends cash by one rule: buy whatever
brings the next floor's unlock soonest (an upgrade that pays for itself before the
unlock would have been affordable anyway), unlock the next floor the moment it can.
It does not hire CEOs, buy Epic research, use boosts, prestige, or earn offline.
The "ads" player also keeps the speed boost running and skips every build timer with
an advertisement."""

import math

CHEST_REWARD_SECONDS = 19.5 * 3.0     # income x (10..29 on average) x 3
CASH_GIFT_REWARD_SECONDS = 19.5 * 0.3 * 0.5  # the same with 0.3, offered every other cycle on average
FIRST_CASH_GIFT = 130.0
SPEED_BOOST = 3.0
INCOME_RESEARCH = ("ProductPrice", "Revenue")
SIDE_RESEARCH_SHARE = 0.01            # other research is bought when it costs 1 % of the cash


class Player:
    def __init__(self, data, watches_ads):
        self.data = data
        self.watches_ads = watches_ads
        self.floor_count = data.FLOOR_COUNT
        self.levels = [0] * (self.floor_count + 1)
        self.speeds = {level: data.product_speed(level) for level in range(1, data.MAX_FLOOR_LEVEL + 1)}
        self.cash = 0.0
        self.time = 0.0
        self.next_floor = 1
        self.build_done_at = None
        self.research = {row[0]: 0 for row in data.RESEARCH if row[1] == data.FIRST_WORLD and row[2] == "Common"}
        self.research_rows = {row[0]: row for row in data.RESEARCH if row[0] in self.research}
        self.achievements = data.achievement_rows()
        self.collected = set()
        self.achievement_profit = 0.0
        self.made = {}
        self.next_chest = data.GOLD_CHEST_BASE_SECONDS
        self.next_gift = FIRST_CASH_GIFT
        self.floor_open_times = {}
        self.largest_amount = 0.0
        self.speed_factor = SPEED_BOOST if watches_ads else 1.0
        self.bonus_cache = {}

    # -- numbers -----------------------------------------------------------
    def bonus(self, kind):
        cached = self.bonus_cache.get(kind)
        if cached is None:
            cached = sum(self.research_rows[index][6] * level for index, level in self.research.items()
                         if self.research_rows[index][7] == kind)
            self.bonus_cache[kind] = cached
        return cached

    def achievement_multiplier(self):
        return max(1.0, self.achievement_profit)

    def floor_income(self, floor_id, level):
        if level < 1:
            return 0.0
        revenue = 1.0 + self.bonus("Revenue") if self.data.position_of(floor_id) <= 3 else 1.0
        gain = self.data.floor_gain(floor_id, level) * (1.0 + self.bonus("ProductPrice")) * revenue \
            * self.achievement_multiplier()
        return gain * self.speeds[level] / 2.0 * self.speed_factor

    def factory_floors(self, factory):
        first = (factory - 1) * self.data.FLOORS_PER_FACTORY + 1
        return range(first, first + self.data.FLOORS_PER_FACTORY)

    def screen_factory(self):
        return self.data.factory_of(max(1, self.next_floor - 1))  # floors open one after another

    def screen_income(self):
        return sum(self.floor_income(floor_id, self.levels[floor_id])
                   for floor_id in self.factory_floors(self.screen_factory()))

    def total_income(self):
        return sum(self.floor_income(floor_id, self.levels[floor_id]) for floor_id in range(1, self.floor_count + 1))

    def research_price(self, index):
        row = self.research_rows[index]
        return self.data.research_cost(row[5], row[9], self.research[index], 1, self.bonus("ResearchCost"))

    # -- choices -----------------------------------------------------------
    def unlock_price(self):
        if self.next_floor > self.floor_count:
            return None
        return self.data.floor_unlock_cost(self.next_floor)

    def candidates(self):
        """(price, extra income, action) of every purchase but the unlock."""
        options = []
        for floor_id in self.factory_floors(self.screen_factory()):
            level = self.levels[floor_id]
            if 1 <= level < self.data.MAX_FLOOR_LEVEL:
                price = self.data.floor_upgrade_cost(floor_id, level)
                extra = self.floor_income(floor_id, level + 1) - self.floor_income(floor_id, level)
                options.append((price, extra, ("floor", floor_id)))
        base = self.screen_income()
        for index, row in self.research_rows.items():
            if self.research[index] >= row[8]:
                continue
            price = self.research_price(index)
            extra = 0.0
            if row[7] in INCOME_RESEARCH:
                self.research[index] += 1
                self.bonus_cache.clear()
                extra = self.screen_income() - base
                self.research[index] -= 1
                self.bonus_cache.clear()
            options.append((price, extra, ("research", index)))
        return options

    def buy(self, price, action):
        self.cash -= price
        kind, index = action
        if kind == "floor":
            self.levels[index] += 1
        else:
            self.research[index] += 1
            self.bonus_cache.clear()

    def open_next_floor(self):
        self.levels[self.next_floor] = 1
        self.floor_open_times[self.next_floor] = self.time
        self.next_floor += 1
        self.build_done_at = None

    def try_unlock(self):
        price = self.unlock_price()
        if price is None or self.cash < price:
            return False
        if self.build_done_at is None:
            self.cash -= price
            minutes = self.data.build_minutes(self.next_floor)
            if minutes <= 0:
                self.open_next_floor()
            elif self.watches_ads and self.data.position_of(self.next_floor) == 1:
                self.open_next_floor()   # an advertisement skip opens a first floor without the second charge
            elif self.watches_ads:
                self.build_done_at = self.time  # skipped: completed at once, paid again below
            else:
                self.build_done_at = self.time + minutes * 60.0
            return True
        if self.time >= self.build_done_at:
            self.cash -= price
            self.open_next_floor()
            return True
        return False

    def spend(self):
        while True:
            if self.try_unlock():
                continue
            income = self.screen_income()
            target = self.unlock_price()
            build_left = 0.0 if self.build_done_at is None else max(0.0, self.build_done_at - self.time)
            best = None
            for price, extra, action in self.candidates():
                if price > self.cash:
                    continue
                if extra <= 0.0:
                    if price <= SIDE_RESEARCH_SHARE * self.cash:
                        best = (float("inf"), price, action)
                        break
                    continue
                if target is not None:
                    wait_without = max(build_left, max(0.0, target - self.cash) / income)
                    wait_with = max(build_left, max(0.0, target - self.cash + price) / (income + extra))
                    if wait_with > wait_without:
                        continue
                value = extra / price
                if best is None or value > best[0]:
                    best = (value, price, action)
            if best is None:
                return
            self.buy(best[1], best[2])

    # -- time --------------------------------------------------------------
    def step_length(self, income):
        goals = [option[0] for option in self.candidates() if option[0] > self.cash]
        price = self.unlock_price()
        if price is not None and price > self.cash:
            goals.append(price)
        wait = 30.0
        if goals and income > 0.0:
            wait = (min(goals) - self.cash) / income
        if self.build_done_at is not None and self.build_done_at > self.time:
            wait = min(wait, self.build_done_at - self.time)
        wait = min(wait, self.next_chest - self.time, self.next_gift - self.time)
        return min(30.0, max(0.5, wait))

    def advance(self, seconds):
        self.cash += self.screen_income() * seconds
        for floor_id in range(1, self.floor_count + 1):
            level = self.levels[floor_id]
            if level > 0:
                product = self.data.position_of(floor_id)
                self.made[product] = self.made.get(product, 0.0) + self.speeds[level] / 2.0 * self.speed_factor * seconds
        self.time += seconds
        if self.time >= self.next_chest:
            self.cash += self.total_income() * CHEST_REWARD_SECONDS
            self.next_chest = self.time + self.data.GOLD_CHEST_BASE_SECONDS - 50.0 * self.bonus("GoldProduct")
        if self.time >= self.next_gift:
            self.cash += self.total_income() * CASH_GIFT_REWARD_SECONDS
            self.next_gift = self.time + self.data.CASH_GIFT_SECONDS
        self.collect_achievements()
        self.largest_amount = max(self.largest_amount, self.cash)

    def collect_achievements(self):
        everything = sum(self.made.values())
        for row in self.achievements:
            if row["Index"] in self.collected:
                continue
            count = everything if row["ProductID"] == 0 else self.made.get(row["ProductID"], 0.0)
            if count >= math.trunc(row["Condition"] * row["Difficulty"]):
                self.collected.add(row["Index"])
                self.achievement_profit += row["Profit"]

    def all_done(self):
        return self.next_floor > self.floor_count and all(
            self.levels[floor_id] >= self.data.MAX_FLOOR_LEVEL for floor_id in self.factory_floors(self.screen_factory()))

    def play(self, hour_limit=400.0):
        while not self.all_done() and self.time < hour_limit * 3600.0:
            self.spend()
            self.advance(self.step_length(self.screen_income()))
        return self


def simulate(data):
    return {"plain": Player(data, False).play(), "ads": Player(data, True).play(), "data": data}


def clock(seconds):
    if seconds is None:
        return "-"
    minutes = int(round(seconds / 60.0))
    if minutes < 60:
        return "%d min" % minutes
    return "%d h %02d" % (minutes // 60, minutes % 60)


def pacing_markdown(result):
    data, plain, ads = result["data"], result["plain"], result["ads"]
    lines = ["", "| Floor | Factory | Grind | Build (min) | Unlock cost | Planned gap | Opens (no ads) | Gap | Opens (ads) |",
             "|---:|---:|---:|---:|---:|---:|---:|---:|---:|"]
    previous = 0.0
    for floor_id in range(1, data.FLOOR_COUNT + 1):
        opened = plain.floor_open_times.get(floor_id)
        gap = None if opened is None else opened - previous
        if opened is not None:
            previous = opened
        planned = data.planned_gap_seconds(floor_id) if floor_id > 1 else None
        lines.append("| %d | %d | %d | %d | %.3g | %s | %s | %s | %s |" % (
            floor_id, data.factory_of(floor_id), data.grind_rate(floor_id), data.build_minutes(floor_id),
            data.floor_unlock_cost(floor_id), clock(planned), clock(opened), clock(gap),
            clock(ads.floor_open_times.get(floor_id))))
    lines.append("")
    lines.append("Factory opened (first floor) without / with ads: " + ", ".join(
        "%d: %s / %s" % (factory, clock(plain.floor_open_times.get((factory - 1) * 10 + 1)),
                         clock(ads.floor_open_times.get((factory - 1) * 10 + 1)))
        for factory in range(1, data.FACTORY_COUNT + 1)) + ".")
    lines.append("")
    lines.append("Last factory finished (its ten floors at level 25): %s without ads, %s with ads. Largest cash held: 10^%d. "
                 "Achievement bonus at the end: x%.1f. Research levels bought (no ads): %s." % (
                     clock(plain.time), clock(ads.time), int(math.log10(max(plain.largest_amount, ads.largest_amount, 1.0))),
                     plain.achievement_multiplier(),
                     ", ".join("%s %d" % (plain.research_rows[index][3], level) for index, level in plain.research.items())))
    lines.append("")
    return "\n".join(lines)
