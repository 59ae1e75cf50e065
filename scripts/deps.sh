#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Extra package names given as arguments are installed along with them.
set -euo pipefail
pkgs=(g++ cmake ninja-build ccache pkg-config qt6-base-dev libpugixml-dev libcurl4-openssl-dev
      libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth iproute2 fonts-dejavu-core
      dpkg-dev python3 "$@")
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
