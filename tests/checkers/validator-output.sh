# How the checker scripts read a run of Steinberg's VST3 validator (sourced, not run).

# The run's findings, one a line: ERROR: lines (the validator prints some inside tests that it
# still counts as passed), failed tests, "Failed to setup/teardown test!" (which it does not count
# at all), and a missing result line or one with a failed test.
#   validator_findings OUTPUT
validator_findings() {
  grep -E 'ERROR:|\[(Failed|FAILED)\]|Failed to setup/teardown test' <<<"$1"
  grep -qE '^Result: [1-9][0-9]* tests passed, 0 tests failed$' <<<"$1" || echo "no result line with 0 tests failed"
}

# The validator's remarks (Info:), without its section headers and listings, counted, for whoever
# reads the log.
#   validator_remarks OUTPUT
validator_remarks() {
  grep -E '^Info:' <<<"$1" |
    grep -vE '===|^Info: +Parameter [0-9]{3} \(id=|processed successfully|Tested Sample Rates|(In|Out) ?\[[0-9]+\]:|Unit[0-9]{3}|Audio Bus \(|Bus Arrangement \(' |
    sed -E 's/ +/ /g' | sort | uniq -c | sort -rn
}

# The bundle's moduleinfo.json against the class ids that the validator read from the loaded
# module's factory ("cid = ..." in the validator's own text): hosts that list the plug-in from that
# file without loading it must find each of them there as a "CID".
#   moduleinfo_findings OUTPUT BUNDLE
moduleinfo_findings() {
  local info="$2/Contents/Resources/moduleinfo.json" cid
  [ -s "$info" ] || { echo "no Contents/Resources/moduleinfo.json"; return; }
  while read -r cid; do
    grep -qF "\"CID\": \"$cid\"" "$info" || echo "moduleinfo.json does not list the factory's class id $cid"
  done < <(sed -nE 's/^\s*cid = ([0-9A-F]{32})\s*$/\1/p' <<<"$1")
}
