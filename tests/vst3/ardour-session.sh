#!/usr/bin/env bash
# Loads the plug-in into a headless Ardour session, runs it, saves and reloads the session.
set -euo pipefail
lua_tool="$1"
scanner="$2"
bundle="$3"
if [ ! -x "$lua_tool" ] || [ ! -x "$scanner" ]; then
  echo "skipped: Ardour's headless session tool or VST3 scanner is not installed (Debian package ardour)"
  exit 77
fi
here="$(cd "$(dirname "$0")" && pwd)"

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.vst3"
cp -r "$bundle" "$home/.vst3/"
# Ardour loads plug-ins from its scan cache, which keeps whole seconds: scan a second later.
sleep 1
export HOME="$home" XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config"
LD_LIBRARY_PATH="$(dirname "$scanner")" "$scanner" -f "$home/.vst3/$(basename "$bundle")" >/dev/null 2>&1

out="$(KALVIX_SESSION_DIR="$home/session" timeout 120 "$lua_tool" "$here/ardour-session.lua" 2>&1)" || {
  echo "$out"; echo "ardour session failed"; exit 1; }
echo "$out"
grep -qF "parameters: 21" <<<"$out" || { echo "unexpected parameter count"; exit 1; }
grep -qE "reloaded: programme KalvixLevrider Ref. Attack = 1234" <<<"$out" || { echo "value not restored"; exit 1; }
grep -qF "done" <<<"$out" || { echo "did not finish"; exit 1; }
grep -q 'unique-id="F2AEE70D00DE4F4E4B766C784B7A6C72"' "$home/session/kalvix.ardour" || { echo "plug-in not in the session"; exit 1; }
