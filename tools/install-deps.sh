#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, only those, so a second run costs nothing:
#   tools/install-deps.sh          what building and running the clock needs (tools/clock-packages.txt)
#   tools/install-deps.sh tests    that, and what only the tests, benchmarks and fuzzers need
#                                  (tools/test-packages.txt), the locales the tests read, and the
#                                  tests' own chronyd, unpacked from its package into a cache folder
# It installs nothing that replaces or removes an installed package, and it never starts, stops,
# enables or disables a service: the machine's time service stays as it is.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
lists=("$here/tools/clock-packages.txt")
case ${1:-clock} in
  clock) ;;
  tests) lists+=("$here/tools/test-packages.txt") ;;
  *) echo "install-deps.sh: unknown list \"$1\" (clock or tests)" >&2; exit 2 ;;
esac
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in $(sed -e 's/#.*//' "${lists[@]}"); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends --no-remove "${missing[@]}"
fi
[ "${1:-clock}" = tests ] || exit 0

# The tests of month and weekday names read them in the C locale, in Dutch (UTF-8) and in French
# (Latin-1, to check that names come in UTF-8 whatever the locale's character set).
test_locales=("nl_NL.UTF-8 UTF-8" "fr_FR ISO-8859-1")
if ! locale -a 2>/dev/null | grep -qix 'nl_NL.utf8' || ! locale -a 2>/dev/null | grep -qx 'fr_FR'; then
  echo "Generating the locales the tests use"
  for entry in "${test_locales[@]}"; do
    grep -qx "$entry" /etc/locale.gen || echo "$entry" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi

# The peer tests' time server: chronyd from Debian's package, unpacked (not installed) into the
# tests' cache folder, where tests/CMakeLists.txt looks for it. The tests start it on loopback with
# a configuration of their own that never sets the clock.
chrony_folder="${XDG_CACHE_HOME:-$HOME/.cache}/ozr-ruriv/chrony"
chronyd="$chrony_folder/usr/sbin/chronyd"
if [ ! -x "$chronyd" ]; then
  echo "Unpacking chronyd for the tests into $chrony_folder"
  download=$(mktemp -d)
  trap 'rm -rf "$download"' EXIT
  # As root, apt hands a download to its own user, who may not write here.
  as_root=()
  [ "$(id -u)" -ne 0 ] || as_root=(-o APT::Sandbox::User=root)
  if ! (cd "$download" && apt-get download -qq "${as_root[@]}" chrony 2>/dev/null); then
    "${sudo_cmd[@]}" apt-get update -qq
    (cd "$download" && apt-get download -qq "${as_root[@]}" chrony)
  fi
  dpkg-deb -x "$download"/chrony_*.deb "$download/unpacked"
  mkdir -p "$(dirname "$chrony_folder")"
  rm -rf "$chrony_folder"
  mv "$download/unpacked" "$chrony_folder"
fi
if ldd "$chronyd" | grep 'not found' >&2; then
  echo "install-deps.sh: chronyd in $chrony_folder lacks the shared libraries above (tools/test-packages.txt names them)" >&2
  exit 1
fi
