#!/usr/bin/env bash
# build-deb.sh: builds the game for /usr and makes a Debian package of it in build-deb/; with
# Emscripten installed, the web page is built and shipped in it too.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-deb}
if command -v emcmake >/dev/null; then
    source tools/setup.sh
    build_web >/dev/null
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DWENDELOOP_TESTS=OFF -DWENDELOOP_BENCH=OFF >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
(cd "$dir" && cpack -G DEB)
package=$(ls -t "$dir"/wendeloop_*.deb | head -n 1)
dpkg-deb --info "$package"
dpkg-deb --contents "$package"
echo "Package: $package"
