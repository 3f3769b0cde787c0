#!/usr/bin/env bash
# Builds the clock (the program, its library and its shipped files, not the tests), refreshes the
# user's own program folder from that build (tools/install-clock.sh, into the folder that
# tools/program-folder.sh names, where alarms, settings and changed server lists are kept) and
# starts the clock from there. Without a display it runs headless.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
folder=$("$here/tools/program-folder.sh")
# A clock that ran from the build's own folder, before the user had a folder of their own, keeps
# what it wrote there: that folder is carried over once, before a build can change it.
if [ ! -e "$folder" ] && [ -f "$here/build/program/Settings.ozrini" ]; then
  mkdir -p "$(dirname "$folder")"
  cp -a "$here/build/program" "$folder"
  echo "Your alarms and settings in build/program were copied to $folder"
fi
OZR_DEPS=clock "$here/tools/build.sh" OZRClock
"$here/tools/install-clock.sh" "$here/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${OZR_PRESENTER:-}" ]; then
  echo "No X display (DISPLAY is not set): running headless."
  export OZR_PRESENTER=headless
fi
exec "$folder/OZRClock" "$@"
