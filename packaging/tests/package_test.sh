#!/usr/bin/env bash
# Installs a build folder into a DESTDIR and makes its Debian package, then checks both with the
# tools a Linux desktop and Debian judge them by: the installed files, the desktop entry, the
# AppStream metadata, the manual pages, the version, the package's fields and contents, lintian.
#
# Usage: package_test.sh BUILD_FOLDER INSTALLED_FILES_LIST VERSION [LIBRARY...]
# (LIBRARY: a package the build links besides the system's and Qt's, such as GeographicLib's.)
set -euo pipefail
build=$1
expected_files=$2
version=$3
shift 3
optional_libraries=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
files_under() { (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | sort); }

echo "== cmake --install into a DESTDIR"
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
files_under "$root" >"$work/installed"
diff -u "$expected_files" "$work/installed" || fail "the installed files are not those listed"

echo "== desktop entry"
desktop=$root/usr/share/applications/kmscale.desktop
validation=$(desktop-file-validate "$desktop" 2>&1) || true
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
# What the menu starts and shows must be installed.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
# KMSCALE_ICON_SIZES: the sizes the build renders the icon at (packaging/icon_sizes.cmake).
for size in ${KMSCALE_ICON_SIZES:?}; do
  [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png" ] ||
    fail "Icon=$icon_name has no ${size}x${size} picture"
done

echo "== AppStream metadata"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "appstreamcli validate"
# The metadata with the desktop entry and icon it names, as a software centre reads the tree.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

echo "== manual pages"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings -l $(basename "$page"): $warnings"
  # Every letter as --help prints it, none lost to "?" on the way.
  if LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -n '??'; then
    fail "$(basename "$page") shows letters as ??"
  fi
done
LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man1/kmscale-cli.1.gz" 2>/dev/null |
  grep -q 'Bulletin Géodésique' || fail "kmscale-cli.1 does not show \"Bulletin Géodésique\""
# With no locale set man writes ASCII: no glyph shown by its name ("<degree>"), no letter lost
# from a name ("Kruger").
for page in "$root"/usr/share/man/man1/*.1.gz; do
  ascii=$(env -u LANG -u LANGUAGE LC_ALL=C MANWIDTH=80 man -l "$page" 2>/dev/null)
  if grep -n '<[a-z-]*>\|Kruger' <<<"$ascii"; then
    fail "$(basename "$page") is not readable in the C locale"
  fi
done
# Every option --help lists has its entry in the English and the Russian page, each name of it.
cli=$root/usr/bin/kmscale-cli
"$cli" --help | sed -n 's/^  \(-[^ ]*\).*/\1/p' | tr , '\n' | sort >"$work/help-options"
[ -s "$work/help-options" ] || fail "no option found in kmscale-cli --help"
page_options() {  # the page, the heading of its section of options
  LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$1" 2>/dev/null | sed -n "/^$2\$/,/^[^ ]/p" |
    sed -n 's/^       \(-[^ ,]*\(, *-[^ ,]*\)*\).*/\1/p' | sed 's/, */,/g' | tr , '\n' | sort
}
for page in man1/kmscale-cli.1.gz:OPTIONS ru/man1/kmscale-cli.1.gz:ПАРАМЕТРЫ; do
  page_options "$root/usr/share/man/${page%%:*}" "${page#*:}" >"$work/page-options"
  diff -u "$work/help-options" "$work/page-options" ||
    fail "the options of ${page%%:*} are not those of kmscale-cli --help"
done

echo "== Russian manual pages"
# Beside the English ones, in the words of the window and of a series table's columns.
for page in "$root"/usr/share/man/ru/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings -l ru/$(basename "$page"): $warnings"
done
russian() { LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/ru/man1/$1.1.gz" 2>/dev/null; }
for word in Вычислить Очистить Сохранить "О программе" "Километровый масштаб"; do
  grep -q "$word" <<<"$(russian kmscale)" || fail "ru/kmscale.1 does not name $word"
done
for word in НМК Южная Северная Западная Восточная "Масштаб 1:" "Главная параллель" Эллипсоид \
  Сохранить; do
  grep -q "$word" <<<"$(russian kmscale-cli)" || fail "ru/kmscale-cli.1 does not name $word"
done

echo "== version"
[ "$("$cli" --version)" = "kmscale-cli $version" ] ||
  fail "kmscale-cli --version says '$("$cli" --version)', not 'kmscale-cli $version'"
# The desktop program answers without a window, so without a display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/kmscale" --version)" = "kmscale $version" ] ||
  fail "kmscale --version does not say 'kmscale $version'"

echo "== Debian package"
cpack -G DEB -B "$work/cpack" --config "$build/CPackConfig.cmake" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$work/cpack/kmscale_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  fail "cpack made no $(basename "$deb")"
  echo "$failures failed" >&2
  exit 1
fi
dpkg-deb --info "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kmscale ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# What is loaded at run time: Qt's platform plugins, the windows' font, and Qt's own texts in the
# user's language, without which the save dialog is English.
for package in qt6-qpa-plugins fonts-liberation2 qt6-translations-l10n; do
  field Recommends | tr ',' '\n' | sed 's/^ *//' | grep -qx "$package" ||
    fail "Recommends: $(field Recommends), without $package"
done
# The libraries the programs link, as dpkg-shlibdeps names them: a sanitizer's run-time or a
# library of the tests here would be a fault of the build packaged.
field Depends | tr ',' '\n' | sed 's/^ *\([^ ]*\).*/\1/' | sort >"$work/depends"
printf '%s\n' libc6 libgcc-s1 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libxcb1 \
  "${optional_libraries[@]}" | sort >"$work/libraries"
diff -u "$work/libraries" "$work/depends" || fail "Depends: $(field Depends)"
# The same files as the installation, owned by root, programs executable and the rest not.
dpkg-deb --contents "$deb" >"$work/contents"
sed -n 's|^-.* \./||p' "$work/contents" | sort >"$work/packaged"
diff -u "$expected_files" "$work/packaged" || fail "the package's files are not those listed"
awk '$2 != "root/root"' "$work/contents" | grep . && fail "files not owned by root"
awk '/^-/ && $6 ~ /usr\/bin\// && $1 != "-rwxr-xr-x"' "$work/contents" | grep . &&
  fail "programs without mode 755"
awk '/^-/ && $6 !~ /usr\/bin\// && $1 != "-rw-r--r--"' "$work/contents" | grep . &&
  fail "files without mode 644"
awk '/^d/ && $1 != "drwxr-xr-x"' "$work/contents" | grep . && fail "folders without mode 755"
# The packaged (stripped) program gives the report of the one built here.
dpkg-deb --extract "$deb" "$work/unpacked"
"$work/unpacked/usr/bin/kmscale-cli" --decimal-mark , >"$work/packaged-report"
"$build/cli/kmscale-cli" --decimal-mark , >"$work/built-report"
cmp "$work/built-report" "$work/packaged-report" || fail "the packaged kmscale-cli reports otherwise"

echo "== lintian"
# Errors fail the test; warnings and notes are shown to be read.
lintian --fail-on error --display-info --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 ||
  fail "lintian reports errors"
grep -v 'root privileges' "$work/lintian" || true

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "The installation and the package are as they should be"
