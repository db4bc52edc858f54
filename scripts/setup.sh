#!/usr/bin/env bash
# Installs what the editor needs to build, run and test, from Debian's packages.
# Only what is missing is installed; run as root or with sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config g++
  libxml2-dev libwxgtk3.2-dev libgl1-mesa-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
