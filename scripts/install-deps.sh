#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Does nothing when all are present;
# uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake g++ clang lld make pkg-config ccache python3
  libclang-rt-14-dev
  nlohmann-json3-dev
  libcurl4-openssl-dev libpugixml-dev libstb-dev
  libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libstb-dev fonts-dejavu-core
  xvfb xdotool libgl1-mesa-dri imagemagick
  libbullet-dev librecast-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
