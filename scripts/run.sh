#!/usr/bin/env bash
# Installs what is missing, builds kmscale and starts the desktop program as its users run it:
# under Russian regional settings, whose decimal mark is the comma the default texts are written
# with. A system without the locale ru_RU.UTF-8 (a fresh Debian has only C.UTF-8) gets it compiled
# into build/locale, for this program alone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
if ! locale -a | grep -qix 'ru_RU\.utf-\?8'; then
  locales=$PWD/build/locale
  if [ ! -f "$locales/ru_RU.UTF-8/LC_NUMERIC" ]; then
    mkdir -p "$locales"
    localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8"
  fi
  export LOCPATH=$locales
fi
exec env LC_ALL=ru_RU.UTF-8 build/ui/kmscale
