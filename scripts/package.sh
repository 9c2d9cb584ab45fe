#!/usr/bin/env bash
# Installs what is missing, builds kmscale afresh in build-package with the hardening flags Debian
# builds its packages with, and makes its Debian package, dist/kmscale_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
rm -rf build-package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
  scripts/build.sh build-package -DKMSCALE_BUILD_TESTS=OFF -DKMSCALE_BUILD_BENCH=OFF
cpack -G DEB -B build-package/cpack --config build-package/CPackConfig.cmake >/dev/null
mkdir -p dist
deb=$(basename build-package/cpack/kmscale_*.deb)
mv "build-package/cpack/$deb" "dist/$deb"
echo "dist/$deb"
