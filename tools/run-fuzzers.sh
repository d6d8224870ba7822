#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang, address and undefined-behaviour
# sanitizers in a build folder of their own, then runs each one for a bounded time on the
# seed corpus in tests/fuzz/corpus. Exits non-zero when a target fails to build, crashes or
# finds a broken invariant; the input that did it is kept in <build folder>/fuzz-artifacts.
#
#   tools/run-fuzzers.sh                    # 40 s per target
#   FUZZ_SECONDS=120 tools/run-fuzzers.sh   # longer
#
# Settings: FUZZ_SECONDS (per target), FUZZ_BUILD_DIR (default build-fuzz in the source
# tree), FUZZ_JOBS (parallel compile jobs, default 2), CLANG_CXX / CLANG_CC (compilers),
# FUZZ_TMPDIR (where the targets' temporary home goes; default /dev/shm when writable).
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${FUZZ_BUILD_DIR:-$source_dir/build-fuzz}"
seconds="${FUZZ_SECONDS:-40}"
jobs="${FUZZ_JOBS:-2}"

find_tool() {
    for candidate in "$@"; do
        if command -v "$candidate" > /dev/null 2>&1; then
            command -v "$candidate"
            return 0
        fi
    done
    return 1
}

cxx="${CLANG_CXX:-$(find_tool clang++ clang++-14 || true)}"
cc="${CLANG_CC:-$(find_tool clang clang-14 || true)}"
if [[ -z "$cxx" || -z "$cc" ]]; then
    echo "run-fuzzers: clang not found (Debian: apt-get install clang libclang-rt-14-dev)" >&2
    exit 2
fi

# Coverage for the fuzzer everywhere; the fuzzer's main() only in the targets (CMake adds it).
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
export CCACHE_BASEDIR="$source_dir"

mkdir -p "$build_dir"
cmake -G Ninja -S "$source_dir" -B "$build_dir" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
    -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
    -DTRELLIX_FUZZ=ON -DTRELLIX_BUILD_TESTS=ON -DTRELLIX_BUILD_BENCH=OFF > "$build_dir/configure.log" 2>&1 \
    || { cat "$build_dir/configure.log" >&2; exit 2; }

cmake --build "$build_dir" --target trellix_fuzzers -- -j "$jobs"

artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$artifacts"

# Detection of leaks is off: JUCE keeps a few singletons alive until exit on purpose.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The targets write files (the settings file, in a temporary home of their own): on a memory
# file system, when there is one, syncing them to the disk costs nothing.
if [[ -z "${FUZZ_TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then
    FUZZ_TMPDIR=/dev/shm
fi
export TMPDIR="${FUZZ_TMPDIR:-${TMPDIR:-/tmp}}"

failed=0
for target in state_chunk settings_file preset_file; do
    # Seeds beyond the target's own corpus folder: preset files start from the state
    # chunks' corpus (one of its seeds is a preset file) and the factory presets.
    extra_seeds=()
    case "$target" in
        state_chunk) corpus="state"; max_len=16384 ;;
        settings_file) corpus="settings"; max_len=4096 ;;
        preset_file) corpus="state"; max_len=16384; extra_seeds=("$source_dir/resources/presets") ;;
    esac

    # A scratch folder per run, removed afterwards even when the target crashed: it holds
    # the target's temporary home and the new inputs (the committed seeds are only read).
    scratch="$(mktemp -d "${TMPDIR:-/tmp}/trellix-fuzz-XXXXXX")"
    mkdir "$scratch/corpus"
    echo "== ${target}_fuzzer for ${seconds} s"
    if ! TMPDIR="$scratch" "$build_dir/tests/fuzz/${target}_fuzzer" \
            -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
            -dict="$source_dir/tests/fuzz/xml.dict" \
            -artifact_prefix="$artifacts/${target}-" -print_final_stats=1 \
            "$scratch/corpus" "$source_dir/tests/fuzz/corpus/$corpus" "${extra_seeds[@]}"; then
        echo "run-fuzzers: ${target}_fuzzer failed; inputs in $artifacts" >&2
        failed=1
    fi
    rm -rf "$scratch"
done

exit "$failed"
