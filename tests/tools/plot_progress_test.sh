#!/bin/sh
# The progress plot draws its PNG and SVG from a tiny file of rows; skipped where matplotlib is missing.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
# The plot runs on Debian's own Python, the one python3-matplotlib installs into.
if ! /usr/bin/python3 -c 'import matplotlib' 2>/dev/null; then
  echo "skipped: python3-matplotlib is missing (scripts/deps installs it)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/greedy.csv" <<'ROWS'
time_s,cash,diamonds,income_per_s,floors_open,factories_open,prestiges,research_levels,ceos,ads_watched,longest_wait_s,milestones
0,0,0,0,1,1,0,0,0,0,0,
60,120,5,10,2,1,0,0,0,0,12,first upgrade@4;floor 2@50
120,3.5E+03,5,62.5,3,1,0,1,1,0,75,floor 3@110
ROWS
sed 's/,first upgrade@4;floor 2@50$/,/' "$work/greedy.csv" > "$work/ads-never.csv"
"$root/tools/plot_progress.py" --out "$work/plot/progress" --table "$work/plot/milestones.md" "$work/greedy.csv" "$work/ads-never.csv"
for f in progress.png progress.svg; do
  test -s "$work/plot/$f" || { echo "no $f written"; exit 1; }
done
grep -q '<svg' "$work/plot/progress.svg"
grep -q '^| floor 2 | 0:50 | — |$' "$work/plot/milestones.md" || { cat "$work/plot/milestones.md"; exit 1; }
grep -q '^| longest wait between purchases, first 6 h | 1:15 | 1:15 |$' "$work/plot/milestones.md" ||
  { cat "$work/plot/milestones.md"; exit 1; }
# A run with the --resources columns draws their panels too.
cat > "$work/soak.csv" <<'ROWS'
time_s,cash,diamonds,income_per_s,floors_open,factories_open,prestiges,research_levels,ceos,ads_watched,milestones,peak_rss_bytes,scene_objects,pooled_objects
0,0,0,0,1,1,0,0,0,0,,104857600,900,3
3600,120,5,10,2,1,0,0,0,0,first upgrade@4,115343360,950,12
ROWS
"$root/tools/plot_progress.py" --out "$work/plot/soak" "$work/soak.csv"
grep -q 'peak RSS (MiB)' "$work/plot/soak.svg" || { echo "no resource panels drawn"; exit 1; }
