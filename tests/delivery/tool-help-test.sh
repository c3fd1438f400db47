#!/usr/bin/env bash
# Each tool answers --help with its usage on stdout and success, writes nothing, and refuses a
# call without arguments with its usage on stderr.
set -uo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
for tool in "$@"; do
  name="$(basename "$tool")"
  out="$("$tool" --help 2>/dev/null)" || { echo "$name --help failed"; failed=1; }
  grep -q "^usage: $name" <<<"$out" || { echo "$name --help printed no usage: $out"; failed=1; }
  if [ -n "$(ls -A)" ]; then echo "$name --help wrote: $(ls -A)"; failed=1; rm -rf ./* ./.[!.]*; fi
  if "$tool" >/dev/null 2>"$work.err"; then echo "$name without arguments succeeded"; failed=1; fi
  grep -q "^usage: $name" "$work.err" || { echo "$name without arguments gave no usage"; failed=1; }
done
rm -f "$work.err"
exit "$failed"
