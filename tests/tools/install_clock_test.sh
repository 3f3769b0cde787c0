#!/usr/bin/env bash
# tools/install-clock.sh into a home of its own, twice. The first install from the build tree
# starts; the clock writes its settings, the user makes an alarm list and adds a time server to
# a server list. A newer build ships a changed executable, server list and language file, drops a
# sound and adds a picture. The second install keeps what the user and the clock made and brings
# every other shipped file up to date.
#   install_clock_test.sh BUILD_TREE
set -uo pipefail
install=$(cd "$(dirname "$0")/../.." && pwd)/tools/install-clock.sh
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
unset XDG_DATA_HOME OZR_INSTALL_DIR
folder=$HOME/.local/share/ozr-ruriv
failures=0
check() {
  local what=$1
  shift
  "$@" >/dev/null 2>&1 || { echo "FAIL: $what"; failures=$((failures + 1)); }
}

"$install" "$build" >/dev/null || { echo "FAIL: the first install"; exit 1; }
check "the installed clock runs from its folder" env OZR_PRESENTER=headless OZR_CLOCK=virtual:2026-03-01T12:00:00 \
  OZR_RUN_FOR=2 "$folder/OZRClock"
check "the clock wrote its settings" test -f "$folder/Settings.ozrini"
printf '[Dralo Software Development Ruriv - Alarm Playlist File]\n\n[Collection: MyAlarms.ozrini]\n1=Alarm\n' \
  >>"$folder/Alarms/MyAlarms.ozrini"
printf '9=https://alarms.example/mine/\n' >>"$folder/System/OZR Ruriv Anywhere Servers.ozrini"
cp -r "$folder" "$work/before"

cmake --install "$build" --prefix "$work/new" >/dev/null
printf 'newer' >>"$work/new/OZRClock"
printf '; a newer list\n' >>"$work/new/System/OZR Ruriv Anywhere Servers.ozrini"
printf '; a newer text\n' >>"$work/new/System/Lang/000English.ozrini"
rm "$work/new/Alarms/Sounds/Test Sound.mp3"
cp "$work/new/GUI/Misc/Splash.jpg" "$work/new/GUI/Misc/Newly shipped.jpg"
output=$("$install" "$work/new")

for kept in Settings.ozrini Alarms/MyAlarms.ozrini "System/OZR Ruriv Anywhere Servers.ozrini"; do
  check "$kept is kept as it was" cmp "$folder/$kept" "$work/before/$kept"
done
check "the newly shipped server list is beside the user's" \
  cmp "$folder/System/OZR Ruriv Anywhere Servers.ozrini.shipped" "$work/new/System/OZR Ruriv Anywhere Servers.ozrini"
check "the install says where the newly shipped server list is" grep -q 'Anywhere Servers.ozrini.shipped' <<<"$output"
for updated in OZRClock System/Lang/000English.ozrini "GUI/Misc/Newly shipped.jpg"; do
  check "$updated is updated" cmp "$folder/$updated" "$work/new/$updated"
done
check "a sound no longer shipped is removed" test ! -e "$folder/Alarms/Sounds/Test Sound.mp3"

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
