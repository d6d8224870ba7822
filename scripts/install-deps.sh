#!/usr/bin/env bash
# Installs every Debian package the build, the plug-ins and the tests use.
# Run as root on Debian 12. Safe to run again.
set -euo pipefail

packages=(
    # toolchain (patch applies the fixes to the framework's LV2 wrapper, cmake/JucePatches.cmake)
    build-essential cmake ninja-build pkg-config ccache patch
    # JUCE and the plug-in interfaces
    juce-modules-source fst-dev lv2-dev
    # libraries JUCE's GUI and audio code link against
    libasound2-dev libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev
    libfreetype-dev libpng-dev libjpeg-dev zlib1g-dev
    # JACK: the Standalone loads libjack when it runs (libjack-jackd2-0, with jackd2) and
    # needs no headers; the JACK tests' own clients use libjack-jackd2-dev, and jackd runs
    # their dummy server
    libjack-jackd2-dev jackd2
    # the Standalone's own tests: readelf (binutils), unshare and mount (util-linux) to
    # start it with libjack hidden, xwininfo (x11-utils, below) to see its window
    binutils util-linux mount
    # tests and benchmarks
    libgtest-dev libbenchmark-dev xvfb xauth x11-utils libxtst-dev
    # fuzzing (clang's libFuzzer and sanitizers)
    clang libclang-rt-dev
    # the LV2 bundle's checks: the data validator and schemas, lv2info, a real LV2 host
    sordi serdi lilv-utils jalv
    # the Debian package: building it, its library dependencies, lintian, the source tarball
    dpkg-dev fakeroot lintian git
)

if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps.sh: run as root (apt-get needs it)" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
