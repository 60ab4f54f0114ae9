#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# check-package.sh BUILD_DIR EXPECTATIONS CPACK CMAKE
# check-package.sh --deb DEB EXPECTATIONS CARRIED_DIR
#
# Builds the Debian package of BUILD_DIR with CPack in a scratch folder and checks it against
# EXPECTATIONS, a file of lines "<kind> <value...>" written by the build:
#   program <path>        an executable in the package: stripped, position-independent,
#                         with read-only relocations bound at start (full RELRO, bind-now)
#   module <path>         a shared object the programs load: not executable, and stripped
#                         and hardened as the programs are (fortified calls only where it
#                         makes any)
#   file <path>           a file in the package
#   desktop <path>        a desktop entry: passes desktop-file-validate, its Exec program and
#                         its Icon are in the package
#   metainfo <path>       AppStream metainfo: appstreamcli validate --pedantic --no-net finds
#                         no error, warning or pedantic hint
#   manual <path>         a compressed manual page that man can read
#   copyright <path>      a copyright file in Debian's machine-readable format
#   changelog <path> <v>  the compressed changelog, its latest entry of version v
#   version <path> <title> <v>  the program's --version starts with "<title> <v>", no display
#   carries <path> <tool> the program holds the file tool, byte for byte
#   depends <item>        an item of the Depends field (versions are not compared)
#   recommends <item>     an item of the Recommends field
#   control <field> <v>   a field of the control file
# Paths are relative to the installation prefix (usr/ in the package). Nothing may be
# installed under /etc, and lintian may find no error and no warning. Then installs the
# build with cmake --install into a prefix of its own and checks that the same files arrive
# there. Every failure is reported; the exit status is 1 if any occurred.
#
# With --deb, checks DEB, a package dpkg-buildpackage built, against the same EXPECTATIONS:
# debhelper stripped its programs itself, so Velmora must carry the stripped copies of that
# build (CARRIED_DIR, its installable/ folder) rather than the installed tools. lintian and
# cmake --install are left to the caller there.
set -euo pipefail

scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if [ "$1" = --deb ]; then
  deb=$2 expectations=$3 carried=$4 build="" cmake=""
else
  build=$1 expectations=$2 cpack=$3 cmake=$4 carried=""
  echo "Building the package in $scratch"
  if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack could not build the package (is the build up to date?)" >&2
    exit 1
  fi
  shopt -s nullglob
  debs=("$scratch"/out/*.deb)
  [ ${#debs[@]} -eq 1 ] || { echo "FAIL: expected one .deb, found ${#debs[@]}" >&2; exit 1; }
  deb=${debs[0]}
fi
echo "Package: $(basename "$deb")"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
# "mode owner size date time ./path[ -> target]" with the leading "./" removed.
dpkg-deb -c "$deb" | awk '{ $1=$1; print }' >"$scratch/listing"
mode_of() { awk -v p="./$1" '$6 == p { print $1 }' "$scratch/listing"; }

# Each readelf output is read whole before it is searched: grep -q would stop reading early.
# With --unfortified-allowed, an object that calls no fortified library function passes: a
# module's few buffer calls may all be of sizes known only when it runs, which fortification
# does not check.
check_hardening() {
  local fortified=required
  if [ "$1" = --unfortified-allowed ]; then fortified=optional; shift; fi
  local program=$root/$1 sections header segments dynamic symbols left
  sections=$(readelf -S -W "$program") header=$(readelf -h "$program")
  segments=$(readelf -l -W "$program") dynamic=$(readelf -d -W "$program")
  symbols=$(readelf -s -W --dyn-syms "$program")
  left=$(grep -oE ' \.(symtab|debug_[a-z]+|comment) ' <<<"$sections" | tr -d '\n' || true)
  [ -z "$left" ] || fail "$1 is not stripped:$left"
  grep -q 'Type: *DYN' <<<"$header" || fail "$1 is not position-independent"
  grep -q GNU_RELRO <<<"$segments" || fail "$1 has no read-only relocations (RELRO)"
  grep -qE 'BIND_NOW|FLAGS.* NOW' <<<"$dynamic" || fail "$1 is not linked with bind-now"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$1 has no stack protector"
  [ "$fortified" = optional ] || grep -q '_chk@' <<<"$symbols" || fail "$1 calls no fortified library functions"
}

check_program() {
  local mode
  mode=$(mode_of "$1")
  case "$mode" in
    -rwx*) file -b "$root/$1" | grep -q '^ELF' || fail "$1 is not an ELF program"
           check_hardening "$1" ;;
    "") fail "$1 is missing" ;;
    *) fail "$1 is not executable ($mode)" ;;
  esac
}

check_module() {
  local mode
  mode=$(mode_of "$1")
  case "$mode" in
    -rw-r--r--) file -b "$root/$1" | grep -q '^ELF.*shared object' || fail "$1 is not an ELF shared object"
                check_hardening --unfortified-allowed "$1" ;;
    "") fail "$1 is missing" ;;
    *) fail "$1 has the mode $mode, not -rw-r--r--" ;;
  esac
}

check_file() {
  [ -n "$(mode_of "$1")" ] || fail "$1 is missing"
}

desktop_value() { sed -n "s/^$2=//p" "$1" | head -n 1; }

check_desktop() {
  local entry=$root/$1 exec_name icon
  [ -f "$entry" ] || { fail "desktop entry $1 is missing"; return; }
  desktop-file-validate "$entry" || fail "desktop entry $1 does not validate"
  exec_name=$(desktop_value "$entry" Exec)
  [ -x "$root/usr/bin/${exec_name%% *}" ] || fail "$1: Exec=$exec_name is not in the package"
  icon=$(desktop_value "$entry" Icon)
  local icons=("$root"/usr/share/icons/hicolor/*/apps/"$icon".png)
  local any_icons=("$root"/usr/share/icons/hicolor/*/apps/*.png)
  if [ ${#icons[@]} -eq 0 ]; then
    if [ ${#any_icons[@]} -gt 0 ]; then
      fail "$1: no image for Icon=$icon in the package"
    else
      echo "NOTE: $1: the package holds no icons yet (Icon=$icon)"
    fi
  fi
}

check_metainfo() {
  [ -f "$root/$1" ] || { fail "metainfo $1 is missing"; return; }
  local report
  report=$(appstreamcli validate --pedantic --no-net --no-color "$root/$1" 2>&1) ||
    { fail "metainfo $1 does not validate: $report"; return; }
  # Pedantic hints count too; notes (I:) do not, as they follow the configured web site.
  ! grep -qE '^(E|W|P):' <<<"$report" || fail "metainfo $1: $(grep -E '^(E|W|P):' <<<"$report")"
}

check_manual() {
  [ -f "$root/$1" ] || { fail "manual page $1 is missing"; return; }
  gzip -t "$root/$1" 2>/dev/null || { fail "$1 is not compressed with gzip"; return; }
  local warnings
  warnings=$(zcat "$root/$1" | LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 2>&1)
  [ -z "$warnings" ] || fail "man finds faults in $1: $warnings"
  zcat "$root/$1" | grep -q '^\.SH NAME' || fail "$1 has no NAME section"
}

check_copyright() {
  local file=$root/$1
  [ -f "$file" ] || { fail "copyright file $1 is missing"; return; }
  head -n 1 "$file" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$1 is not in the machine-readable format"
  grep -qx 'Files: \*' "$file" || fail "$1 has no paragraph for all files"
  grep -q '^Copyright: .*The Velmora developers' "$file" || fail "$1 does not name the copyright holder"
  grep -qx 'License: Expat' "$file" || fail "$1 does not carry the MIT (Expat) licence"
  grep -q 'Permission is hereby granted, free of charge' "$file" || fail "$1 lacks the licence text"
}

check_changelog() {
  [ -f "$root/$1" ] || { fail "changelog $1 is missing"; return; }
  local latest
  latest=$(zcat "$root/$1" | head -n 1)
  [[ "$latest" == "velmora ($2) "* ]] || fail "the latest changelog entry is \"$latest\", not of version $2"
}

check_version() {
  local program=$1 title=$2 version=$3 answer
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/$program" --version 2>&1) ||
    { fail "$program --version failed: $answer"; return; }
  [ "$(head -n 1 <<<"$answer")" = "$title $version" ] ||
    fail "$program --version says \"$answer\", not \"$title $version\" first"
}

# perl is part of every Debian system (perl-base is essential).
carries_bytes_of() {
  perl -e 'local $/; open my $c, "<", $ARGV[0] or die; open my $t, "<", $ARGV[1] or die;
           my ($carrier, $tool) = (<$c>, <$t>); exit(index($carrier, $tool) >= 0 ? 0 : 1)' "$1" "$2"
}

check_carries() {
  if [ -z "$carried" ]; then
    carries_bytes_of "$root/$1" "$root/$2" || fail "$1 does not carry $2 byte for byte"
    return
  fi
  local tool
  tool=$carried/$(basename "$2")
  [ -f "$tool" ] || { fail "the build has no stripped copy $tool"; return; }
  carries_bytes_of "$root/$1" "$tool" || fail "$1 does not carry the stripped $tool byte for byte"
  ! readelf -S -W "$tool" | grep -qE ' \.(symtab|debug_[a-z]+) ' || fail "the tool $tool that $1 carries is not stripped"
}

check_nothing_under_etc() {
  local under_etc
  under_etc=$(awk '$6 ~ /^\.\/etc\// { print $6 }' "$scratch/listing")
  [ -z "$under_etc" ] || fail "the package installs under /etc: $under_etc"
}

check_lintian() {
  if ! command -v lintian >/dev/null; then
    fail "lintian is not installed (scripts/setup.sh installs it)"
    return
  fi
  lintian --fail-on error,warning --tag-display-limit 0 "$deb" || fail "lintian finds errors or warnings"
}

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The items of the Depends field without their version constraints.
depends_items=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
twice=$(sort <<<"$depends_items" | uniq -d)
[ -z "$twice" ] || fail "Depends names twice: $twice"
check_depends() {
  grep -qxF "$1" <<<"$depends_items" || fail "Depends lacks \"$1\""
}
recommends_items=$(dpkg-deb -f "$deb" Recommends | sed 's/, */\n/g')
check_recommends() {
  grep -qxF "$1" <<<"$recommends_items" || fail "Recommends lacks \"$1\""
}

check_control() {
  local field=$1 value=$2 actual
  actual=$(dpkg-deb -f "$deb" "$field")
  [ "$actual" = "$value" ] || fail "control field $field is \"$actual\", not \"$value\""
}

installed_paths=()
while read -r kind value rest; do
  case "$kind" in
    program) check_program "usr/$value"; installed_paths+=("$value") ;;
    module) check_module "usr/$value"; installed_paths+=("$value") ;;
    file) check_file "usr/$value"; installed_paths+=("$value") ;;
    desktop) check_desktop "usr/$value" ;;
    metainfo) check_metainfo "usr/$value" ;;
    manual) check_manual "usr/$value"; installed_paths+=("$value") ;;
    copyright) check_copyright "usr/$value"; installed_paths+=("$value") ;;
    changelog) check_changelog "usr/$value" "$rest"; installed_paths+=("$value") ;;
    version) read -r title version <<<"$rest"; check_version "usr/$value" "$title" "$version" ;;
    carries) check_carries "usr/$value" "usr/$rest" ;;
    depends) check_depends "$value${rest:+ $rest}" ;;
    recommends) check_recommends "$value${rest:+ $rest}" ;;
    control) check_control "$value" "$rest" ;;
    "") ;;
    *) fail "unknown expectation: $kind" ;;
  esac
done <"$expectations"
check_nothing_under_etc
if [ -n "$carried" ]; then
  if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "The package holds what the install rules promise"
  exit 0
fi
check_lintian

echo "Installing with cmake --install into a prefix of its own"
prefix=$scratch/prefix
if "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  for path in "${installed_paths[@]}"; do
    [ -e "$prefix/$path" ] || fail "cmake --install did not install $path"
  done
  [ ! -e "$prefix/etc" ] || fail "cmake --install installs under etc/: $(find "$prefix/etc" | head -n 5)"
else
  cat "$scratch/install.log" >&2
  fail "cmake --install failed"
fi

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "The package holds what the install rules promise"
