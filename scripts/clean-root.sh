#!/usr/bin/env bash
# A clean Debian system in a folder, for installing the package where only
# what its Depends bring is there (tests/package/test_CleanSystem.cpp).
# Root only.
#
#   clean-root.sh image       makes the cached image if it is missing and
#                             prints its path (waits while another run makes it)
#   clean-root.sh up DIR      unpacks the image into DIR (which must not exist),
#                             mounts what programs need there, ready for apt-get
#                             (the host's downloaded packages in its apt cache)
#   clean-root.sh down DIR    ends every process running in DIR, unmounts all
#                             that is mounted under it and removes it
#   clean-root.sh sweep       takes down the folders of runs that were killed
#   clean-root.sh parent      prints the folder every DIR must be in
#
# The image: Debian's minimal system (mmdebstrap's minbase) of the suite this
# machine installs from, and the tools a test needs to see and answer a
# window. Nothing of Qt: that must come from the package. It is cached under
# ${XDG_CACHE_HOME:-~/.cache}/lexomancer, named by a hash of what it is made
# of, so a change to the recipe or the package sources makes a new one.
#
# DIR is a tmpfs: the root lives in memory (about 1.2 GB with the package
# installed) and goes with the unmount. Nothing of the host is bind-mounted
# into it: /dev is a tmpfs of its own with the few device nodes programs
# open, /proc, /sys and /dev/pts are mounts of their own, and the host's
# downloaded packages are the lower, never written layer of an overlay.
set -euo pipefail

suite=bookworm
variant=minbase
# Xvfb for a screen, evilwm (the smallest window manager that focuses and
# closes windows as a desktop does), xdotool to find windows and press keys.
tools=xvfb,evilwm,xdotool
# Where this machine installs from; the same suites of Debian elsewhere.
host_sources=/etc/apt/sources.list.d/debian.sources
default_sources="Types: deb
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
"
host_archives=/var/cache/apt/archives
roots_parent="${TMPDIR:-/tmp}/lexomancer-clean-roots"

die() { echo "clean-root: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || die "needs root"

sources_text() {
  if [ -f "$host_sources" ]; then cat "$host_sources"; else printf '%s' "$default_sources"; fi
}

# apt options of the host that the root needs too (an archive whose
# Release files are past their date is still taken here).
apt_options=()
eval "$(apt-config shell valid_until Acquire::Check-Valid-Until check_date Acquire::Check-Date)"
[ "${valid_until:-}" != false ] || apt_options+=('Acquire::Check-Valid-Until "false";')
[ "${check_date:-}" != false ] || apt_options+=('Acquire::Check-Date "false";')

cache_dir="${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/lexomancer"
key=$({ echo "recipe 1 $suite $variant $tools"; printf '%s\n' "${apt_options[@]}"; sources_text; } |
  sha256sum | cut -c1-16)
image="$cache_dir/clean-root-$suite-$key.tar"

make_image() {
  mkdir -p "$cache_dir"
  exec 9>"$image.lock"
  flock 9
  if [ -f "$image" ]; then
    touch "$image"
    echo "$image"
    return
  fi
  command -v mmdebstrap >/dev/null || die "mmdebstrap is missing (scripts/setup.sh installs it)"
  sources_file=$(mktemp --suffix=.sources)
  part="${image%.tar}.part-$$.tar"
  trap 'rm -f "$sources_file" "$part"' EXIT
  sources_text >"$sources_file"
  local o options=() hook
  for o in "${apt_options[@]}"; do options+=(--aptopt="$o"); done
  # The host's downloaded packages as hard links in mmdebstrap's apt cache,
  # so that it downloads only what this machine never fetched (nothing is
  # linked where the two are on different file systems). mmdebstrap removes
  # the links, not the host's files. It runs the hook with sh, its temporary
  # root as $1.
  printf -v hook 'mkdir -p "$1/var/cache/apt/archives" && { find %q -maxdepth 1 -name "*.deb" -type f -exec cp -l -n -t "$1/var/cache/apt/archives" {} + 2>/dev/null || true; }' "$host_archives"
  if ! mmdebstrap --mode=root --format=tar --variant="$variant" --include="$tools" "${options[@]}" --setup-hook="$hook" \
      "$suite" "$part" "$sources_file" >"$image.log" 2>&1; then
    tail -n 40 "$image.log" >&2
    die "mmdebstrap failed (whole log: $image.log)"
  fi
  mv "$part" "$image"
  # Images of other recipes, unused for a week, go.
  find "$cache_dir" -maxdepth 1 -name 'clean-root-*.tar' ! -path "$image" -mtime +7 -delete
  echo "$image"
}

# Every process whose root directory is in the folder, killed until none is left.
end_processes() {
  local dir="$1" pid root left
  for _ in $(seq 1 50); do
    left=0
    for p in /proc/[0-9]*; do
      root=$(readlink "$p/root" 2>/dev/null) || continue
      case "$root" in
        "$dir" | "$dir"/*)
          pid=${p#/proc/}
          kill -KILL "$pid" 2>/dev/null || true
          left=1
          ;;
      esac
    done
    [ "$left" -eq 0 ] && return 0
    sleep 0.1
  done
  die "processes in $dir would not end"
}

# Mount points at or under the folder, deepest first.
mounts_under() {
  awk -v dir="$1" '{ m = $5; gsub(/\\040/, " ", m); if (m == dir || index(m, dir "/") == 1) print length(m) "\t" m }' \
    /proc/self/mountinfo | sort -rn | cut -f2-
}

# Only a folder right inside roots_parent is ever made, emptied or removed.
check_place() {
  local parent
  mkdir -p "$roots_parent"
  parent=$(realpath -e "$roots_parent")
  [ "$(realpath -m "$(dirname -- "$1")")" = "$parent" ] && [ -n "$(basename -- "$1")" ] ||
    die "$1 is not a folder in $parent"
}

up() {
  local dir="$1" src node name major minor
  check_place "$dir"
  [ ! -e "$dir" ] || die "$dir exists already"
  src=$(make_image)
  mkdir -p "$dir"
  # The whole root in memory: quick to fill, and gone once unmounted.
  mount -t tmpfs -o mode=0755,size=8g clean-root "$dir"
  tar -C "$dir" --numeric-owner -xpf "$src"
  mount -t proc -o nosuid,nodev,noexec proc "$dir/proc"
  mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$dir/sys"
  mount -t tmpfs -o nosuid,mode=0755 dev "$dir/dev"
  for node in null:1:3 zero:1:5 full:1:7 random:1:8 urandom:1:9 tty:5:0; do
    IFS=: read -r name major minor <<<"$node"
    mknod -m 0666 "$dir/dev/$name" c "$major" "$minor"
  done
  ln -s /proc/self/fd "$dir/dev/fd"
  ln -s /proc/self/fd/0 "$dir/dev/stdin"
  ln -s /proc/self/fd/1 "$dir/dev/stdout"
  ln -s /proc/self/fd/2 "$dir/dev/stderr"
  mkdir "$dir/dev/pts" "$dir/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$dir/dev/pts"
  ln -s pts/ptmx "$dir/dev/ptmx"
  mount -t tmpfs -o nosuid,nodev,mode=1777 shm "$dir/dev/shm"
  # The network as the host has it, for apt.
  cp /etc/resolv.conf "$dir/etc/resolv.conf"
  [ ! -f /etc/hosts ] || cp /etc/hosts "$dir/etc/hosts"
  # The host's downloaded packages seen through an overlay: apt in the root
  # takes them and writes what it downloads above them, never into them.
  # Where the kernel has no overlays, apt downloads them all.
  local cache="$dir/var/cache/apt"
  if [ -d "$host_archives" ]; then
    mkdir -p "$cache/.host-packages" "$cache/.host-packages-work"
    mount -t overlay -o "lowerdir=$host_archives,upperdir=$cache/.host-packages,workdir=$cache/.host-packages-work" \
      host-packages "$cache/archives" 2>/dev/null || echo "clean-root: no overlay of $host_archives" >&2
  fi
  chroot "$dir" apt-get update -qq
}

down() {
  local dir="$1" left
  check_place "$dir"
  [ -e "$dir" ] || return 0
  dir=$(realpath -e "$dir")
  check_place "$dir"
  end_processes "$dir"
  while read -r m; do
    [ -n "$m" ] || continue
    umount "$m" 2>/dev/null || umount -l "$m"
  done < <(mounts_under "$dir")
  left=$(mounts_under "$dir")
  [ -z "$left" ] || die "still mounted, $dir is kept: $left"
  # Nothing is mounted there any more, so what is left is the empty
  # mount point, or what an "up" wrote before it failed.
  rm -rf --one-file-system -- "$dir"
}

# Running, and not a zombie left for a parent that never waits.
alive() {
  local state
  state=$(sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

# A run's folder is named by the test's process id: one whose process is
# gone was killed before it could take its root down.
sweep() {
  [ -d "$roots_parent" ] || return 0
  local d
  for d in "$roots_parent"/*; do
    [ -d "$d" ] || continue
    case "${d##*/}" in *[!0-9]* | '') continue ;; esac
    alive "${d##*/}" || down "$d"
  done
}

case "${1:-}" in
  image) make_image ;;
  up) [ $# -eq 2 ] || die "usage: $0 up DIR"; up "$2" ;;
  down) [ $# -eq 2 ] || die "usage: $0 down DIR"; down "$2" ;;
  sweep) sweep ;;
  parent) echo "$roots_parent" ;;
  *) die "usage: $0 image | up DIR | down DIR | sweep | parent" ;;
esac
