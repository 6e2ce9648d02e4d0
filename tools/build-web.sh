#!/usr/bin/env bash
# build-web.sh: installs what the web page needs (Debian) and builds it into build-web/:
# wendeloop.html, minimal.html and wendeloop-core.js. Arguments name other targets.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
install_packages "${WENDELOOP_WEB_PACKAGES[@]}"
build_web build-web "$@"
ls -l build-web/wendeloop.html
