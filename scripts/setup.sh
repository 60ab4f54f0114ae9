#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test the Velmora family.
# Does nothing when all of them are already installed.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools
  libx11-dev libx11-xcb-dev libxcb1-dev libgl-dev libxkbcommon-dev libfontconfig-dev
  # xdg-activation on Wayland: the client library, the protocol, and Qt's platform headers
  # for the native interface that hands out Qt's own connection
  libwayland-dev
  wayland-protocols
  qt6-base-private-dev
  # run (the xcb platform plugin comes with qt6-base-dev's libqt6gui6)
  xdg-utils fonts-wine fonts-dejavu-core fonts-dejavu-extra
  # test
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool wmctrl x11-utils openbox metacity imagemagick libxtst-dev
  # a Wayland session without X for the tests: sway's headless backend, and Qt's Wayland
  # platform for the programs in it
  sway
  qt6-wayland
  # static checks and packaging
  clang-tidy cppcheck desktop-file-utils appstream dpkg-dev file lintian groff-base
  # the Debian source package: dpkg-buildpackage with debhelper, and its autopkgtest
  debhelper autopkgtest
  # libFuzzer and the sanitizers for clang (only recommended by clang, so named here)
  libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), or install sudo, then run this again." >&2
    exit 1
  fi
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
