#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang, address and undefined-behaviour
# sanitizers in a build folder of their own, then runs each one for a bounded time on the
# seed corpus in tests/fuzz/corpus. Exits non-zero when a target fails to build, crashes or
# finds a broken invariant; the input that did it is kept in <build folder>/fuzz-artifacts.
# The same build also runs the processor teardown test under the sanitizers.
#
#   tools/run-fuzzers.sh                          # 120 s shared by all targets
#   FUZZ_SECONDS=1200 tools/run-fuzzers.sh        # 20 minutes for each target
#   FUZZ_TARGETS="process_block" tools/run-fuzzers.sh
#
# Settings: FUZZ_TOTAL_SECONDS (shared by the targets, default 120), FUZZ_SECONDS (per target;
# overrides the share), FUZZ_TARGETS (default: all), FUZZ_BUILD_DIR (default build-fuzz in the source
# tree), FUZZ_JOBS (parallel compile jobs, default 2), CLANG_CXX / CLANG_CC (compilers),
# FUZZ_TMPDIR (where the targets' temporary home goes; default /dev/shm when writable).
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${FUZZ_BUILD_DIR:-$source_dir/build-fuzz}"
read -r -a targets <<< "${FUZZ_TARGETS:-state_chunk settings_file process_block preset_file}"
seconds="${FUZZ_SECONDS:-$(( ${FUZZ_TOTAL_SECONDS:-120} / ${#targets[@]} ))}"
jobs="${FUZZ_JOBS:-2}"

script_name=run-fuzzers
source "$source_dir/tools/find-clang.sh"

# Coverage for the fuzzer everywhere; the fuzzer's main() only in the targets (CMake adds it).
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
export CCACHE_BASEDIR="$source_dir"
# The build carries debug information, which would make ccache key every object on the
# folder it was built in: a fresh clone (as in CI) could then reuse nothing.
export CCACHE_NOHASHDIR=1

mkdir -p "$build_dir"
cmake -G Ninja -S "$source_dir" -B "$build_dir" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
    -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
    -DTRELLIX_FUZZ=ON -DTRELLIX_BUILD_TESTS=ON -DTRELLIX_BUILD_BENCH=OFF > "$build_dir/configure.log" 2>&1 \
    || { cat "$build_dir/configure.log" >&2; exit 2; }

cmake --build "$build_dir" --target trellix_fuzzers plugin_tests -- -j "$jobs"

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

# Deleting processors while another thread writes parameters: the sanitizers see a write
# that reaches a destroyed part of the processor, which a plain build may not notice.
echo "== processor teardown under the address sanitizer"
if ! "$build_dir/tests/plugin_tests" --gtest_brief=1 --gtest_filter='Teardown.*'; then
    echo "run-fuzzers: the teardown test failed under the sanitizers" >&2
    failed=1
fi

for target in "${targets[@]}"; do
    # Seeds beyond the target's own corpus folder: preset files start from the state
    # chunks' corpus (one of its seeds is a preset file) and the factory presets.
    extra_seeds=()
    xml_dict=(-dict="$source_dir/tests/fuzz/xml.dict")
    case "$target" in
        state_chunk) corpus="state"; max_len=16384; dict=("${xml_dict[@]}") ;;
        settings_file) corpus="settings"; max_len=4096; dict=("${xml_dict[@]}") ;;
        preset_file) corpus="state"; max_len=16384; dict=("${xml_dict[@]}"); extra_seeds=("$source_dir/resources/presets") ;;
        process_block) corpus="process_block"; max_len=8192; dict=() ;;
        *) echo "run-fuzzers: unknown target $target" >&2; exit 2 ;;
    esac

    # A scratch folder per run, removed afterwards even when the target crashed: it holds
    # the target's temporary home and the new inputs (the committed seeds are only read).
    scratch="$(mktemp -d "${TMPDIR:-/tmp}/trellix-fuzz-XXXXXX")"
    mkdir "$scratch/corpus"
    echo "== ${target}_fuzzer for ${seconds} s"
    if ! TMPDIR="$scratch" "$build_dir/tests/fuzz/${target}_fuzzer" \
            -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
            "${dict[@]}" \
            -artifact_prefix="$artifacts/${target}-" -print_final_stats=1 \
            "$scratch/corpus" "$source_dir/tests/fuzz/corpus/$corpus" "${extra_seeds[@]}"; then
        echo "run-fuzzers: ${target}_fuzzer failed; inputs in $artifacts" >&2
        failed=1
    fi
    rm -rf "$scratch"
done

exit "$failed"
