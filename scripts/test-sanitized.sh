#!/usr/bin/env bash
# The whole test suite again, built with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize/, shuffled and sharded as scripts/test.sh runs it. The same build holds the fuzz
# targets of fuzz/, which scripts/fuzz.sh runs.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export BUILD_DIR="${SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
export BUILD_TARGETS="quorvan_tests quorvan_data quorvan_fuzz"
export EXTRA_PACKAGES="clang libclang-rt-14-dev llvm ${EXTRA_PACKAGES:-}"
export QV_CMAKE_ARGS="-DCMAKE_CXX_COMPILER=clang++ -DQV_FUZZ=ON"
# intercept_tls_get_addr=0: this runtime takes a thread's dynamic TLS block that happens to start
# 16 bytes into a page for one of an old C library, reads a bogus range from before it, and the leak
# checker then crashes at exit ("Tracer caught signal 11") in every run of that test order. Static
# TLS, the stacks and the heap are scanned as before.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp"
echo "Sanitized build: $BUILD_DIR"
exec bash "$ROOT/scripts/test.sh"
