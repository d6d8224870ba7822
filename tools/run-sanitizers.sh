#!/usr/bin/env bash
# Builds the editor, panels, presets, plugin, hosting and Standalone tests (those on a JACK
# server included) with clang's sanitizers and runs them on a virtual display: once with the address and undefined-behaviour sanitizers
# (build-asan), once with the thread sanitizer (build-tsan). Not part of CI: each build
# compiles the framework and the plug-in from scratch, about 15 minutes on 2 cores.
# Exits non-zero when a build fails or a program fails or reports anything.
#
#   tools/run-sanitizers.sh                        # both builds, all seven programs
#   SANITIZERS=thread tools/run-sanitizers.sh      # only the thread sanitizer
#   SANITIZER_TESTS="panels editor" tools/run-sanitizers.sh
#   SANITIZER_GTEST_FILTER='EditorHosting.*' SANITIZER_TESTS=hosting tools/run-sanitizers.sh
#   SANITIZERS=thread SANITIZER_TESTS=standalone_jack SANITIZER_GTEST_FILTER='JackConditions.*' tools/run-sanitizers.sh
#
# Settings: SANITIZERS ("address thread", the default, or one of them), SANITIZER_TESTS (test
# programs without "_tests", default "editor panels presets plugin hosting standalone
# standalone_jack"; the JACK tests need the JACK development files and jackd2),
# SANITIZER_GTEST_FILTER (default all),
# SANITIZER_BUILD_ROOT (folder holding build-asan and build-tsan; default the source tree),
# SANITIZER_JOBS (parallel compile jobs, default 2), SANITIZER_TIMEOUT (seconds one program
# may run, default 3600), CLANG_CXX / CLANG_CC (compilers). Each program's output is kept in
# <build folder>/sanitizer-logs.
#
# Reports from the framework's own code are silenced in tools/sanitizers/*.supp, each with
# the reason; nothing from the plug-in's code may be silenced there.
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_root="${SANITIZER_BUILD_ROOT:-$source_dir}"
read -r -a sanitizers <<< "${SANITIZERS:-address thread}"
read -r -a programs <<< "${SANITIZER_TESTS:-editor panels presets plugin hosting standalone standalone_jack}"
jobs="${SANITIZER_JOBS:-2}"
program_timeout="${SANITIZER_TIMEOUT:-3600}"
suppressions="$source_dir/tools/sanitizers"

script_name=run-sanitizers
source "$source_dir/tools/find-clang.sh"
if ! command -v xvfb-run > /dev/null 2>&1; then
    echo "run-sanitizers: xvfb-run not found (Debian: apt-get install xvfb xauth x11-utils)" >&2
    exit 2
fi

export CCACHE_BASEDIR="$source_dir"
# Debug information would make ccache key every object on the folder it was built in.
export CCACHE_NOHASHDIR=1

targets=()
for program in "${programs[@]}"; do
    targets+=("${program}_tests")
done

failed=0

for sanitizer in "${sanitizers[@]}"; do
    case "$sanitizer" in
        address)
            build_dir="$build_root/build-asan"
            # Undefined behaviour is recoverable at compile time so that the suppressions can
            # apply; UBSAN_OPTIONS halt_on_error stops the program at the first report all the same.
            flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
            ;;
        thread)
            build_dir="$build_root/build-tsan"
            flags="-fsanitize=thread -fno-omit-frame-pointer"
            ;;
        *)
            echo "run-sanitizers: unknown sanitizer $sanitizer (address or thread)" >&2
            exit 2
            ;;
    esac

    # Leak detection is off: the framework keeps a few singletons alive until exit on purpose.
    export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$suppressions/ubsan.supp"
    tsan_options="halt_on_error=0:second_deadlock_stack=1:history_size=4:suppressions=$suppressions/tsan.supp"

    echo "== $sanitizer: building ${targets[*]} in $build_dir"
    start=$(date +%s)
    mkdir -p "$build_dir"
    # The plug-in binaries are linked with --no-undefined, but instrumented shared objects
    # take the sanitizer's runtime from the program that loads them: -z undefs, at the end
    # of every link line, allows that.
    cmake -G Ninja -S "$source_dir" -B "$build_dir" \
        -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_CXX_STANDARD_LIBRARIES="-Wl,-z,undefs" \
        -DTRELLIX_BUILD_TESTS=ON -DTRELLIX_BUILD_BENCH=OFF > "$build_dir/configure.log" 2>&1 \
        || { cat "$build_dir/configure.log" >&2; exit 2; }
    # The build runs instrumented helpers (the LV2 manifest writer loads the plug-in): what
    # the thread sanitizer says about them goes to the build log without failing the build.
    if ! TSAN_OPTIONS="$tsan_options:exitcode=0" cmake --build "$build_dir" --target "${targets[@]}" -- -j "$jobs"; then
        echo "run-sanitizers: the $sanitizer build failed" >&2
        failed=1
        continue
    fi
    echo "== $sanitizer: built in $(( $(date +%s) - start )) s"

    export TSAN_OPTIONS="$tsan_options:exitcode=66"

    logs="$build_dir/sanitizer-logs"
    mkdir -p "$logs"
    for program in "${programs[@]}"; do
        # In tests/ or in the folder of the tests it runs (standalone_jack_tests in standalone/).
        binary="$(find "$build_dir/tests" -maxdepth 2 -type f -name "${program}_tests" -perm -u+x | head -n 1)"
        if [[ -z "$binary" ]]; then
            echo "run-sanitizers: no test program ${program}_tests was built" >&2
            failed=1
            continue
        fi
        log="$logs/${program}_tests.log"
        echo "== $sanitizer: ${program}_tests"
        start=$(date +%s)
        status=0
        # A virtual display per program; JUCE needs the two window-manager atoms a desktop
        # would have created.
        timeout --kill-after=30 "$program_timeout" \
            xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh -c '
                xprop -root -f WM_PROTOCOLS 32a -set WM_PROTOCOLS WM_DELETE_WINDOW &&
                xprop -root -f WM_STATE 32c -set WM_STATE 1 &&
                exec "$@"' sh "$binary" --gtest_brief=1 ${SANITIZER_GTEST_FILTER:+--gtest_filter="$SANITIZER_GTEST_FILTER"} \
            > "$log" 2>&1 || status=$?
        reports=$(grep -c -E '^(==[0-9]+==ERROR|WARNING: ThreadSanitizer|SUMMARY: (Address|UndefinedBehavior|Thread)Sanitizer)|runtime error:' "$log" || true)
        echo "   status $status, $(( $(date +%s) - start )) s, sanitizer lines: $reports (log: $log)"
        if [[ "$status" -ne 0 || "$reports" -ne 0 ]]; then
            tail -n 40 "$log"
            failed=1
        fi
    done
done

exit "$failed"
