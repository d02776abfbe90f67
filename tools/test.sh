#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs every test.
# VORNAL_SANITIZE=1 builds with AddressSanitizer and UBSan into build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
if [ "${VORNAL_SANITIZE:-0}" = 1 ]; then
  export BUILD_DIR=build-asan
  # The leak checker's tracking of dlopen'd libraries' thread storage (the GL driver's) can
  # read a stale entry and crash at exit depending on memory layout; our own storage is static.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
  export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  tools/build.sh -DVORNAL_SANITIZE=ON -DVORNAL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
else
  export BUILD_DIR=build
  tools/build.sh
fi
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 600
