#!/usr/bin/env bash
# How this machine runs 32-bit Windows programs under wine, chosen once per test run.
#   route.sh choose DIR [ROUTE]   builds the probe and the qemu route into DIR (build.sh), picks a
#                                 route and writes it to DIR/route for tests/win/wine.sh
#   route.sh end DIR              undoes what "choose" did to the machine (the "register" route)
#   route.sh check DIR            starts 32-bit programs through the namespace route, whatever
#                                 route the tests take, so that it keeps working where unused
# ROUTE (the environment variable KALVIX_X86_ROUTE wins over it) is auto or one of, in the order
# auto tries them:
#   native     the kernel starts 32-bit programs itself
#   namespace  qemu-i386 through a binfmt_misc handler in a private user and mount namespace,
#              entered by each wine command (kernel 6.7 or later gives each its own binfmt_misc)
#   register   as root, the same handler on the machine's binfmt_misc until "end" (kernels without
#              a binfmt_misc per namespace); auto takes it only where 32-bit programs cannot start
#   loader     qemu-i386 in place of the 32-bit wine loader, where there is no binfmt_misc at all
# Each is tried by starting a real 32-bit program (probe-i386): a check of `wine --version` passes
# under a plain qemu handler in which wine cannot start a single process. Exit status 77 (skipped,
# with the reason, also in DIR/route) when no route works here; 1 when the route does not build.
set -uo pipefail
action="$1"
SRC=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$2"
DIR=$(cd "$2" && pwd)
requested="${KALVIX_X86_ROUTE:-${3:-auto}}"
binfmt=/proc/sys/fs/binfmt_misc
# The handler of this DIR (build.sh names it).
handler() { echo "$binfmt/$(cat "$DIR/binfmt-name" 2>/dev/null || echo kalvix-i386)"; }
wine32=/usr/lib/wine/wine

# Who ran the probe: "x86_64" is the kernel itself, "i686" qemu.
probe_native() { [ "$("$DIR/probe-i386" 2>/dev/null)" = x86_64 ]; }
probe_namespace() { [ "$(bash "$SRC/in-namespace.sh" "$DIR" "$DIR/probe-i386" 2>/dev/null)" = i686 ]; }
probe_loader() { [ "$(/usr/bin/qemu-i386 "$DIR/probe-i386" 2>/dev/null)" = i686 ]; }
probe_register() {
  [ "$(id -u)" -eq 0 ] || return 1
  if ! mountpoint -q "$binfmt"; then
    mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null || return 1
    touch "$DIR/mounted-binfmt"
  fi
  # One left by a run of this tree that did not end holds an older build's interpreter open.
  [ -e "$(handler)" ] && echo -1 >"$(handler)"
  cat "$DIR/binfmt-register" >"$binfmt/register" 2>/dev/null || return 1
  touch "$DIR/registered"
  [ "$("$DIR/probe-i386" 2>/dev/null)" = i686 ]
}

unregister() {
  [ -f "$DIR/registered" ] && [ -e "$(handler)" ] && echo -1 >"$(handler)"
  [ -f "$DIR/mounted-binfmt" ] && umount "$binfmt"
  rm -f "$DIR/registered" "$DIR/mounted-binfmt"
}

# The route, or "skip: REASON".
choose() {
  [ -x "$wine32" ] || { echo "skip: $wine32, the 32-bit wine loader, is not installed (bash scripts/setup.sh installs wine32:i386)"; return; }
  local build_log
  if ! build_log=$(bash "$SRC/build.sh" "$DIR" 2>&1); then
    echo "fail: the 32-bit probe and the qemu route did not build: $build_log"
    return
  fi
  local tried=()
  case "$requested" in
    auto) tried=(native namespace register loader) ;;
    native | namespace | register | loader) tried=("$requested") ;;
    *) echo "fail: unknown KALVIX_X86_ROUTE '$requested' (auto, native, namespace, register or loader)"; return ;;
  esac
  for route in "${tried[@]}"; do
    if [ "$route" != native ] && [ ! -x /usr/bin/qemu-i386 ]; then
      echo "skip: 32-bit programs do not start here and qemu-i386 is not installed (bash scripts/setup.sh installs qemu-user)"
      return
    fi
    if "probe_$route"; then
      echo "$route"
      return
    fi
    [ "$route" = register ] && unregister
  done
  echo "skip: no way to start 32-bit programs works here (tried: ${tried[*]}; kernel $(uname -r))"
}

case "$action" in
  choose)
    unregister
    route="$(choose)"
    echo "$route" >"$DIR/route"
    case "$route" in
      skip:*) echo "skipped: ${route#skip: }"; exit 77 ;;
      fail:*) echo "${route#fail: }"; rm -f "$DIR/route"; exit 1 ;;
      *) echo "32-bit programs run here by the route: $route" ;;
    esac
    ;;
  end)
    unregister
    ;;
  check)
    [ -x /usr/bin/qemu-i386 ] || { echo "skipped: qemu-i386 is not installed (bash scripts/setup.sh installs qemu-user)"; exit 77; }
    bash "$SRC/build.sh" "$DIR" || exit 1
    if ! unshare --user --map-root-user --mount true 2>/dev/null; then
      echo "skipped: no user and mount namespaces here"
      exit 77
    fi
    if ! unshare --user --map-root-user --mount sh -c "mount -t binfmt_misc binfmt_misc $binfmt" 2>/dev/null; then
      echo "skipped: binfmt_misc cannot be mounted in a namespace here (kernel $(uname -r); 6.7 or later can)"
      exit 77
    fi
    failures=0
    registered_before=$(ls "$binfmt" 2>/dev/null)
    # The namespace's handler runs the probe even where the kernel could: qemu answers.
    ran_by="$(bash "$SRC/in-namespace.sh" "$DIR" "$DIR/probe-i386" 2>&1)"
    echo "probe in the namespace: $ran_by"
    [ "$ran_by" = i686 ] || { echo "FAILED: the probe did not run under qemu-i386 in the namespace"; failures=1; }
    # The 32-bit wine loader starts there with the shim loaded.
    if [ -x "$wine32" ]; then
      out="$(KALVIX_SHIM_DEBUG=1 bash "$SRC/in-namespace.sh" "$DIR" "$wine32" --version 2>&1)"
      echo "$out"
      grep -q 'wine-' <<<"$out" || { echo "FAILED: $wine32 did not start in the namespace"; failures=1; }
      grep -q '\[kalvix-qemu-wine\]' <<<"$out" || { echo "FAILED: the shim was not loaded into $wine32"; failures=1; }
    fi
    # Nothing outside changed.
    registered_after=$(ls "$binfmt" 2>/dev/null)
    [ "$registered_after" = "$registered_before" ] || { echo "FAILED: the machine's binfmt_misc changed"; failures=1; }
    exit "$failures"
    ;;
  *)
    echo "unknown action: $action"
    exit 2
    ;;
esac
