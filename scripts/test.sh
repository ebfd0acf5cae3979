#!/usr/bin/env bash
# Builds and runs the whole test suite headless, in a shuffled order that the printed seed repeats
# (QV_TEST_SEED=<seed> scripts/test.sh). The suite runs as parallel shards of one test program.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

SEED="${QV_TEST_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}"
SHARDS="${QV_TEST_SHARDS:-$(nproc)}"
echo "Test order: shuffled with seed $SEED in $SHARDS shards (repeat with QV_TEST_SEED=$SEED)"

LOGS="$(mktemp -d)"
trap 'rm -rf "$LOGS"' EXIT
pids=()
for ((i = 0; i < SHARDS; i++)); do
  QT_QPA_PLATFORM=offscreen GTEST_TOTAL_SHARDS="$SHARDS" GTEST_SHARD_INDEX="$i" \
    timeout 1200 "$BUILD_DIR/bin/quorvan_tests" --gtest_shuffle --gtest_random_seed="$SEED" \
    >"$LOGS/shard$i.log" 2>&1 &
  pids+=($!)
done

failed=0
for ((i = 0; i < SHARDS; i++)); do
  if ! wait "${pids[$i]}"; then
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
