# Sourced by run.sh and test.sh: installs the Debian packages the project needs,
# or tells the user the exact apt-get line when it cannot.
VELLIX_PACKAGES="cmake g++ make qt6-base-dev libgl-dev openjdk-17-jdk-headless ecj junit4 fonts-wqy-microhei qt6-translations-l10n libxcb1-dev desktop-file-utils appstream shared-mime-info groff-base dpkg-dev file libqt6sql6-sqlite libuchardet-dev pkg-config libzip-dev libicu-dev libsqlite3-dev libpcre2-dev libdeflate-dev unzip qt6-httpserver-dev qt6-websockets-dev libqrencode-dev libxml2-dev libopencc-dev qt6-l10n-tools qt6-tools-dev chromium libfreetype-dev libfontconfig-dev"

vellix_missing_packages() {
    local missing=""
    for p in $VELLIX_PACKAGES "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    echo "$missing"
}

vellix_ensure_packages() {
    local missing
    missing=$(vellix_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing:$missing"
        apt-get update -qq || return 1
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing || return 1
    else
        echo "Missing packages. Please run:" >&2
        echo "  sudo apt-get install -y$missing" >&2
        return 1
    fi
}
