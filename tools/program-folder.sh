#!/usr/bin/env bash
# Prints the user's own program folder, where tools/install-clock.sh installs the clock:
# $OZR_INSTALL_DIR, by default ${XDG_DATA_HOME:-~/.local/share}/ozr-ruriv (a relative
# XDG_DATA_HOME counts as unset).
set -euo pipefail
data_home=${XDG_DATA_HOME:-}
[ "${data_home#/}" != "$data_home" ] || data_home=$HOME/.local/share
echo "${OZR_INSTALL_DIR:-$data_home/ozr-ruriv}"
