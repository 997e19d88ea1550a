# Shared by the project's scripts: find the tree, install what is missing, build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages named, if any of them is missing.
ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}" >&2
    for p in "${missing[@]}"; do
        case "$p" in *:i386|wine32) as_root dpkg --add-architecture i386 ;; esac
    done
    as_root apt-get update -q
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
}

NATIVE_PACKAGES=(build-essential cmake ninja-build googletest libgtest-dev sox pkg-config libcairo2-dev zlib1g-dev fonts-dejavu-core fonts-liberation libsdl2-dev libbenchmark-dev ffmpeg)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
WINDOWS_PACKAGES=(g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32)

build_native() {
    ensure_packages "${NATIVE_PACKAGES[@]}"
    cmake --preset native >/dev/null
    cmake --build --preset native -j "$JOBS"
}

# The optimised build, for the demo, the viewer and the benchmarks (the sanitized one is for
# the tests).
build_release() {
    ensure_packages "${NATIVE_PACKAGES[@]}"
    cmake --preset native-release >/dev/null
    cmake --build --preset native-release -j "$JOBS"
}

build_windows() {
    ensure_packages "${WINDOWS_PACKAGES[@]}"
    cmake --preset win32 >/dev/null
    cmake --build --preset win32 -j "$JOBS"
}

# Wine's server inherits the streams of the first program it serves, so it is started once,
# detached with its streams closed, and stopped at the end.
start_wine() {
    export WINEPREFIX="$ROOT/build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1 || true
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

stop_wine() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
}
