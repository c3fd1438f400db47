#!/usr/bin/env bash
# Runs Steinberg's VST3 validator for Windows on one module under wine and judges its whole
# output, not only its exit status: the validator counts some failures as passed.
#   run-validator.sh WINE_SH ARCH PREFIX VALIDATOR MODULE [-e]
# Exit status 77 (reported as skipped) when the validator or wine is not there.
set -uo pipefail
wine_sh="$1"
arch="$2"
prefix="$3"
validator="$4"
module="$5"
shift 5

[ -f "$validator" ] || {
  echo "skipped: $validator is not there (point the CMake cache variable KALVIX_CHECKER_TOOLS at the checkers)"
  exit 77
}
[ -f "$module" ] || { echo "skipped: $module is not built (bash scripts/build.sh builds it)"; exit 77; }

# The module as the Windows program sees it, through wine's drive for the root folder.
windows_module="Z:${module//\//\\}"
out="$(bash "$wine_sh" "$arch" "$prefix" run "$validator" "$@" "$windows_module" 2>&1 | tr -d '\r')"
status=${PIPESTATUS[0]}
echo "$out"
[ "$status" -eq 77 ] && exit 77

failures=()
while IFS= read -r line; do failures+=("$line"); done < <(grep -E 'ERROR:|\[(Failed|FAILED)\]|Failed to setup/teardown test' <<<"$out")

result="$(grep -E '^Result: [0-9]+ tests passed, [0-9]+ tests failed$' <<<"$out")"
if [ -z "$result" ]; then
  failures+=("no result line")
else
  passed="$(sed -E 's/^Result: ([0-9]+) tests passed.*/\1/' <<<"$result")"
  failed="$(sed -E 's/.* ([0-9]+) tests failed$/\1/' <<<"$result")"
  # The deliverable is a single module file, the Windows form that every VST3 host loads; the
  # validator reports that form as "not a bundle" and counts it as one failed test. Every test
  # it runs on the module itself must pass.
  single_file=0
  if grep -qF "Invalid bundle structure: Not a bundle: '$windows_module'" <<<"$out"; then
    single_file=1
    failed=$((failed - 1))
  fi
  [ "$passed" -gt 0 ] || failures+=("no test passed")
  [ "$failed" -eq 0 ] || failures+=("$failed test(s) failed")
  # Its exit status counts that remark as a failure too.
  [ "$status" -eq 0 ] || [ "$single_file" -eq 1 ] || failures+=("exit status $status")
fi

if [ "${#failures[@]}" -gt 0 ]; then
  echo
  echo "FAILED: ${#failures[@]} finding(s):"
  printf '  %s\n' "${failures[@]}"
  exit 1
fi
echo
echo "passed: $passed tests"
exit 0
