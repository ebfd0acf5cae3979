#!/usr/bin/env bash
# Builds and runs the whole test suite headless, in a shuffled order that the printed seed repeats
# (QV_TEST_SEED=<seed> scripts/test.sh). The suite runs as parallel shards of one test program.
set -euo pipefail
bash "$(dirname "${BASH_SOURCE[0]}")/check-layers.sh"
. "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

SEED="${QV_TEST_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}"
SHARDS="${QV_TEST_SHARDS:-$(nproc)}"
echo "Test order: shuffled with seed $SEED in $SHARDS shards (repeat with QV_TEST_SEED=$SEED)"

LOGS="$(mktemp -d)"
trap 'rm -rf "$LOGS"' EXIT
run_shard() {
  QT_QPA_PLATFORM=offscreen GTEST_TOTAL_SHARDS="$SHARDS" GTEST_SHARD_INDEX="$1" \
    timeout 1200 "$BUILD_DIR/bin/quorvan_tests" --gtest_shuffle --gtest_random_seed="$SEED" \
    >"$LOGS/shard$1.log" 2>&1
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
      echo "Shard $i: the leak checker itself crashed at exit after its tests passed; running the shard again."
      status=0
      run_shard "$i" || status=$?
    fi
  done
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "---- shard $i of $SHARDS failed ----"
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
