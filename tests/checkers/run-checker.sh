#!/usr/bin/env bash
# Runs one conformance checker on the VST3 bundle and judges its whole output, not only its exit
# status: the validator counts some failures as passed.
#   run-checker.sh validator|validator-extensive|pluginval TOOL BUNDLE
# Exit status 77 (reported as skipped) when the tool is not there.
set -uo pipefail
source "$(dirname "$0")/validator-output.sh"
kind="$1"
tool="$2"
bundle="$3"

if [ ! -x "$tool" ]; then
  echo "skipped: $tool is not there (point the CMake cache variable KALVIX_CHECKER_TOOLS at the checkers)"
  exit 77
fi
[ -d "$bundle" ] || { echo "no bundle at $bundle"; exit 1; }

# The checkers keep settings under the home folder: give them a throw-away one.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"

case "$kind" in
  validator) command=("$tool" "$bundle") ;;
  validator-extensive) command=("$tool" -e "$bundle") ;;
  pluginval) command=("$tool" --strictness-level 10 --random-seed 0x2a --validate "$bundle") ;;
  *) echo "unknown checker: $kind"; exit 2 ;;
esac

out="$("${command[@]}" 2>&1)"
status=$?
echo "$out"

failures=()
[ "$status" -eq 0 ] || failures+=("exit status $status")
case "$kind" in
  validator*)
    while IFS= read -r line; do failures+=("$line"); done < <(validator_findings "$out")
    while IFS= read -r line; do failures+=("$line"); done < <(moduleinfo_findings "$out" "$bundle")
    ;;
  pluginval)
    while IFS= read -r line; do failures+=("$line"); done < <(grep -E 'ERROR:|^!!! |FAILED' <<<"$out")
    [ "$(tail -n 1 <<<"$out")" = "SUCCESS" ] || failures+=("the run did not end in SUCCESS")
    ;;
esac

if [ "${#failures[@]}" -gt 0 ]; then
  echo
  echo "FAILED: ${#failures[@]} finding(s):"
  printf '  %s\n' "${failures[@]}"
  exit 1
fi
if [[ "$kind" == validator* ]]; then
  echo
  echo "passed; the validator's remarks (Info:), counted:"
  validator_remarks "$out"
fi
exit 0
