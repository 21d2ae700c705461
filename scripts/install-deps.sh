#!/usr/bin/env bash
# Installs every Debian package that building, running and testing ZOVEK needs.
# Idempotent: quiet and quick when everything is there already.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase qt6-charts-dev libqt6opengl6-dev
  qt6-multimedia-dev libqt6svg6 qt6-qpa-plugins
  firebird3.0-server-core firebird3.0-utils firebird-dev libfbclient2
  libxlsxwriter-dev libzip-dev libisal-dev libpugixml-dev libexpat1-dev libfreexl-dev libjpeg62-turbo-dev libxxhash-dev
  qt6-svg-dev libwmf-dev libemf2svg-dev fonts-urw-base35
  fonts-nanum fonts-nanum-extra qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils xvfb xauth
  python3-xlwt
)
if [ "${1:-}" = "--server" ]; then
  PACKAGES+=(firebird3.0-server)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
