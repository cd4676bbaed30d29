#!/usr/bin/python3
"""Draws the progress of simulated runs (the CSV files of `scoopworks simulate`) as a PNG and an SVG.

One panel per measure, one line per run (named after its file), income per second on a log scale, and
the milestones marked on the income panel. Runs made with --resources get three more panels: the peak
RSS, the scene's objects and the idle pooled copies.

    tools/plot_progress.py --out docs/balance/progress --table docs/balance/milestones.md greedy.csv ads-never.csv

It runs on Debian's Python (/usr/bin/python3), the one python3-matplotlib installs into.
"""
import argparse
import csv
import pathlib
import sys

# The panels: column, title, log scale.
PANELS = [
    ("income_per_s", "income per second", True),
    ("cash", "cash", True),
    ("floors_open", "floors open", False),
    ("factories_open", "factories open", False),
    ("diamonds", "diamonds", False),
    ("research_levels", "research levels", False),
    ("prestiges", "prestiges", False),
    ("ceos", "CEOs hired", False),
]
# The panels of the --resources columns, drawn when every run has them: column, title, divisor.
RESOURCE_PANELS = [
    ("peak_rss_bytes", "peak RSS (MiB)", 1024 * 1024),
    ("scene_objects", "scene objects", 1),
    ("pooled_objects", "idle pooled copies", 1),
]
# Milestones worth a mark on the income panel: the big steps, not every floor.
MARKED = ("first upgrade", "floor 2", "factory", "prestige 1", "world")


def read_run(path):
    """The rows of one CSV as columns of numbers, and its milestones as (name, seconds)."""
    columns = {name: [] for name, _, _ in PANELS}
    columns["time_s"] = []
    columns["longest_wait_s"] = []
    milestones = []
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.DictReader(f)
        for name, _, _ in RESOURCE_PANELS:
            if name in (reader.fieldnames or []):
                columns[name] = []
        for row in reader:
            for name in columns:
                if row.get(name) is not None:
                    columns[name].append(float(row[name]))
            for entry in filter(None, row.get("milestones", "").split(";")):
                name, _, seconds = entry.rpartition("@")
                milestones.append((name, float(seconds)))
    return columns, milestones


def marked(name):
    return any(name == m or (name.startswith(m) and m in ("factory", "world")) for m in MARKED)


def plot(runs, out_stem):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    panels = [(column, title, log, 1) for column, title, log in PANELS]
    panels += [(column, title, False, divisor) for column, title, divisor in RESOURCE_PANELS
               if all(column in columns for columns, _ in runs.values())]
    rows = (len(panels) + 1) // 2
    fig, axes = plt.subplots(rows, 2, figsize=(13, 3.2 * rows), sharex=True)
    for (column, title, log, divisor), ax in zip(panels, axes.flat):
        for label, (columns, _) in runs.items():
            hours = [t / 3600.0 for t in columns["time_s"]]
            values = [v / divisor for v in columns[column]]
            if log:
                values = [v if v > 0 else float("nan") for v in values]
            ax.plot(hours, values, label=label, linewidth=1.2)
        if log:
            ax.set_yscale("log")
        ax.set_title(title)
        ax.grid(True, alpha=0.3)
    income = axes.flat[0]
    for index, (label, (_, milestones)) in enumerate(runs.items()):
        colour = income.lines[index].get_color()
        for name, seconds in milestones:
            if marked(name):
                income.axvline(seconds / 3600.0, color=colour, alpha=0.25, linewidth=0.8)
    income.legend(loc="lower right", fontsize="small")
    # An odd number of panels leaves the last cell empty: hide it, and give the panel above it the hours axis.
    for ax in axes.flat[len(panels):]:
        ax.set_visible(False)
    for column in range(2):
        last_panel = max(i for i in range(len(panels)) if i % 2 == column)
        lowest = axes[last_panel // 2][column]
        lowest.xaxis.set_tick_params(labelbottom=True)
        lowest.set_xlabel("simulated hours")
    fig.tight_layout()
    out_stem.parent.mkdir(parents=True, exist_ok=True)
    for suffix in (".png", ".svg"):
        fig.savefig(out_stem.with_suffix(suffix), dpi=90)
    plt.close(fig)


# The rows of the milestone table, in the order of the progression.
TABLE_ROWS = ["first upgrade", "floor 2", "floor 10", "factory 2", "factory 3", "factory 4", "factory 5",
              "factory 6", "floor 60", "prestige 1", "world 101"]


def clock(seconds):
    """A milestone time as the table shows it: 0:04, 12:30, 7 h 18."""
    seconds = int(round(seconds))
    if seconds < 3600:
        return f"{seconds // 60}:{seconds % 60:02d}"
    return f"{seconds // 3600} h {seconds % 3600 // 60:02d}"


# The wait measure: the longest play without a purchase within the first hours of a run.
WAIT_HOURS = 6


def longest_wait(columns):
    """The longest wait up to WAIT_HOURS (the last row there), or None for rows without the measure."""
    waits = columns.get("longest_wait_s")
    if not waits:
        return None
    within = [w for t, w in zip(columns["time_s"], waits) if t <= WAIT_HOURS * 3600]
    return within[-1] if within else None


def write_table(runs, path):
    names = list(runs)
    lines = ["| milestone | " + " | ".join(names) + " |", "|---|" + "---:|" * len(names)]
    for milestone in TABLE_ROWS:
        cells = []
        for name in names:
            times = [s for m, s in runs[name][1] if m == milestone]
            cells.append(clock(times[0]) if times else "—")
        lines.append(f"| {milestone} | " + " | ".join(cells) + " |")
    waits = [longest_wait(runs[name][0]) for name in names]
    lines.append(f"| longest wait between purchases, first {WAIT_HOURS} h | "
                 + " | ".join("—" if w is None else clock(w) for w in waits) + " |")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv", nargs="+", type=pathlib.Path, help="CSV files of simulated runs")
    parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path("progress"),
                        help="file name without suffix; .png and .svg are written (default: progress)")
    parser.add_argument("--table", type=pathlib.Path, help="also write the milestone times as a markdown table")
    args = parser.parse_args(argv)
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        print("plot_progress: python3-matplotlib is missing (scripts/deps installs it)", file=sys.stderr)
        return 1
    runs = {path.stem: read_run(path) for path in args.csv}
    plot(runs, args.out)
    if args.table:
        write_table(runs, args.table)
    print(f"wrote {args.out.with_suffix('.png')} and {args.out.with_suffix('.svg')}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
