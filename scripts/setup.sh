#!/usr/bin/env bash
# Installs what the editor needs to build, run and test, from Debian's packages.
# Only what is missing is installed; run as root or with sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config g++
  libxml2-dev libwxgtk3.2-dev libgl1-mesa-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth clang libclang-rt-14-dev
  locales
)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

# The application's tests also run once under a German locale, whose numbers
# have a decimal comma.
ensure_german_locale() {
  if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    return
  fi
  if [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null; then
    "${as_root[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    "${as_root[@]}" locale-gen >/dev/null
  fi
}

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  ensure_german_locale
  exit 0
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_german_locale
