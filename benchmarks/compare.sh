#!/usr/bin/env bash
# Runs the benchmarks of this tree beside the same benchmark sources built on an earlier commit
# (default: where this branch left main), in interleaved rounds on the same machine, and prints the
# median over the rounds of every figure each benchmark reports, before and after.
#
#   benchmarks/compare.sh [COMMIT]
#
# QV_BENCH_FILTER  benchmarks to run (a --benchmark_filter pattern; default: opening's peak memory,
#                  tag-pair insertion and Undo, Replace All, Find Next)
# QV_BENCH_ROUNDS  rounds, each running both builds in turn, the first one alternating (default 3)
# QV_BENCH_HTML    folder whose HTML files make the pages (default /usr/share/doc); empty for the
#                  generated table pages
# QV_BENCH_WORK    where the earlier commit is unpacked and built (default /tmp/quorvan-bench-<commit>)
# QV_BENCH_BEFORE_SOURCES  commit whose benchmarks/ the earlier build takes, for an earlier commit
#                  whose interfaces this tree's benchmarks no longer compile against (default: this
#                  tree's benchmarks)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BASE="$(git -C "$ROOT" rev-parse --verify "${1:-$(git -C "$ROOT" merge-base HEAD main)}^{commit}")"
FILTER="${QV_BENCH_FILTER:-BM_PeakMemoryOfOpening|BM_InsertTagPairInTheMiddle|BM_ReplaceAll100kHits|BM_FindNextNearTheEnd}"
ROUNDS="${QV_BENCH_ROUNDS:-3}"
export QV_BENCH_HTML="${QV_BENCH_HTML-/usr/share/doc}"
WORK="${QV_BENCH_WORK:-/tmp/quorvan-bench-${BASE:0:7}}"
JOBS=6

build() { # source folder, build folder
  export CCACHE_BASEDIR="$1" CCACHE_NOHASHDIR=1
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$2" -j"$JOBS" --target quorvan_bench
}

# The earlier sources with this tree's benchmarks, so both sides measure the same things.
mkdir -p "$WORK/src"
if [ ! -f "$WORK/src/CMakeLists.txt" ]; then
  git -C "$ROOT" archive "$BASE" | tar -x -C "$WORK/src"
fi
rm -rf "$WORK/src/benchmarks"
if [ -n "${QV_BENCH_BEFORE_SOURCES:-}" ]; then
  git -C "$ROOT" archive "$QV_BENCH_BEFORE_SOURCES" benchmarks | tar -x -C "$WORK/src"
else
  cp -r "$ROOT/benchmarks" "$WORK/src/benchmarks"
fi
build "$WORK/src" "$WORK/build"
build "$ROOT" "$ROOT/build"

OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
echo "Before: ${BASE:0:7}  after: $(git -C "$ROOT" rev-parse --short HEAD)$(git -C "$ROOT" diff --quiet HEAD || echo ' + changes')"
echo "Pages: ${QV_BENCH_HTML:-generated}   load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((r = 1; r <= ROUNDS; r++)); do
  sides=(before after)
  ((r % 2)) || sides=(after before)
  for side in "${sides[@]}"; do
    bin="$ROOT/build/bin/quorvan_bench"
    [ "$side" = before ] && bin="$WORK/build/bin/quorvan_bench"
    echo "Round $r: $side (load $(cut -d' ' -f1 /proc/loadavg))"
    QT_QPA_PLATFORM=offscreen "$bin" --benchmark_filter="$FILTER" \
      --benchmark_out="$OUT/$side-$r.json" --benchmark_out_format=json >"$OUT/$side-$r.log" 2>&1 \
      || { cat "$OUT/$side-$r.log"; exit 1; }
    grep '^BM_' "$OUT/$side-$r.log" || true
  done
done
echo "Load at end: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$OUT" <<'EOF'
import glob, json, statistics, sys
plain = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
         "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
         "aggregate_name", "aggregate_unit", "error_occurred", "error_message"}
figures = {}
for path in sorted(glob.glob(sys.argv[1] + "/*.json")):
    side = path.rsplit("/", 1)[1].split("-")[0]
    for b in json.load(open(path))["benchmarks"]:
        name = b["run_name"].split("/iterations:")[0]
        if b.get("error_occurred"):
            print(f"{side} {name}: {b.get('error_message')}")
            continue
        for key, value in b.items():
            if key not in plain and isinstance(value, (int, float)):
                figures.setdefault((name, key), {}).setdefault(side, []).append(value)
print("| benchmark | figure | before | after | after / before |")
print("|---|---|---|---|---|")
for (name, key), sides in figures.items():
    before = statistics.median(sides["before"]) if "before" in sides else None
    after = statistics.median(sides["after"]) if "after" in sides else None
    ratio = f"{after / before:.2f}" if before and after is not None else "-"
    show = lambda v: "-" if v is None else f"{v:.3g}"
    print(f"| {name} | {key} | {show(before)} | {show(after)} | {ratio} |")
EOF
