#!/usr/bin/env bash
# DSP load of KalvixLevrider beside Ardour's "ACE Compressor (stereo)", both fed the same
# programme and side-chain in one headless Ardour session, measured by Ardour itself
# (PluginInsert:get_stats) while the session is exported. Run by hand:
#   bash bench/ardour/dsp-load.sh [bundle] [seconds] [rounds]
# The bundle defaults to dist/linux/KalvixLevrider.vst3; each round exports `seconds` of audio
# (default 30) in cycles of 1024 frames at 48 kHz and prints both plug-ins' average, fastest and
# slowest cycle; the last line gives the median ratios.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bundle="$(realpath "${1:-$here/../../dist/linux/KalvixLevrider.vst3}")"
seconds="${2:-30}"
rounds="${3:-5}"
lua_tool="$(command -v ardour7-lua || command -v ardour8-lua || true)"
scanner="$(ls /usr/lib/ardour7/ardour-vst3-scanner /usr/lib/ardour8/ardour-vst3-scanner 2>/dev/null | head -n 1 || true)"
[ -d "$bundle" ] || { echo "no bundle at $bundle (build it first)"; exit 1; }
[ -n "$lua_tool" ] && [ -n "$scanner" ] || { echo "needs Ardour's ardour7-lua and ardour-vst3-scanner"; exit 1; }

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.vst3" "$home/config/$(basename "$(dirname "$scanner")")/scripts"
cp -r "$bundle" "$home/.vst3/"
# The signal generator is a Lua DSP script, found in the user's script folder.
cp "$here/bench-signal.lua" "$home/config/$(basename "$(dirname "$scanner")")/scripts/"
# Ardour loads plug-ins from its scan cache, which keeps whole seconds: scan a second later.
sleep 1
export HOME="$home" XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config"
LD_LIBRARY_PATH="$(dirname "$scanner")" "$scanner" -f "$home/.vst3/$(basename "$bundle")" >/dev/null 2>&1

# Each round is a session of its own: Ardour does not always survive a second export or closing
# a session, and a round that fails is tried once more.
lines=""
for round in $(seq "$rounds"); do
  for attempt in 1 2; do
    rm -rf "$home/session"
    out="$(KALVIX_SESSION_DIR="$home/session" KALVIX_SECONDS="$seconds" timeout 600 "$lua_tool" "$here/dsp-load.lua" 2>&1 || true)"
    line="$(grep -E "^KalvixLevrider " <<<"$out" || true)"
    [ -n "$line" ] && break
  done
  [ -n "$line" ] || { echo "$out" | tail -n 20; echo "round $round failed"; exit 1; }
  [ "$round" = 1 ] && echo "$(grep -E "^cycle:" <<<"$out"), $seconds s exported per round"
  echo "round $round: $line"
  lines+="$line"$'\n'
done
# The average per cycle is the figure compared; the fastest cycle shows the work without
# interruptions. Medians over the rounds.
ratios() { tr -d '(),' <<<"$lines" | awk -v col="$1" 'NF { print (col == "avg" ? $2 / $11 : $5 / $14) }' | sort -g; }
median() { awk '{ v[NR] = $1 } END { printf "%.2f", v[int((NR + 1) / 2)] }'; }
echo "median ratio KalvixLevrider / ACE Compressor over $rounds rounds:" \
  "$(ratios avg | median) of the average cycle, $(ratios fast | median) of the fastest"
