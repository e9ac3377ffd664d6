# Shared by scripts/run and scripts/test: installs what the build needs and builds the tree.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${STRAVON_BUILD_DIR:-$ROOT/build}"

DEBIAN_PACKAGES=(
    g++ cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-websockets-dev qt6-svg-dev qt6-httpserver-dev
    libqt6sql6-sqlite qcoro-qt6-dev qtkeychain-qt6-dev libssl-dev libgl-dev libvulkan-dev
    xvfb xauth fonts-open-sans fonts-noto-color-emoji fonts-material-design-icons-iconfont
    libbenchmark-dev libxlsxwriter-dev poppler-utils unzip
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

build_tree() {
    # ccache with the checkout as base directory, so a fresh clone elsewhere still hits the cache.
    # Debug info names the build folder; not hashing it lets clones in other folders share entries.
    export CCACHE_BASEDIR="$ROOT"
    export CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    export CCACHE_COMPRESS=1
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}
