#!/usr/bin/env bash
# Builds the Debian package and the source tarball of this release into build/package/:
#   trellix-free_<version>_<arch>.deb   the plug-ins, the Standalone and trellix-render
#   trellix-free-<version>.tar.gz       the source of the checked-out commit (git archive)
# The version is the project's one version number (project() in CMakeLists.txt); the
# package's library dependencies are worked out by dpkg-shlibdeps from the binaries.
# Usage: scripts/package.sh (run scripts/install-deps.sh first; needs dpkg-dev, fakeroot).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TRELLIX_BUILD_DIR:-$root/build}"
out="$build/package"

version="$(sed -n 's/^project(Trellix_free VERSION \([0-9][0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
if [ -z "$version" ]; then
    echo "package.sh: no version in CMakeLists.txt's project()" >&2
    exit 1
fi
arch="$(dpkg --print-architecture)"
name=trellix-free

"$root/scripts/build.sh" Trellix_VST3 Trellix_LV2 Trellix_VST Trellix_Standalone trellix-render
artefacts="$build/Trellix_artefacts/Release"

stage="$out/stage"
rm -rf "$stage"
mkdir -p "$stage/DEBIAN" "$stage/usr/lib/vst3" "$stage/usr/lib/lv2" "$stage/usr/lib/lxvst" "$stage/usr/bin" \
    "$stage/usr/share/applications" "$stage/usr/share/icons/hicolor/scalable/apps" "$stage/usr/share/man/man1" \
    "$stage/usr/share/doc/$name"

cp -r "$artefacts/VST3/Trellix_free.vst3" "$stage/usr/lib/vst3/"
cp -r "$artefacts/LV2/Trellix_free.lv2" "$stage/usr/lib/lv2/"
install -m 644 "$artefacts/VST/libTrellix_free.so" "$stage/usr/lib/lxvst/Trellix_free.so"
install -m 755 "$artefacts/Standalone/Trellix_free" "$stage/usr/bin/$name"
install -m 755 "$build/tools/trellix-render" "$stage/usr/bin/trellix-render"

install -m 644 "$root/packaging/trellix-free.desktop" "$stage/usr/share/applications/$name.desktop"
install -m 644 "$root/packaging/trellix-free.svg" "$stage/usr/share/icons/hicolor/scalable/apps/$name.svg"
for page in trellix-free trellix-render; do
    gzip -9n < "$root/packaging/$page.1" > "$stage/usr/share/man/man1/$page.1.gz"
done
install -m 644 "$root/packaging/copyright" "$stage/usr/share/doc/$name/copyright"
printf '%s (%s) unstable; urgency=medium\n\n  * Release %s.\n\n -- Quorvane <maintainers@quorvane.example>  %s\n' \
    "$name" "$version" "$version" "$(date -R -d @"$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)")" |
    gzip -9n > "$stage/usr/share/doc/$name/changelog.gz"

# Plain files 644, folders and programs 755; the plug-in libraries are not programs. The
# binaries lose their symbols, as every packaged library does.
find "$stage/usr" -type d -exec chmod 755 {} +
find "$stage/usr" -type f ! -path "$stage/usr/bin/*" -exec chmod 644 {} +
binaries=("$stage/usr/bin/$name" "$stage/usr/bin/trellix-render" "$stage/usr/lib/lxvst/Trellix_free.so"
    "$stage"/usr/lib/vst3/Trellix_free.vst3/Contents/*/Trellix_free.so "$stage/usr/lib/lv2/Trellix_free.lv2/libTrellix_free.so")
strip --strip-unneeded --remove-section=.comment --remove-section=.note "${binaries[@]}"

# dpkg-shlibdeps wants to run in a source tree: give it a minimal one.
shlibs_tree="$out/shlibs"
rm -rf "$shlibs_tree"
mkdir -p "$shlibs_tree/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$name" "$name" > "$shlibs_tree/debian/control"
depends="$(cd "$shlibs_tree" && dpkg-shlibdeps -O "${binaries[@]}" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')"
rm -rf "$shlibs_tree"

installed_size="$(du -sk --exclude=DEBIAN "$stage" | cut -f1)"
cat > "$stage/DEBIAN/control" <<CONTROL
Package: $name
Version: $version
Architecture: $arch
Maintainer: Quorvane <maintainers@quorvane.example>
Installed-Size: $installed_size
Depends: $depends
Section: sound
Priority: optional
Homepage: https://quorvane.example/
Description: MIDI step sequencer plug-in (VST3, LV2, VST2) and program
 One row of 16 steps (note, octave, velocity, gate, probability, tie,
 mute), six play directions, 22 quantiser scales and swing, synced to the
 host transport sample by sample, with MIDI out on one channel. Installs
 the VST3, LV2 and VST2 plug-ins where hosts look for them, the Standalone
 program trellix-free with a preview synth, and trellix-render, which
 writes a pattern as a Standard MIDI File.
CONTROL
(cd "$stage" && find usr -type f -printf '%P\n' | sort | sed 's|^|usr/|' | xargs -d '\n' md5sum > DEBIAN/md5sums)
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

deb="$out/${name}_${version}_${arch}.deb"
rm -f "$out"/*.deb
dpkg-deb --root-owner-group -Zgzip -z6 --build "$stage" "$deb" >/dev/null
echo "$deb"

tarball="$out/$name-$version.tar.gz"
git -C "$root" archive --format=tar.gz --prefix="$name-$version/" -o "$tarball" HEAD
echo "$tarball"
