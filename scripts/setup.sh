#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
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
  # the bus library's means to start a session bus of its own, which no program may use
  dbus-x11
  # another program reading the clipboard, after the program that copied has closed
  xclip
  # the screen-reader test: a session bus and the desktop's accessibility bus of its own,
  # read through the AT-SPI library's Python bindings
  dbus-daemon
  at-spi2-core
  python3-pyatspi
  # a Wayland session without X for the tests: sway's headless backend, and Qt's Wayland
  # platform for the programs in it
  sway
  qt6-wayland
  # static checks and packaging
  clang-tidy cppcheck desktop-file-utils appstream dpkg-dev file lintian groff-base
  # every file's copyright and licence checked as the REUSE specification has them
  reuse
  # the Debian source package: dpkg-buildpackage with debhelper, and its autopkgtest
  debhelper autopkgtest
  # scripts/test-in-chroot.sh: debootstrap (apt brings the archive's keyring and a checker of
  # its signatures)
  debootstrap
  # libFuzzer and the sanitizers for clang (only recommended by clang, so named here): the
  # runtime of the release's default clang, whichever version that is
  libclang-rt-dev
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
    echo "Install them as root (apt-get install --no-install-recommends ${missing[*]})," \
      "or install sudo, then run this again." >&2
    exit 1
  fi
  sudo=(sudo)
fi

# Another apt or dpkg may be at work (a fresh desktop's automatic updates are, at first boot):
# wait for it to finish, for this long at most.
lock_timeout=1200
# apt-get install waits for dpkg's lock itself. apt-get update does not wait for the lock of
# the package lists, so it is tried again while another apt holds that one.
update_package_lists() {
  local deadline=$((SECONDS + lock_timeout)) errors said=""
  while true; do
    # In English, to tell the lock's message from others.
    if errors=$("${sudo[@]}" env LC_ALL=C.UTF-8 apt-get -qq update 2>&1); then
      [ -z "$errors" ] || echo "$errors" >&2
      return 0
    fi
    if ! grep -q "Could not get lock" <<<"$errors" || [ $SECONDS -ge $deadline ]; then
      echo "$errors" >&2
      return 1
    fi
    [ -n "$said" ] || echo "Waiting for another apt to finish with the package lists..."
    said=yes
    sleep 5
  done
}

echo "Installing: ${missing[*]}"
update_package_lists
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
  -o DPkg::Lock::Timeout="$lock_timeout" "${missing[@]}"
