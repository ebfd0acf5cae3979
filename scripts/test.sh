#!/usr/bin/env bash
# Builds and runs the whole test suite headless, in a shuffled order that the printed seed repeats
# (QV_TEST_SEED=<seed> scripts/test.sh). The suite runs as parallel shards of one test program.
set -euo pipefail
bash "$(dirname "${BASH_SOURCE[0]}")/check-layers.sh"
bash "$(dirname "${BASH_SOURCE[0]}")/test-shard-end.sh"
. "$(dirname "${BASH_SOURCE[0]}")/shard-end.sh"
. "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

SEED="${QV_TEST_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}"
SHARDS="${QV_TEST_SHARDS:-$(nproc)}"
echo "Test order: shuffled with seed $SEED in $SHARDS shards (repeat with QV_TEST_SEED=$SEED)"

LOGS="$(mktemp -d)"
trap 'rm -rf "$LOGS"' EXIT
SHARD_SECONDS=1200
run_shard() {
  QT_QPA_PLATFORM=offscreen GTEST_TOTAL_SHARDS="$SHARDS" GTEST_SHARD_INDEX="$1" \
    timeout "$SHARD_SECONDS" "$BUILD_DIR/bin/quorvan_tests" --gtest_shuffle --gtest_random_seed="$SEED" \
    >"$LOGS/shard$1.log" 2>&1
}

# The test a shard's log started last and did not end, if any.
unfinished_test() {
  awk '$2 == "RUN" { test = $4 } ($2 == "OK" || $2 == "FAILED" || $2 == "SKIPPED") && $4 == test { test = "" }
       END { if (test != "") print test }' "$1"
}

pids=()
for ((i = 0; i < SHARDS; i++)); do
  run_shard "$i" &
  pids+=($!)
done

failed=0
for ((i = 0; i < SHARDS; i++)); do
  status=0
  wait "${pids[$i]}" || status=$?
  # The leak checker of the sanitized build now and then crashes in its own thread-stopping code at
  # exit ("Tracer caught signal 11") after every test passed; that is no finding, so the shard runs
  # again, up to three times. A failed test or a leak report still fails.
  for ((again = 0; again < 3; again++)); do
    if [ "$status" -ne 0 ] && grep -q 'LeakSanitizer has encountered a fatal error' "$LOGS/shard$i.log" \
      && ! grep -qE '^\[  FAILED  \]|ERROR: LeakSanitizer: detected' "$LOGS/shard$i.log"; then
      echo "Shard $((i + 1)) of $SHARDS: the leak checker itself crashed at exit after its tests passed; running the shard again."
      status=0
      run_shard "$i" || status=$?
    fi
  done
  if [ "$status" -ne 0 ]; then
    failed=1
    during="$(unfinished_test "$LOGS/shard$i.log")"
    # Counted from 1, as the shard's own log counts it; GTEST_SHARD_INDEX counts from 0.
    echo "---- shard $((i + 1)) of $SHARDS $(shard_end "$status")${during:+ during $during} ----"
    grep -E '^\[  FAILED  \]|Failure|error:|Segmentation|Aborted|terminate' "$LOGS/shard$i.log" | head -n 60 || true
    tail -n 20 "$LOGS/shard$i.log"
  fi
done
passed=$(cat "$LOGS"/shard*.log | grep -c '^\[       OK \]' || true)
echo "$passed tests passed"
if [ "$failed" -ne 0 ]; then
  echo "Some tests failed (seed $SEED)."
  exit 1
fi
echo "All tests passed (seed $SEED)."
