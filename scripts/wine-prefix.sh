#!/usr/bin/env bash
# Makes a wine prefix for running the Windows builds' tests in the folder given (which must not
# exist yet, or be empty): set up once with wineboot, and the window font mapped to DejaVu Sans.
# Wine 8's multi-line EDIT control crashes, or draws nothing, when its text holds a Latin letter
# followed by a Cyrillic one (the report's "Cеверная" begins with a Latin C) in "MS Sans Serif",
# and not in DejaVu Sans; the program itself keeps the designed font, which real Windows draws.
# Its windows are left to wine rather than to a window manager ("Managed"="N"): wine draws their
# frames itself, as Windows does, and hiding or closing one does not wait the two seconds wine
# gives a window manager (of which a bare virtual display has none) to withdraw it.
#
# Usage: scripts/wine-prefix.sh PREFIX [DECIMAL-MARK]
#   DECIMAL-MARK, when given, becomes the user's decimal symbol (the regional settings' override).
set -euo pipefail
prefix=$1
mark=${2:-}
export WINEPREFIX=$prefix
# shellcheck source=scripts/wine-environment.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine-environment.sh"
mkdir -p "$prefix"
# A first start of wine sets the prefix up; one that fails is tried once more from scratch.
if ! wineboot -i >/dev/null 2>&1; then
  echo "wineboot failed; setting the prefix up once more" >&2
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix" && mkdir "$prefix"
  wineboot -i >/dev/null
fi
wineserver -w
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Sans Serif' /d 'DejaVu Sans' /f \
  >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
if [ -n "$mark" ]; then
  wine reg add 'HKCU\Control Panel\International' /v sDecimal /d "$mark" /f >/dev/null 2>&1
fi
wineserver -w
