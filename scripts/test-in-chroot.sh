#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Runs the README's test command from nothing on another Debian release: in a fresh minimal
# chroot of RELEASE, made with debootstrap from the archive this machine's apt reads, a copy
# of this tree runs scripts/test.sh (or the COMMAND given), which installs what it needs
# with scripts/setup.sh as on a new system, builds and runs the suite. Needs root.
#   scripts/test-in-chroot.sh RELEASE [COMMAND [ARG...]]
# RELEASE is a Debian suite or code name: trixie, sid, bookworm, ...
#
# The chroot is made anew on every run and deleted afterwards: the suite runs in it as root,
# so nothing in it is known to be as debootstrap left it once a run is over. Only the
# downloaded packages are kept between runs, in VELMORA_CHROOT_CACHE/RELEASE (by default
# /var/cache/velmora-chroot/RELEASE), and a kept package is only used when the freshly
# fetched, signed package index of the release names it with the same SHA-256: debootstrap
# checks the packages of the base system so, and this script the others before apt gets
# them. VELMORA_CHROOT_MIRROR names another archive.
#
# All of it runs in a mount and process namespace of its own: the mounts the chroot needs
# (/proc, /sys, a small /dev with /dev/pts and /dev/shm) are never seen outside it, are
# unmounted on the way out, and vanish with the namespace whatever ends the run; no process
# of the chroot outlives it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

usage="usage: scripts/test-in-chroot.sh RELEASE [COMMAND [ARG...]]"
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
release=$1
shift
[[ "$release" =~ ^[a-z][a-z0-9.-]*$ ]] || { echo "$usage" >&2; exit 2; }
command=("$@")
[ ${#command[@]} -gt 0 ] || command=(scripts/test.sh)
if [ "$(id -u)" -ne 0 ]; then
  echo "Making a chroot needs root: sudo scripts/test-in-chroot.sh $release ${command[*]}" >&2
  exit 1
fi

"$top/scripts/setup.sh"

# The first archive of Debian itself among this machine's package sources (one-line
# sources.list files and deb822 .sources files): a deb source with the main component for a
# release, not for its security or other updates; the one for this machine's own release
# when there are several.
archive_uri() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | awk '
      { sub(/#.*/, "") }
      $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        uri = $i; suite = $(i + 1); main = 0
        for (j = i + 2; j <= NF; j++) if ($j == "main") main = 1
        if (main) print suite, uri
      }'
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] || continue
      awk '
        function flush(   n, m, i, j, s, u) {
          if (types ~ /(^| )deb( |$)/ && comps ~ /(^| )main( |$)/ && tolower(enabled) != "no") {
            n = split(suites, s, " "); m = split(uris, u, " ")
            for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print s[i], u[j]
          }
          types = uris = suites = comps = enabled = ""; field = ""
        }
        /^#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^[ \t]/ { value = $0; sub(/^[ \t]+/, "", value)
                   if (field == "uris") uris = uris " " value
                   else if (field == "suites") suites = suites " " value
                   next }
        {
          field = tolower($0); sub(/:.*/, "", field)
          value = $0; sub(/^[^:]*:[ \t]*/, "", value)
          if (field == "types") types = value
          else if (field == "uris") uris = value
          else if (field == "suites") suites = value
          else if (field == "components") comps = value
          else if (field == "enabled") enabled = value
        }
        END { flush() }' "$file"
    done
  } | awk -v codename="$codename" '
    $1 !~ /[-\/]/ { if (first == "") first = $2; if ($1 == codename && own == "") own = $2 }
    END { print (own != "" ? own : first) }'
}

mirror=${VELMORA_CHROOT_MIRROR:-$(archive_uri)}
if [ -z "$mirror" ]; then
  echo "No Debian archive among this machine's package sources: give one in VELMORA_CHROOT_MIRROR." >&2
  exit 1
fi
cache=${VELMORA_CHROOT_CACHE:-/var/cache/velmora-chroot}/$release
mkdir -p "$cache/debs"
# debootstrap takes a folder with partial/ in it for one of apt's, and then never finds the
# packages kept there.
rmdir "$cache/debs/partial" 2>/dev/null || true

# Each run holds the lock of its folder while it lasts. The folder of a run that was killed
# (nothing else leaves one behind) is deleted by the next run.
for stale in /var/tmp/velmora-chroot-*/; do
  [ -f "$stale/lock" ] || continue
  exec {stale_lock}<"$stale/lock"
  if flock -n "$stale_lock" && ! findmnt -rn -o TARGET | grep -qF "${stale%/}/"; then
    echo "Deleting ${stale%/}, left by a run that was killed"
    rm -rf --one-file-system "$stale"
  fi
  exec {stale_lock}<&-
done
work=$(mktemp -d "/var/tmp/velmora-chroot-$release.XXXXXX")
exec {work_lock}>"$work/lock.new"
flock "$work_lock"
mv "$work/lock.new" "$work/lock"
root=$work/root
namespace_pid=""
remove_work() {
  trap - EXIT INT TERM HUP
  if [ -n "$namespace_pid" ]; then
    # unshare itself ignores SIGINT and SIGTERM while it waits; when it ends, so does the
    # namespace's first process and with it every other one.
    kill -KILL "$namespace_pid" 2>/dev/null || true
    wait "$namespace_pid" 2>/dev/null || true
  fi
  # The mounts were only ever in the namespace, which has ended: none can be left under the
  # chroot. Should one be, the chroot is left as it is rather than deleted through it.
  if findmnt -rn -o TARGET | grep -qF "$work/"; then
    echo "Something is still mounted under $work: left in place." >&2
    return
  fi
  rm -rf --one-file-system "$work"
}
trap remove_work EXIT
trap 'remove_work; exit 130' INT
trap 'remove_work; exit 143' TERM HUP

# The project's files as they are in the working tree (those git knows of, tracked or new
# but not ignored); without git, the whole tree but for build folders and the .git folder.
copy_source() {
  local target=$1
  mkdir -p "$target"
  if git -C "$top" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$top" && git ls-files -z --cached --others --exclude-standard |
       xargs -0 sh -c 'for f; do [ -e "$f" ] || [ -L "$f" ] && printf "%s\0" "$f"; done' sh |
       tar --null -T - -cf -) | tar -C "$target" -xf -
  else
    tar -C "$top" --exclude-vcs --exclude='./build' --exclude='./build-*' -cf - . |
      tar -C "$target" -xf -
  fi
}

# Everything from here on runs in the namespace, as process 1 of its own process namespace:
# when it ends, the kernel ends every process left in the chroot and drops every mount.
in_namespace() {
  local release=$1 mirror=$2 cache=$3 work=$4
  shift 4
  local root=$work/root
  mounts=()

  unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
      umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
    done
    mounts=()
  }
  trap unmount_all EXIT
  mount_in_chroot() {
    local target=$root/$1
    shift
    mount "$@" "$target"
    mounts+=("$target")
  }
  bind_device() {
    touch "$root/dev/$1"
    mount_in_chroot "dev/$1" --bind "/dev/$1"
  }

  exec {lock}>"$cache/lock"
  flock -n "$lock" || { echo "Waiting for another run with $cache..."; flock "$lock"; }
  echo "=== debootstrap --variant=minbase $release $mirror"
  local start=$SECONDS
  if ! debootstrap --variant=minbase --components=main --cache-dir="$cache/debs" \
       "$release" "$root" "$mirror" >"$work/debootstrap.log" 2>&1; then
    tail -n 30 "$work/debootstrap.log" >&2
    echo "debootstrap failed (the log above)" >&2
    return 1
  fi
  echo "=== debootstrap: $((SECONDS - start)) s"

  # A dated snapshot of the archive keeps Release files beyond their Valid-Until date
  # (unstable's and testing's are valid for a week): apt still checks their signatures, but
  # takes them after that date.
  cat >"$root/etc/apt/apt.conf.d/50snapshot" <<'EOF'
Acquire::Check-Valid-Until "false";
EOF
  [ -e "$root/etc/hosts" ] || printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' \
    >"$root/etc/hosts"

  mount_in_chroot proc -t proc proc
  mount_in_chroot sys -t sysfs -o ro,nosuid,nodev,noexec sysfs
  mount_in_chroot dev -t tmpfs -o nosuid,mode=755 devices
  local device
  for device in null zero full random urandom tty; do bind_device "$device"; done
  mkdir "$root/dev/pts" "$root/dev/shm"
  mount_in_chroot dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts
  mount_in_chroot dev/shm -t tmpfs -o nosuid,nodev,mode=1777 shm
  ln -s pts/ptmx "$root/dev/ptmx"
  ln -s /proc/self/fd "$root/dev/fd"
  ln -s /proc/self/fd/0 "$root/dev/stdin"
  ln -s /proc/self/fd/1 "$root/dev/stdout"
  ln -s /proc/self/fd/2 "$root/dev/stderr"

  in_chroot() {
    chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
  }

  # The kept packages that the release's index, fetched now and checked against its
  # signature, names with the same SHA-256 go into the chroot's apt cache; the others are
  # dropped from the cache (older versions, or damaged).
  echo "=== packages kept from earlier runs"
  in_chroot apt-get -qq update
  local kept=("$cache"/debs/*.deb) wanted=() name rest
  if [ -e "${kept[0]}" ]; then
    local file
    for file in "${kept[@]}"; do
      file=${file##*/}
      file=${file%.deb}
      name=${file%%_*}
      rest=${file#*_}
      rest=${rest%_*}
      wanted+=("$name=${rest//%3a/:}")
    done
    in_chroot apt-cache show "${wanted[@]}" 2>/dev/null | awk '
      /^Package:/ { package = $2 } /^Version:/ { version = $2 }
      /^Architecture:/ { arch = $2 } /^SHA256:/ { sha = $2 }
      /^$/ { if (sha != "") { gsub(/:/, "%3a", version); print sha "  " package "_" version "_" arch ".deb" }
             package = version = arch = sha = "" }' >"$work/expected.sha256" || true
    local verified=0 dropped=0
    (cd "$cache/debs" && sha256sum -c "$work/expected.sha256" 2>/dev/null | sed -n 's/: OK$//p') \
      >"$work/verified" || true
    for file in "${kept[@]}"; do
      if grep -qxF "${file##*/}" "$work/verified"; then
        ln -f "$file" "$root/var/cache/apt/archives/" 2>/dev/null ||
          cp "$file" "$root/var/cache/apt/archives/"
        verified=$((verified + 1))
      else
        rm -f "$file"
        dropped=$((dropped + 1))
      fi
    done
    echo "$verified packages kept, $dropped dropped"
  else
    echo "none"
  fi
  flock -u "$lock"

  echo "=== the source tree copied to /root/velmora"
  mv "$work/source" "$root/root/velmora"

  echo "=== ${*} in the $release chroot"
  local status=0
  in_chroot bash -c 'cd /root/velmora && exec "$@"' command "$@" || status=$?

  # What apt downloaded for the chroot is kept for the next run.
  flock "$lock"
  local deb
  for deb in "$root"/var/cache/apt/archives/*.deb; do
    [ -e "$deb" ] || continue
    [ -e "$cache/debs/${deb##*/}" ] || ln "$deb" "$cache/debs/" 2>/dev/null ||
      cp "$deb" "$cache/debs/"
  done
  flock -u "$lock"
  unmount_all
  return "$status"
}

copy_source "$work/source"
start=$SECONDS
# The namespace ends with this script, even when it is killed.
setpriv --pdeathsig KILL -- unshare --mount --propagation private --pid --fork --kill-child -- \
  bash -c "set -euo pipefail; $(declare -f in_namespace); in_namespace \"\$@\"" in_namespace \
  "$release" "$mirror" "$cache" "$work" "${command[@]}" &
namespace_pid=$!
status=0
wait "$namespace_pid" || status=$?
namespace_pid=""
echo "=== $release chroot: $((SECONDS - start)) s"
exit "$status"
