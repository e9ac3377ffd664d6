# Shared by scripts/run and scripts/test: installs what the build needs and builds the tree.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Two build trees: build/ is the optimised program scripts/run starts (and the benchmarks use);
# build-check/ is what scripts/test builds: -O1 without debug information, the project's
# libraries shared, so that fifty test programs do not each carry a copy of them.
BUILD_DIR="${STRAVON_BUILD_DIR:-$ROOT/build}"
CHECK_BUILD_DIR="${STRAVON_CHECK_BUILD_DIR:-$ROOT/build-check}"

# The web engine's sandbox cannot run as root (CI and containers): it is switched off there only.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

DEBIAN_PACKAGES=(
    g++ cmake ninja-build ccache mold pkg-config python3
    qt6-base-dev qt6-base-dev-tools qt6-websockets-dev qt6-svg-dev qt6-httpserver-dev
    libqt6sql6-sqlite qcoro-qt6-dev qtkeychain-qt6-dev libssl-dev libgl-dev libvulkan-dev
    xvfb xauth fonts-open-sans fonts-noto-color-emoji fonts-material-design-icons-iconfont fonts-roboto
    libbenchmark-dev libxlsxwriter-dev poppler-utils unzip
    qt6-multimedia-dev qt6-pdf-dev qt6-webengine-dev qt6-webchannel-dev libminizip-dev libfreexl-dev
    gstreamer1.0-plugins-good gstreamer1.0-libav libqrencode-dev libzbar-dev libphonenumber-dev
    libzxing-dev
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

# build_tree <build folder> <cmake options...>: configures and builds one tree, then prints the
# wall time and the CPU time (user + system) the build took, so every log shows what it cost.
build_tree() {
    local dir="$1"
    shift
    # ccache with the checkout as base directory, so a fresh clone elsewhere still hits the cache.
    # Debug info names the build folder; not hashing it lets clones in other folders share entries.
    export CCACHE_BASEDIR="$ROOT"
    export CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    export CCACHE_COMPRESS=1
    local TIMEFORMAT="Build of ${dir#"$ROOT"/}: %0R s wall, %0U s user + %0S s system CPU on $(nproc) cores"
    time {
        cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
        cmake --build "$dir" --parallel "$(nproc)"
    }
}

build_program() {
    build_tree "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRAVON_SHARED_LIBS=OFF "$@"
}

build_checks() {
    build_tree "$CHECK_BUILD_DIR" -DCMAKE_BUILD_TYPE=Check -DSTRAVON_SHARED_LIBS=ON "$@"
}
