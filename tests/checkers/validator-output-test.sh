#!/usr/bin/env bash
# How a validator run is judged, on outputs of the validator's own form: a clean run passes; a
# failed test (the "not a bundle" remark included), an ERROR: line inside a test it counts as
# passed, "Failed to setup/teardown test!", a missing result line or one with no test passed
# each fail it; so does a bundle whose moduleinfo.json does not list the class id the validator
# read from the module.
set -uo pipefail
source "$(dirname "$0")/validator-output.sh"

failed=0
# expect NAME pass|fail FINDINGS
expect() {
  if [ "$2" = pass ] && [ -n "$3" ]; then
    echo "$1: judged as failing: $3"
    failed=1
  elif [ "$2" = fail ] && [ -z "$3" ]; then
    echo "$1: judged as passing"
    failed=1
  fi
}

clean='  Class Info 0:
	name = KalvixLevrider
	cid = F2AEE70D00DE4F4E4B766C784B7A6C72
[Check Processing]
Info:  ===Check Processing ====================================
[Succeeded]
Result: 40 tests passed, 0 tests failed'

expect "a clean run" pass "$(validator_findings "$clean")"
expect "a failed test" fail "$(validator_findings "${clean/0 tests failed/1 tests failed}
[Failed]")"
expect "not a bundle" fail "$(validator_findings "Invalid bundle structure: Not a bundle: 'Z:\\KalvixLevrider.vst3'
Result: 39 tests passed, 1 tests failed")"
expect "an ERROR: line in a passed test" fail "$(validator_findings "[Parameter Bypass persistence]
ERROR: bypass not restored
[Succeeded]
$clean")"
expect "a failed set-up" fail "$(validator_findings "Failed to setup/teardown test!
$clean")"
expect "no result line" fail "$(validator_findings "[Check Processing]
[Succeeded]")"
expect "no test passed" fail "$(validator_findings "Result: 0 tests passed, 0 tests failed")"

bundle="$(mktemp -d)"
trap 'rm -rf "$bundle"' EXIT
info="$bundle/Contents/Resources/moduleinfo.json"
expect "no moduleinfo.json" fail "$(moduleinfo_findings "$clean" "$bundle")"
mkdir -p "$(dirname "$info")"
echo '{"Classes": [{"CID": "F2AEE70D00DE4F4E4B766C784B7A6C72"}]}' >"$info"
expect "moduleinfo.json with the factory's class id" pass "$(moduleinfo_findings "$clean" "$bundle")"
# The COM layout's bytes in memory order are not the text hosts read.
echo '{"Classes": [{"CID": "0DE7AEF2DE004E4F4B766C784B7A6C72"}]}' >"$info"
expect "moduleinfo.json with another class id" fail "$(moduleinfo_findings "$clean" "$bundle")"
exit "$failed"
