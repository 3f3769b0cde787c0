#!/usr/bin/env bash
# Installs or refreshes the user's own program folder from a build, without building or starting
# anything:
#   tools/install-clock.sh [FROM]
# FROM is a build tree (default build/, whose `cmake --install` lays out the shipped files) or a
# folder that holds the shipped files already laid out. The program folder is the one
# tools/program-folder.sh names: $OZR_INSTALL_DIR, by default ${XDG_DATA_HOME:-~/.local/share}/ozr-ruriv.
#
# What the user made is never touched: the settings, the taskbar's place, the debug log and every
# other file the clock writes are not shipped files at all. Of the shipped files, the executable
# and its libraries are always replaced. Every other shipped file that is still as it was shipped
# last time (its checksum in .shipped.sha256, the record of the last install) is brought up to
# date; one the user or the clock changed since (an alarm list, a server list, the chest) is kept
# as it is, and when this build ships a new version of it, that is put beside it as NAME.shipped.
# A file no longer shipped is removed when unchanged. Files are replaced by renaming, so a running
# clock keeps the copy it started with.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
from=${1:-$here/build}
folder=$("$here/tools/program-folder.sh")
record="$folder/.shipped.sha256"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shipped=$from
if [ -f "$from/cmake_install.cmake" ]; then
  shipped="$work/shipped"
  cmake --install "$from" --prefix "$shipped" >/dev/null
fi
[ -x "$shipped/OZRClock" ] || { echo "install-clock.sh: no program in $from (build it first: tools/build.sh OZRClock)" >&2; exit 1; }

# Checksums of the shipped files now and as shipped last time, by path in the program folder.
declare -A now last
while read -r sum path; do now[$path]=$sum; done < <(cd "$shipped" && find . -type f -printf '%P\0' | xargs -0r sha256sum)
if [ -f "$record" ]; then
  while read -r sum path; do last[$path]=$sum; done <"$record"
fi
sum_of() { sha256sum <"$1" | cut -d' ' -f1; }
always_replaced() { [ "$1" = OZRClock ] || [[ "$1" == System/*.so ]]; }
put() {  # copies a shipped file to the target, replacing it in one rename
  cp -p "$shipped/$1" "$2.installing"
  mv -f "$2.installing" "$2"
}

mkdir -p "$folder"
(cd "$shipped" && find . -mindepth 1 -type d -printf '%P\0') | (cd "$folder" && xargs -0r mkdir -p)
kept=()
for path in "${!now[@]}"; do
  target="$folder/$path"
  if [ ! -e "$target" ]; then
    put "$path" "$target"
    continue
  fi
  current=$(sum_of "$target")
  if [ "$current" = "${now[$path]}" ]; then
    continue
  elif [ "$current" = "${last[$path]:-}" ] || always_replaced "$path"; then
    put "$path" "$target"  # as shipped last time: the user did not change it
  elif [ "${now[$path]}" != "${last[$path]:-}" ]; then
    put "$path" "$target.shipped"  # changed by the user, and something new is shipped
    kept+=("$path")
  fi
done
for path in "${!last[@]}"; do
  target="$folder/$path"
  if [ -z "${now[$path]:-}" ] && [ -f "$target" ] && [ "$(sum_of "$target")" = "${last[$path]}" ]; then
    rm -f "$target"
  fi
done

for path in "${!now[@]}"; do printf '%s  %s\n' "${now[$path]}" "$path"; done | sort -k2 >"$record.installing"
mv -f "$record.installing" "$record"
echo "The clock is installed in $folder"
for path in "${kept[@]}"; do
  echo "  kept your $path; the version shipped now is beside it as $path.shipped"
done
