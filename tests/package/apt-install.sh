#!/usr/bin/env bash
# Installs the Debian package with apt-get into a clean root made of this
# machine's packages (the essential set, apt, and what the package depends
# on, nothing else), then builds the sample there, every output included:
# the declared dependencies must be all the installed programs need.
# Needs root (chroot, /proc); exits 77 (skipped) without it.
# Usage: apt-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" != 0 ]; then
    echo "SKIP: installing into a clean root needs root"
    exit 77
fi
work=$(mktemp -d)
root="$work/root"
cleanup() {
    if mountpoint -q "$root/proc" 2>/dev/null; then umount -l "$root/proc"; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/quorix_*.deb)

/usr/bin/python3 "$here/clean-root.py" "$deb" "$root"
# LibreOffice needs /proc; without the right to mount it only the outputs
# that need no office are built.
switches="/hws /dp"
if ! mount -t proc proc "$root/proc" 2>/dev/null; then
    echo "note: /proc cannot be mounted here: Word and PDF are not built in the clean root"
    switches="/hws"
fi
inside() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        XDG_RUNTIME_DIR=/run/quorix-test QT_QPA_PLATFORM=offscreen DEBIAN_FRONTEND=noninteractive "$@"
}
inside /sbin/ldconfig
# The root holds only what was asked for: no compiler of the build machine.
if inside sh -c 'command -v cmake' >/dev/null; then fail "the clean root holds cmake"; fi

cp "$deb" "$root/tmp/"
inside apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get could not install the package into the clean root"; }
inside dpkg-query -W quorix >/dev/null || fail "apt-get did not install quorix"

mkdir -p "$root/run/quorix-test" "$root/root/work"
chmod 700 "$root/run/quorix-test"
cp -r "$root/usr/share/quorix/sample" "$root/root/work/sample"
for switch in $switches; do
    inside quorix-build /root/work/sample/sample.qrx "$switch" >"$work/build.log" 2>&1 ||
        { cat "$work/build.log"; fail "quorix-build $switch failed in the clean root"; }
done
out="$root/root/work/sample_output"
made_files=("CHM/*.chm" "WebHelp/index.htm" "SingleHTML/*.htm")
[ "$switches" = /hws ] || made_files+=("WordDoc/*.docx" "PDF/*.pdf")
for made in "${made_files[@]}"; do
    compgen -G "$out/$made" >/dev/null || fail "the clean root's build made no $made"
done
version=$(inside quorix --version) || fail "quorix --version failed in the clean root"
[[ "$version" == "Quorix "[0-9]* ]] || fail "quorix --version printed: $version"
echo "apt-get installs $(basename "$deb") into a clean root of $(inside dpkg-query -W | wc -l) packages, and it builds the sample there"
