#!/usr/bin/env bash
# Checks the words test.sh prints for how a shard ended, through the same function, for a failed
# test, the time limit, a kill and a polite stop. Names every row that is wrong, and fails.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/shard-end.sh"

SHARD_SECONDS=1200
bad=0
while IFS='|' read -r status expected; do
  got="$(shard_end "$status")"
  if [ "$got" != "$expected" ]; then
    echo "shard_end $status: expected \"$expected\", got \"$got\""
    bad=1
  fi
done <<'ROWS'
1|exited with status 1
124|timed out after 1200 s
137|was ended by signal 9 (KILL)
143|was ended by signal 15 (TERM)
ROWS
exit "$bad"
