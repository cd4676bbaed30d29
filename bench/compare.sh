#!/usr/bin/env bash
# The game beside the bare SDL2 + OpenGL window (bench/bare_window.cpp), in one run, at 720x1280 on a
# virtual X display with Mesa's software renderer on two cores, as one table: start to the first interactive
# frame, peak memory after ten minutes of play, the p99 frame of the full factory with a window open, the
# processor used unfocused against focused, and the headless game's simulated seconds per wall second on one
# core; each with the bare window's figure where it has one and the goal.
#   bench/compare.sh [--quick] [--build DIR] [--game FILE]
#     --quick      one minute of play for the memory figure instead of ten, and three starts instead of five
#     --build DIR  the release build to measure (default build/release; `cmake --build --preset release`)
#     --game FILE  this game program in place of the build's (an older one, to compare before and after)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
args=("$@")
build=$root/build/release
game=
play_seconds=600
starts=5
while (($#)); do
  case $1 in
    --quick) play_seconds=60 starts=3 ;;
    --build) build=$(cd "$2" && pwd); shift ;;
    --game) game=$(realpath "$2"); shift ;;
    *) echo "usage: bench/compare.sh [--quick] [--build DIR] [--game FILE]" >&2; exit 2 ;;
  esac
  shift
done
game=${game:-$build/scoopworks}
bare=$build/bench/bare_window
focus=$build/bench/bench_focus
for program in "$game" "$bare" "$focus"; do
  [[ -x $program ]] || { echo "compare.sh: $program is missing: cmake --build --preset release" >&2; exit 1; }
done

# One display for every case: the script runs itself again under xvfb-run.
if [[ -z ${SCOOPWORKS_COMPARE_DISPLAY:-} ]]; then
  export SCOOPWORKS_COMPARE_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 720x1280x24" "$0" "${args[@]}"
fi
export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2
two_cores=(taskset -c 0,1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Milliseconds from the start of a command to the first line of its standard error that holds marker; the
# command runs to its end.
first_line_ms() {
  local marker=$1
  shift
  local start=$EPOCHREALTIME end
  end=$("$@" 2>&1 >/dev/null | {
    while IFS= read -r line; do
      if [[ $line == *"$marker"* ]]; then
        echo "$EPOCHREALTIME"
        cat >/dev/null
        break
      fi
    done
  })
  [[ -n $end ]] || { echo "compare.sh: '$*' never printed '$marker'" >&2; exit 1; }
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", (e - s) * 1000 }'
}

# The median of the start-up times of starts runs of a command.
median_start_ms() {
  local marker=$1
  shift
  for ((i = 0; i < starts; ++i)); do
    rm -rf "$work/data"
    first_line_ms "$marker" "$@"
    echo
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# The peak resident memory of a command in kB, written to the file named first.
peak_rss_kb() {
  local out=$1
  shift
  /usr/bin/time -f %M -o "$out" "$@" >/dev/null 2>&1
}

# The p99 frame time in ms of a --frame-stats line printed by a command.
p99_ms() {
  rm -rf "$work/data"
  "$@" 2>/dev/null | sed -n 's/.*p99 \([0-9.e+-]*\) ms.*/\1/p' | tail -n 1
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
holds() { awk -v v="$1" -v op="$2" -v g="$3" 'BEGIN { ok = op == "<=" ? v <= g : v >= g; print ok ? "yes" : "no" }'; }

game_window=("${two_cores[@]}" "$game" --window 720x1280 --data-dir "$work/data")

echo "measuring on $(glxinfo -B 2>/dev/null | sed -n 's/^OpenGL renderer string: //p'), cores 0-1" >&2
echo "start-up ($starts starts each)..." >&2
bare_start=$(median_start_ms "First frame drawn" "${two_cores[@]}" "$bare" --seconds 1)
game_start=$(median_start_ms "First interactive frame" "${game_window[@]}" --seconds 1)

# Memory does not depend on the processor's share, so the two long runs go side by side.
echo "peak memory over $play_seconds s of play..." >&2
rm -rf "$work/data"
peak_rss_kb "$work/bare.rss" "${two_cores[@]}" "$bare" --seconds "$play_seconds" &
peak_rss_kb "$work/game.rss" "${game_window[@]}" --seconds "$play_seconds" --script "$root/bench/compare-play.txt" &
wait
bare_rss=$(awk '{ printf "%.1f", $1 / 1024 }' "$work/bare.rss")
game_rss=$(awk '{ printf "%.1f", $1 / 1024 }' "$work/game.rss")

echo "frame times, 60 s of the full factory with a window open..." >&2
bare_p99=$(p99_ms "${two_cores[@]}" "$bare" --seconds 60)
# The full factory of the scene benchmarks (it ends with the new-floor window open), then more of it.
{ cat "$root/bench/full-factory.txt"; echo "wait 3600"; } >"$work/factory.txt"
game_p99=$(p99_ms "${game_window[@]}" --fps 1000 --frame-stats --seconds 60 --script "$work/factory.txt")

echo "processor unfocused against focused..." >&2
focus_ratio=$("${two_cores[@]}" "$focus" --benchmark_format=json 2>/dev/null |
  python3 -c 'import json, sys; print("%.3f" % json.load(sys.stdin)["benchmarks"][0]["ratio"])')

echo "an hour of the headless game on one core..." >&2
start=$EPOCHREALTIME
taskset -c 0 "$game" --headless --seconds 3600 >/dev/null 2>&1
speed=$(awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.0f", 3600 / (e - s) }')

row() { printf '| %s | %s | %s | %s | %s | %s |\n' "$@"; }
echo
row "measure" "game" "bare window" "ratio" "goal" "holds"
row "---" "---:" "---:" "---:" "---" "---"
r=$(ratio "$game_start" "$bare_start")
row "start to first interactive frame" "$game_start ms" "$bare_start ms" "$r" "<= 1.5x" "$(holds "$r" "<=" 1.5)"
r=$(ratio "$game_rss" "$bare_rss")
row "peak RSS after $play_seconds s of play" "$game_rss MB" "$bare_rss MB" "$r" "<= 1.3x" "$(holds "$r" "<=" 1.3)"
row "p99 frame, full factory, a window open" "$game_p99 ms" "$bare_p99 ms" "$(ratio "$game_p99" "$bare_p99")" \
    "<= 8.35 ms" "$(holds "$game_p99" "<=" 8.35)"
row "CPU unfocused / focused" "$focus_ratio" "-" "-" "<= 0.05" "$(holds "$focus_ratio" "<=" 0.05)"
row "headless simulated s per wall s, one core" "$speed" "-" "-" ">= 10000" "$(holds "$speed" ">=" 10000)"
