#!/usr/bin/env bash
# in-namespace.sh DIR COMMAND...: runs COMMAND in a private user and mount namespace with a
# binfmt_misc instance of its own (kernel 6.7 or later), in which DIR's qemu-i386 interpreter
# (build.sh) starts every i386 program; nothing outside the namespace changes. A handler there
# takes precedence over the kernel's own loader, so this runs through qemu even where the kernel
# could run i386 programs itself. The namespace's root is the caller's user (as root, root), so
# files and the wineserver's socket under /tmp are shared with the caller and other namespaces.
# KALVIX_X86_NAMESPACE is set inside.
set -euo pipefail
DIR=$(cd "$1" && pwd)
shift
exec unshare --user --map-root-user --mount --propagation private bash -c '
  set -e
  mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  cat "$0/binfmt-register" >/proc/sys/fs/binfmt_misc/register
  export KALVIX_X86_NAMESPACE=1
  exec "$@"' "$DIR" "$@"
