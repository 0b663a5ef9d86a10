#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vellix in the working folder work/.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
vellix_ensure_packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
mkdir -p work
[ -f build/ebook.jar ] && cp build/ebook.jar work/ebook.jar
cd work
if [ -x ../build/vellix ]; then
    exec ../build/vellix "$@"
fi
echo "The window is not built yet; the command-line front end:"
exec ../build/vellix-make --help
