#!/usr/bin/env bash
# The .deb of a build folder, installed and played: CPack makes it, the package's files and dependencies are
# checked, dpkg unpacks it into an empty root, and the program in it starts on its own assets (found beside
# its bin/ folder) and plays headless on a fresh data folder. The libraries come from this machine: it has no
# clean Debian 12 root to install into offline (debootstrap needs a mirror).
#   tests/package/package-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps apt-get; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing, so no .deb can be made and checked here"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/scoopworks_*.deb)
[[ -f ${debs[0]} ]] || fail "cpack made no scoopworks_*.deb"
deb=${debs[0]}
echo "made ${deb##*/}"

# The files a desktop and a software centre look for, in their usual places.
dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/files"
id=org.scoopworks.Scoopworks
for file in /usr/bin/scoopworks /usr/share/scoopworks/refdata/ /usr/share/applications/$id.desktop \
            /usr/share/metainfo/$id.metainfo.xml /usr/share/icons/hicolor/scalable/apps/$id.svg \
            /usr/share/icons/hicolor/48x48/apps/$id.png /usr/share/icons/hicolor/256x256/apps/$id.png; do
  grep -qxF "$file" "$work/files" || fail "the package lacks $file"
done
grep -q '/README.md$' "$work/files" && fail "the package carries a README of the source tree"

# Its dependencies name the libraries the program links and what it opens at run time, and all of them are
# met on this machine (apt-get resolves them without installing anything).
depends=$(dpkg-deb --field "$deb" Depends)
for package in libsdl2-2.0-0 libsqlite3-0 libepoxy0 libgl1 fonts-dejavu-core; do
  [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
apt-get --simulate --no-install-recommends install "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get cannot resolve the dependencies"; }
if grep '^Inst ' "$work/apt.log" | grep -v '^Inst scoopworks '; then fail "dependencies missing on this machine"; fi

# The metainfo is valid AppStream where the validator is installed.
if command -v appstreamcli >/dev/null; then
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/metainfo/$id.metainfo.xml >"$work/$id.metainfo.xml"
  appstreamcli validate --no-net "$work/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "the metainfo is not valid AppStream"; }
fi

root=$work/root
dpkg-deb --extract "$deb" "$root"
program=$root/usr/bin/scoopworks
expected_commit=$(git -C "$source" rev-parse --short=12 HEAD 2>/dev/null || echo unknown)
version=$("$program" --version)
[[ $version =~ ^scoopworks\ [0-9]+\.[0-9]+\.[0-9]+\ \(commit\ $expected_commit(-dirty)?\)$ ]] ||
  fail "--version printed '$version', not the version and the commit $expected_commit (rebuild after committing)"
echo "$version"

# Started by name from the PATH in an unrelated folder, as a desktop starts it, it reads the packaged assets.
cd "$work"
export XDG_DATA_HOME=$work/data
check=$(PATH=$root/usr/bin:$PATH scoopworks --check-data)
[[ $check == *"under $root/usr/share/scoopworks" ]] || fail "the data check did not read the packaged assets: $check"
played=$(printf 'collect\nstatus\n' | PATH=$root/usr/bin:$PATH scoopworks --headless --realtime --console 2>"$work/err.log") ||
  { cat "$work/err.log"; fail "the installed game did not play"; }
[[ $played == *cash* ]] || { cat "$work/err.log"; fail "the installed game printed no status: $played"; }
grep -q 'First interactive frame' "$work/err.log" || fail "the installed game never reached its first interactive frame"
[[ -f $XDG_DATA_HOME/scoopworks/save.db ]] || fail "the save is not in the player's data folder"
echo "the installed game started headless on its packaged assets and saved in \$XDG_DATA_HOME/scoopworks"
