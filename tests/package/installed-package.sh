#!/usr/bin/env bash
# Makes the Debian package from the build folder, unpacks it into an empty
# root and runs the programs from there alone: the package must carry
# everything of its own, and the installed programs must find their data.
# Usage: installed-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/quorix_*.deb)

fail() { echo "FAIL: $*" >&2; exit 1; }

# Dependencies: the libraries found by dpkg-shlibdeps and what is opened at run time.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6webenginecore6 libqt6webenginecore6-bin libchm1 libhunspell fonts-noto-cjk hunspell-en-us; do
    [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/bin/quorix usr/bin/quorix-build usr/share/quorix/new.htm \
            usr/share/quorix/sample/sample.qrx usr/share/quorix/userguide/index.htm \
            usr/share/man/man1/quorix.1 usr/share/man/man1/quorix-build.1 \
            usr/share/bash-completion/completions/quorix usr/share/bash-completion/completions/quorix-build \
            usr/share/applications/quorix.desktop usr/share/mime/packages/quorix.xml \
            usr/share/icons/hicolor/scalable/apps/quorix.svg usr/share/icons/hicolor/48x48/apps/quorix.png \
            usr/share/quorix/translations/quorix_en.qm; do
    [ -e "$root/$file" ] || fail "the package lacks /$file"
done
# Nothing of the build tree is left in the programs (RUNPATH, data paths).
if grep -q "$build" "$root/usr/bin/quorix-build"; then fail "quorix-build refers to the build folder"; fi

# Run with nothing of the build folder in reach: a copy of the installed sample.
home="$work/home"
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
cp -r "$root/usr/share/quorix/sample" "$work/sample"
run() {
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen "$@"
}

run "$root/usr/bin/quorix-build" "$work/sample/sample.qrx" /hws >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "the installed quorix-build did not build the sample"; }
out="$work/sample_output"
[ -n "$(find "$out" -name '*.chm' -size +1k)" ] || fail "no CHM file in $out"
[ -f "$out/WebHelp/index.htm" ] || fail "no web help in $out"
[ -n "$(find "$out" -path '*Single*' -name '*.htm*')" ] || fail "no single HTML page in $out"

version=$(run "$root/usr/bin/quorix" --version) || fail "quorix --version failed"
[[ "$version" == "Quorix "[0-9]* ]] || fail "quorix --version printed: $version"
version=$(run "$root/usr/bin/quorix-build" --version) || fail "quorix-build --version failed"
[[ "$version" == "Quorix "[0-9]* ]] || fail "quorix-build --version printed: $version"
echo "package $(basename "$deb") installs and runs"
