#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# check-debian-package.sh SOURCE_DIR OUTPUT_DIR EXPECTATIONS
#
# Builds the source package and its binary packages as Debian does, with
# dpkg-buildpackage -us -uc, from a copy of SOURCE_DIR in OUTPUT_DIR: dpkg-buildpackage
# writes its packages beside the tree it builds, which is then inside OUTPUT_DIR too. Then
# checks that
#   - lintian --pedantic finds no error and no warning in the .changes, the source package
#     and the binary packages, and no tag at all in the binary packages;
#   - the -dbgsym package holds the symbols of every program and module, by its build id;
#   - the binary package holds what the install rules promise (check-package.sh --deb
#     against EXPECTATIONS).
# OUTPUT_DIR keeps the packages, for scripts/autopkgtest.sh. DEB_BUILD_OPTIONS from the
# environment is honoured; without it the build runs 4 jobs. Every failure is reported; the
# exit status is 1 if any occurred.
set -euo pipefail

source_dir=$1 output=$2 expectations=$3
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
tree=$output/velmora-$version
rm -rf "$output"
mkdir -p "$tree"

# The files of the project: those git knows of, tracked or new but not ignored, as they are
# in the working tree; without git, the whole tree but for build folders.
copy_source() {
  if git -C "$source_dir" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
       xargs -0 sh -c 'for f; do [ -e "$f" ] || [ -L "$f" ] && printf "%s\0" "$f"; done' sh |
       xargs -0 cp -d --parents -t "$tree")
  else
    tar -C "$source_dir" --exclude-vcs --exclude-from=<(cd "$source_dir" &&
      find . -mindepth 2 -maxdepth 2 -name CMakeCache.txt -printf '%h\n') -cf - . | tar -C "$tree" -xf -
  fi
}
copy_source

echo "Building the Debian packages in $output"
if ! (cd "$tree" && DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=4} dpkg-buildpackage -us -uc) \
     >"$output/build.log" 2>&1; then
  tail -n 60 "$output/build.log" >&2
  echo "FAIL: dpkg-buildpackage failed (the whole log: $output/build.log)" >&2
  exit 1
fi

changes=$output/velmora_${version}_$(dpkg --print-architecture).changes
deb=${changes%.changes}.deb
dbgsym=$output/velmora-dbgsym_${version}_$(dpkg --print-architecture).deb
[ -f "$changes" ] && [ -f "$deb" ] || { echo "FAIL: dpkg-buildpackage made no $changes and $deb" >&2; exit 1; }

echo "lintian --pedantic"
report=$(lintian --pedantic --display-info --tag-display-limit 0 "$changes" 2>&1 |
         grep -v '^running with root privileges' || true)
if [ -n "$report" ]; then
  echo "$report"
  ! grep -qE '^[EW]: ' <<<"$report" || fail "lintian finds errors or warnings"
  ! grep -qE '^[A-Z]: velmora(-dbgsym)?: ' <<<"$report" ||
    fail "lintian tags the binary packages"
fi

# Every program's and module's build id names its symbol file in the -dbgsym package.
if [ -f "$dbgsym" ]; then
  root=$(mktemp -d "$output/root.XXXXXX")
  dpkg-deb -x "$deb" "$root/package"
  dpkg-deb -x "$dbgsym" "$root/dbgsym"
  for program in "$root"/package/usr/bin/* "$root"/package/usr/lib/*/velmora/*.so; do
    id=$(readelf -n "$program" | sed -n 's/.*Build ID: *//p')
    [ -n "$id" ] || { fail "$(basename "$program") has no build id"; continue; }
    [ -f "$root/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] ||
      fail "the -dbgsym package has no symbols for $(basename "$program")"
  done
  rm -rf "$root"
else
  fail "dpkg-buildpackage made no -dbgsym package"
fi

carried=$(echo "$tree"/obj-*/installable)
"$here/check-package.sh" --deb "$deb" "$expectations" "$carried" || failures=$((failures + 1))

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "dpkg-buildpackage builds packages lintian accepts, holding what the install rules promise"
