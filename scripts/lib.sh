# Shared by scripts/run and scripts/test: installs what the build needs and builds the tree.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Two build trees: build/ is the optimised program scripts/run starts (and the benchmarks use);
# build-check/ is what scripts/test builds: unoptimised, without debug information, the project's
# libraries shared, so that fifty test programs do not each carry a copy of them. With
# STRAVON_RUN_BUILD=check, scripts/run starts the programs of build-check/ instead (CI: one tree).
BUILD_DIR="${STRAVON_BUILD_DIR:-$ROOT/build}"
CHECK_BUILD_DIR="${STRAVON_CHECK_BUILD_DIR:-$ROOT/build-check}"

# The web engine's sandbox cannot run as root (CI and containers): it is switched off there only.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

DEBIAN_PACKAGES=(
    g++ cmake ninja-build ccache mold lld pkg-config python3
    qt6-base-dev qt6-base-dev-tools qt6-websockets-dev qt6-svg-dev qt6-httpserver-dev
    libqt6sql6-sqlite qcoro-qt6-dev qtkeychain-qt6-dev libssl-dev libgcrypt20-dev libgl-dev libvulkan-dev
    xvfb xauth fonts-open-sans fonts-dejavu-core fonts-noto-color-emoji fonts-material-design-icons-iconfont fonts-roboto
    libbenchmark-dev libxlsxwriter-dev poppler-utils unzip
    qt6-multimedia-dev qt6-pdf-dev qt6-webengine-dev qt6-webchannel-dev libminizip-dev libfreexl-dev
    gstreamer1.0-plugins-good gstreamer1.0-libav libqrencode-dev libzbar-dev libphonenumber-dev
    libzxing-dev clang-format qt6-translations-l10n
    libzint-dev
)

install_packages() {
    local missing=()
    for package in "${DEBIAN_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# build_tree <build folder> <targets> <cmake options...>: configures one tree with the options and
# builds the targets (a space-separated list; empty builds everything), then prints the wall
# time and the CPU time (user + system) it took, so every log shows what it cost. Without
# options an already configured tree is built as it stands.
build_tree() {
    local dir="$1"
    local targets="$2"
    shift 2
    # ccache with the checkout as base directory, so a fresh clone elsewhere still hits the cache.
    # Debug info names the build folder; not hashing it lets clones in other folders share entries.
    export CCACHE_BASEDIR="$ROOT"
    export CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    export CCACHE_COMPRESS=1
    local target_args=()
    local target
    for target in $targets; do
        target_args+=(--target "$target")
    done
    local TIMEFORMAT="Build of ${dir#"$ROOT"/}${targets:+ ($targets)}: %0R s wall, %0U s user + %0S s system CPU on $(nproc) cores"
    time {
        if [ $# -gt 0 ] || [ ! -f "$dir/CMakeCache.txt" ]; then
            cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
        fi
        cmake --build "$dir" --parallel "${STRAVON_JOBS:-$(nproc)}" "${target_args[@]}"
    }
}

# What scripts/run starts: the client and the stand-in server, nothing else.
PROGRAM_TARGETS="stravon stravon-standin"
# The benchmarks are compiled here too, never run (ctest does not list them), so that a change
# that breaks one fails CI instead of the next benchmark run.
CHECK_OPTIONS=(-DCMAKE_BUILD_TYPE=Check -DSTRAVON_SHARED_LIBS=ON -DSTRAVON_BUILD_BENCH=ON)

build_program() {
    # A Check tree made RelWithDebInfo would rebuild every test program in the other flavour.
    if grep -qs '^CMAKE_BUILD_TYPE:STRING=Check$' "$BUILD_DIR/CMakeCache.txt"; then
        echo "$BUILD_DIR is a Check build (scripts/test's); STRAVON_RUN_BUILD=check runs from it." >&2
        exit 1
    fi
    build_tree "$BUILD_DIR" "$PROGRAM_TARGETS" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSTRAVON_SHARED_LIBS=OFF "$@"
}

# The two programs in scripts/test's tree, as that tree is configured (configured as
# scripts/test would when it is not yet).
build_program_in_check_tree() {
    if [ -f "$CHECK_BUILD_DIR/CMakeCache.txt" ]; then
        build_tree "$CHECK_BUILD_DIR" "$PROGRAM_TARGETS"
    else
        build_tree "$CHECK_BUILD_DIR" "$PROGRAM_TARGETS" "${CHECK_OPTIONS[@]}"
    fi
}

build_checks() {
    build_tree "$CHECK_BUILD_DIR" "" "${CHECK_OPTIONS[@]}" "$@"
}
