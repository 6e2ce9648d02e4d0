# setup.sh: shared set-up of ./run and ./test: Debian packages, then a build in build/.
# Sourced, not run.

WENDELOOP_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev libgl-dev
    libpng-dev googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils x11-apps
    desktop-file-utils python3 fonts-liberation2
    clang libclang-rt-14-dev)
# The web page and its browser tests, for ./test and ./run --web only. Debian's npm is added
# only where no npm came with Node.js: beside a Node.js that brings its own, it would not install.
WENDELOOP_WEB_PACKAGES=(emscripten chromium nodejs)
command -v npm >/dev/null || WENDELOOP_WEB_PACKAGES+=(npm)

# Prints the packages of the lists named by $@ (default: the game's) that are not installed.
missing_packages() {
    local pkg list missing=() lists=("$@")
    [ ${#lists[@]} -gt 0 ] || lists=(WENDELOOP_PACKAGES)
    for list in "${lists[@]}"; do
        local -n packages=$list
        for pkg in "${packages[@]}"; do
            dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
                missing+=("$pkg")
        done
    done
    echo "${missing[@]}"
}

# Installs what is missing of the game's packages, and of the web's too when $1 is "web".
install_packages() {
    local missing lists=(WENDELOOP_PACKAGES)
    [ "${1:-}" = web ] && lists+=(WENDELOOP_WEB_PACKAGES)
    missing=$(missing_packages "${lists[@]}")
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

# Sets GAME_ARGS to the game's arguments $2... with the file of --replay made absolute from
# folder $1: the game runs in another folder than the one the command was given in.
absolute_game_args() {
    local from=$1 arg replay=false
    shift
    GAME_ARGS=()
    for arg in "$@"; do
        if $replay; then
            [[ $arg == /* ]] || arg=$from/$arg
            replay=false
        elif [[ $arg == --replay ]]; then
            replay=true
        elif [[ $arg == --replay=* && ${arg#--replay=} != /* ]]; then
            arg=--replay=$from/${arg#--replay=}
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

# Builds the web page into build-web/ (tools/build-web.sh configures it with Emscripten).
build_web() {
    if [ -x tools/build-web.sh ]; then
        tools/build-web.sh
        return
    fi
    if [ ! -f web/CMakeLists.txt ]; then
        echo "No web page in this tree: the browser tests will be skipped."
        return 0
    fi
    # Until the page has its own script: the configuration and build the page is made with.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build-web --parallel "$(nproc)" --target wendeloop-web wendeloop-web-minimal \
        wendeloop-core-node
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
