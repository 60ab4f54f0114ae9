#!/usr/bin/env bash
# check-package.sh BUILD_DIR EXPECTATIONS CPACK CMAKE
#
# Builds the Debian package of BUILD_DIR in a scratch folder and checks it against
# EXPECTATIONS, a file of lines "<kind> <value...>" written by the build:
# Paths are relative to the installation prefix (usr/ in the package), except for links,
# which are relative to the root.
#   program <path>        an executable file in the package
#   file <path>           a file in the package
#   desktop <path>        a desktop entry: passes desktop-file-validate, its Exec program and
#                         its Icon are in the package
#   metainfo <path>       AppStream metainfo: passes appstreamcli validate --no-net
#   link <path> <target>  a symbolic link to target
#   fontconfig <path> <folder>  a fontconfig snippet that adds the folder, so that the
#                         Tahoma in it resolves
#   depends <item>        an item of the Depends field (versions are not compared)
#   control <field> <v>   a field of the control file
# Then installs the build with cmake --install into a prefix of its own and checks that the
# same files arrive there. Every failure is reported; the exit status is 1 if any occurred.
set -euo pipefail

build=$1 expectations=$2 cpack=$3 cmake=$4
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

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
echo "Package: $(basename "$deb")"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
# "mode owner size date time ./path[ -> target]" with the leading "./" removed.
dpkg-deb -c "$deb" | awk '{ $1=$1; print }' >"$scratch/listing"
mode_of() { awk -v p="./$1" '$6 == p { print $1 }' "$scratch/listing"; }

check_program() {
  local mode
  mode=$(mode_of "$1")
  case "$mode" in
    -rwx*) file -b "$root/$1" | grep -q '^ELF' || fail "$1 is not an ELF program" ;;
    "") fail "$1 is missing" ;;
    *) fail "$1 is not executable ($mode)" ;;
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
  appstreamcli validate --no-net "$root/$1" || fail "metainfo $1 does not validate"
}

check_link() {
  local line
  line=$(awk -v p="./$1" '$6 == p' "$scratch/listing")
  [ -n "$line" ] || { fail "$1 is missing"; return; }
  [ "$(readlink "$root/$1")" = "$2" ] || fail "$1 does not point at $2: $line"
}

check_fontconfig() {
  [ -f "$root/$1" ] || { fail "fontconfig snippet $1 is missing"; return; }
  grep -qF "<dir>$2</dir>" "$root/$1" || { fail "$1 does not add the folder $2"; return; }
  local wine_tahoma=$2/tahoma.ttf
  if [ ! -f "$wine_tahoma" ] || ! command -v fc-match >/dev/null; then
    echo "NOTE: $wine_tahoma or fc-match is not here; the snippet is not tried out"
    return
  fi
  cat >"$scratch/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <include ignore_missing="no">$root/$1</include>
  <cachedir>$scratch/fontconfig-cache</cachedir>
</fontconfig>
EOF
  local found
  found=$(FONTCONFIG_FILE=$scratch/fonts.conf fc-match -f '%{family}\n%{file}\n' Tahoma 2>&1)
  grep -qx "$wine_tahoma" <<<"$found" || fail "with $1, Tahoma resolves to: $found"
}

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The items of the Depends field without their version constraints.
depends_items=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
check_depends() {
  grep -qxF "$1" <<<"$depends_items" || fail "Depends lacks \"$1\""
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
    file) check_file "usr/$value"; installed_paths+=("$value") ;;
    desktop) check_desktop "usr/$value" ;;
    metainfo) check_metainfo "usr/$value" ;;
    link) check_link "$value" "$rest" ;;
    fontconfig) check_fontconfig "usr/$value" "$rest" ;;
    depends) check_depends "$value${rest:+ $rest}" ;;
    control) check_control "$value" "$rest" ;;
    "") ;;
    *) fail "unknown expectation: $kind" ;;
  esac
done <"$expectations"

echo "Installing with cmake --install into a prefix of its own"
prefix=$scratch/prefix
if "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  for path in "${installed_paths[@]}"; do
    [ -e "$prefix/$path" ] || fail "cmake --install did not install $path"
  done
  link=$(sed -n 's/^link etc\/\([^ ]*\) .*/\1/p' "$expectations")
  if [ -n "$link" ]; then
    target=$(readlink "$prefix/etc/$link" || true)
    if [ ! -f "$prefix/etc/$link" ] || [ "${target#"$prefix"/}" = "$target" ]; then
      fail "cmake --install: $prefix/etc/$link should point into the prefix, points at \"$target\""
    fi
  fi
else
  cat "$scratch/install.log" >&2
  fail "cmake --install failed"
fi

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "The package holds what the install rules promise"
