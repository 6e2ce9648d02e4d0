# setup.sh: shared set-up of ./run and ./test: Debian packages, then a build in build/.
# Sourced, not run.

WENDELOOP_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev libgl-dev
    libpng-dev googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils x11-apps
    desktop-file-utils python3 fonts-liberation2
    clang libclang-rt-14-dev)

# Prints the packages, of those named (the game's by default), that are not installed.
missing_packages() {
    local pkg missing=() wanted=("$@")
    [ ${#wanted[@]} -gt 0 ] || wanted=("${WENDELOOP_PACKAGES[@]}")
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    echo "${missing[@]}"
}

# Installs the packages named (the game's by default) that are missing.
install_packages() {
    local missing
    missing=$(missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y $missing" >&2
        exit 1
    fi
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
}

# What the web page is built and checked with: Emscripten, Node and a browser.
WENDELOOP_WEB_PACKAGES=(cmake ninja-build python3 emscripten nodejs chromium ccache)
# Debian's npm only where no npm came with Node.js: beside a Node.js that brings its own, it
# would not install.
command -v npm >/dev/null || WENDELOOP_WEB_PACKAGES+=(npm)

# Configures $1 (default build-web/) with Emscripten and builds the targets named after it, or the
# page, the minimal page and the core under Node. Debian's Emscripten keeps its library cache
# frozen and finds its JavaScript tools only through NODE_PATH.
build_web() {
    local dir=${1:-build-web} launcher=()
    shift || true
    local targets=("$@")
    [ ${#targets[@]} -gt 0 ] || targets=(wendeloop-web wendeloop-web-minimal wendeloop-core-node)
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache}
    fi
    emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"
}

# Configures $1 (default build/) with the tests, so that ./run and ./test share one build, and
# builds the targets named after it, or everything when none is named.
build_game() {
    local dir=${1:-build} targets=()
    shift || true
    if [ $# -gt 0 ]; then targets=(--target "$@"); fi
    cmake -S . -B "$dir" -G Ninja >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}

# Puts the pictures, the par solutions and, only if there is none yet, the default score file
# beside the program.
prepare_game_folder() {
    local dir=$1
    cp assets/*.bmp "$dir"/
    mkdir -p "$dir/solutions"
    cp solutions/level*.txt "$dir/solutions/"
    [ -e "$dir/score" ] || cp assets/score "$dir/score"
}

# Sets GAME_ARGS to the game's arguments $2... with the files of --replay and --levels made
# absolute from folder $1: the game runs in another folder than the one the command was given in.
absolute_game_args() {
    local from=$1 arg replay=false
    shift
    GAME_ARGS=()
    for arg in "$@"; do
        if $replay; then
            [[ $arg == /* ]] || arg=$from/$arg
            replay=false
        elif [[ $arg == --replay || $arg == --levels ]]; then
            replay=true
        elif [[ $arg == --replay=* && ${arg#--replay=} != /* ]]; then
            arg=--replay=$from/${arg#--replay=}
        elif [[ $arg == --levels=* && ${arg#--levels=} != /* ]]; then
            arg=--levels=$from/${arg#--levels=}
        fi
        GAME_ARGS+=("$arg")
    done
}

# Configures and builds the sanitizer build into $1 (default build-asan/): clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, the tests and the fuzz targets, no benchmarks.
# Further arguments go to the build step, e.g. --target NAME.
build_sanitized() {
    local dir=${1:-build-asan}
    shift || true
    cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DWENDELOOP_SANITIZE=ON \
        -DWENDELOOP_FUZZ=ON -DWENDELOOP_BENCH=OFF >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" "$@"
}

# Runs fuzz target $1 over its seeds and $2 further inputs; prints the log only on a failure.
run_short_fuzz() {
    local target=$1 runs=$2 log
    log=$(mktemp)
    if WENDELOOP_ASAN_BUILD=${WENDELOOP_ASAN_BUILD:-build-asan} fuzz/run --runs "$runs" "$target" \
        >"$log" 2>&1; then
        echo "$target: $(grep -m1 '^Done' "$log")"
        rm -f "$log"
    else
        cat "$log" >&2
        rm -f "$log"
        echo "$target: FAILED" >&2
        return 1
    fi
}

# Installs the browser tests' npm packages from package-lock.json unless node_modules already
# holds exactly those, so that a machine without the network can run the tests again.
install_node_modules() {
    local stamp=node_modules/.wendeloop-lock
    if [ -f "$stamp" ] && cmp -s package-lock.json "$stamp"; then
        return 0
    fi
    npm ci --no-audit --no-fund --prefer-offline
    cp package-lock.json "$stamp"
}
