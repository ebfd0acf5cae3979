#!/usr/bin/env bash
# Runs every fuzz target of the sanitized build (scripts/test-sanitized.sh builds them) for a fixed
# time, QV_FUZZ_SECONDS each (25 by default), side by side, and prints how many inputs each ran. A
# failed property or a sanitizer report fails the run; the input that caused it is kept in
# build-sanitize/fuzz-findings/ (replay it by giving its path to the fuzz target).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
SECONDS_EACH="${QV_FUZZ_SECONDS:-25}"
FINDINGS="$BUILD_DIR/fuzz-findings"
mkdir -p "$FINDINGS"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp"
# As scripts/test-sanitized.sh says: keeps the leak checker from crashing on a bogus dynamic TLS range.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

shopt -s nullglob
fuzzers=("$BUILD_DIR"/bin/fuzz_*)
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "No fuzz targets in $BUILD_DIR/bin: run scripts/test-sanitized.sh first."
  exit 1
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
pids=()
for fuzzer in "${fuzzers[@]}"; do
  name="$(basename "$fuzzer")"
  mkdir -p "$WORK/$name"
  extra=()
  # The text control's toolkit fills its glyph caches as it goes, which the per-input leak check
  # would take for leaks (and slow down tenfold); the sanitized suite checks for leaks at exit.
  [ "$name" = fuzz_rich_text_box ] && extra=(-detect_leaks=0)
  # A target's seeds (fuzz/seeds/<target>) are read, never written: new inputs go to the work folder.
  seeds=()
  [ -d "$ROOT/fuzz/seeds/${name#fuzz_}" ] && seeds=("$ROOT/fuzz/seeds/${name#fuzz_}")
  "$fuzzer" -max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 "${extra[@]}" \
    -artifact_prefix="$FINDINGS/$name-" "$WORK/$name" "${seeds[@]}" >"$FINDINGS/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
echo "Fuzz targets, $SECONDS_EACH s each:"
for i in "${!fuzzers[@]}"; do
  name="$(basename "${fuzzers[$i]}")"
  status=passed
  wait "${pids[$i]}" || { status=FAILED; failed=1; }
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$FINDINGS/$name.log" | tail -n 1 | awk '{print $2}')"
  printf '  %-22s %12s runs  %s\n' "$name" "${runs:-?}" "$status"
  if [ "$status" != passed ]; then
    grep -E 'property failed|ERROR|SUMMARY|runtime error|Test unit written' "$FINDINGS/$name.log" | head -n 20 || true
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "A fuzz target failed; its input is in $FINDINGS."
  exit 1
fi
echo "All fuzz targets passed."
