# Sourced by tools/run-fuzzers.sh and tools/run-sanitizers.sh: sets cxx and cc to clang
# (CLANG_CXX / CLANG_CC when given), or ends the calling script with status 2 and the
# Debian packages to install. The caller's name for the message: $script_name.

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
    echo "$script_name: clang not found (Debian: apt-get install clang libclang-rt-14-dev)" >&2
    exit 2
fi
