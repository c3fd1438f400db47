#!/usr/bin/env bash
# scripts/setup.sh stops at once, with one line saying what it needs, on a machine that is not
# Debian or Ubuntu, and for a user who is neither root nor has sudo. Nothing is installed: the
# package tools it could reach are stand-ins that record being called.
set -uo pipefail
setup="$(cd "$(dirname "$0")/../.." && pwd)/scripts/setup.sh"
work="$(mktemp -d)"
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/rec"
chmod 777 "$work/rec"
for tool in bash id dirname; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
for tool in apt-get sudo cmake; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/rec/called"\n' "$tool" "$work" >"$work/bin/$tool"
  chmod 755 "$work/bin/$tool"
done
failed=0

# Runs setup.sh with the given os-release and PATH; expects a refusal of one line naming $4.
expect_refusal() {
  local what="$1" release="$2" path="$3" needs="$4"
  shift 4
  local out status
  out="$(KALVIX_OS_RELEASE="$release" PATH="$path" "$@" bash "$setup" 2>&1)"
  status=$?
  if [ "$status" -eq 0 ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ] || ! grep -q "$needs" <<<"$out"; then
    echo "$what: expected one line about $needs and a failure, got status $status:"; echo "$out"; failed=1
  fi
  if [ -e "$work/rec/called" ]; then
    echo "$what: the set-up went on to run: $(cat "$work/rec/called")"; failed=1
    rm -f "$work/rec/called"
  fi
}

printf 'ID=fedora\nID_LIKE="rhel centos"\n' >"$work/fedora"
printf 'ID=debian\n' >"$work/debian"
expect_refusal "Fedora" "$work/fedora" "$work/bin" "Debian or Ubuntu"
expect_refusal "no os-release" "$work/missing" "$work/bin" "Debian or Ubuntu"

# Debian, an ordinary user, no sudo on the PATH.
rm "$work/bin/sudo"
if [ "$(id -u)" -eq 0 ]; then
  setpriv="$(command -v setpriv || true)"
  if [ -n "$setpriv" ] && "$setpriv" --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    expect_refusal "user without sudo" "$work/debian" "$work/bin" "root, or install sudo" \
      "$setpriv" --reuid=65534 --regid=65534 --clear-groups
  else
    echo "cannot run as an ordinary user here: the sudo case is not checked"
  fi
else
  expect_refusal "user without sudo" "$work/debian" "$work/bin" "root, or install sudo"
fi
exit "$failed"
