#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vellix in the working folder work/.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # No desktop: the window runs on a virtual X server.
    vellix_ensure_packages xvfb xauth
else
    vellix_ensure_packages
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
mkdir -p work
[ -f build/ebook.jar ] && cp build/ebook.jar work/ebook.jar
cd work
if [ -x ../build/vellix ]; then
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        if command -v xvfb-run >/dev/null 2>&1; then
            echo "No display: running the window on a virtual X server (xvfb-run)."
            exec xvfb-run -a ../build/vellix "$@"
        fi
        echo "No display and no xvfb-run: the window cannot be shown." >&2
        echo "Install xvfb (apt-get install xvfb) or run from a desktop session." >&2
        exit 1
    fi
    exec ../build/vellix "$@"
fi
echo "The window is not built yet; the command-line front end:"
exec ../build/vellix-make --help
