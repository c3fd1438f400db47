#!/usr/bin/env bash
# Runs Steinberg's VST3 validator for Windows on one bundle under wine and judges its whole
# output, not only its exit status: the validator counts some failures as passed. It fails on any
# failed test, any ERROR: line, a missing result line or "Failed to setup/teardown test!", and
# where the bundle's moduleinfo.json does not list the class id the validator reads from the module.
#   run-validator.sh WINE_SH ARCH PREFIX VALIDATOR BUNDLE [-e]
# Exit status 77 (reported as skipped) when the validator or wine is not there.
set -uo pipefail
source "$(dirname "$0")/../checkers/validator-output.sh"
wine_sh="$1"
arch="$2"
prefix="$3"
validator="$4"
bundle="$5"
shift 5

[ -f "$validator" ] || {
  echo "skipped: $validator is not there (point the CMake cache variable KALVIX_CHECKER_TOOLS at the checkers)"
  exit 77
}
[ -d "$bundle" ] || { echo "skipped: $bundle is not built (bash scripts/build.sh builds it)"; exit 77; }

# The bundle as the Windows program sees it, through wine's drive for the root folder.
windows_bundle="Z:${bundle//\//\\}"
out="$(bash "$wine_sh" "$arch" "$prefix" run "$validator" "$@" "$windows_bundle" 2>&1 | tr -d '\r')"
status=${PIPESTATUS[0]}
echo "$out"
[ "$status" -eq 77 ] && exit 77

failures=()
[ "$status" -eq 0 ] || failures+=("exit status $status")
while IFS= read -r line; do failures+=("$line"); done < <(validator_findings "$out")
while IFS= read -r line; do failures+=("$line"); done < <(moduleinfo_findings "$out" "$bundle")

if [ "${#failures[@]}" -gt 0 ]; then
  echo
  echo "FAILED: ${#failures[@]} finding(s):"
  printf '  %s\n' "${failures[@]}"
  exit 1
fi
echo
echo "passed; the validator's remarks (Info:), counted:"
validator_remarks "$out"
exit 0
