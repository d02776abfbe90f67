#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the fuzz targets and the content tools need.
# Safe to run again: only missing packages are installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libvorbis-dev libepoxy-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev libglm-dev libsqlite3-dev nlohmann-json3-dev libstb-dev
  libspdlog-dev fonts-dejavu-core libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev glslang-tools
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all build packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
