#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Runs the Debian package's autopkgtest (debian/tests) against the packages built last in
# BUILD_DIR/debian-package (by the test packaging.debian: `ctest -R packaging.debian`), on
# this system itself, with autopkgtest's null runner: the packages and their test
# dependencies are installed here. Unless velmora was installed before, it is removed
# again afterwards. Needs root, or sudo.
#   scripts/autopkgtest.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}

shopt -s nullglob
changes=("$build"/debian-package/velmora_*.changes)
if [ ${#changes[@]} -ne 1 ]; then
  echo "No packages in $build/debian-package: build them with (cd $build && ctest -R packaging.debian)" >&2
  exit 1
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "Run this as root, or install sudo." >&2; exit 1; }
  sudo=(sudo)
fi

installed_before() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
remove_afterwards=()
for package in velmora velmora-dbgsym; do
  installed_before "$package" || remove_afterwards+=("$package")
done
remove() {
  local installed=()
  for package in "${remove_afterwards[@]}"; do
    installed_before "$package" && installed+=("$package")
  done
  [ ${#installed[@]} -eq 0 ] || "${sudo[@]}" dpkg --purge "${installed[@]}" >/dev/null
}
trap remove EXIT

"${sudo[@]}" autopkgtest "${changes[0]}" -- null
