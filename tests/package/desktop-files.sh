#!/usr/bin/env bash
# The menu entry, the project file's MIME type and the icons are what the
# desktop's own tools accept.
# Usage: desktop-files.sh SOURCE_DIR ICON_DIR
set -euo pipefail
dist=$(cd "$1/dist" && pwd)
icons=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

desktop-file-validate "$dist/quorix.desktop" >"$work/validate" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate")"
[ -s "$work/validate" ] && fail "desktop-file-validate warns: $(cat "$work/validate")"
xmllint --noout "$dist/quorix-mime.xml" || fail "xmllint rejects quorix-mime.xml"

# The database the desktop builds from the MIME file maps *.qrx to the type
# the menu entry opens.
mkdir -p "$work/share/mime/packages"
cp "$dist/quorix-mime.xml" "$work/share/mime/packages/quorix.xml"
update-mime-database "$work/share/mime" >"$work/update" 2>&1 || fail "update-mime-database: $(cat "$work/update")"
grep -qi "warn\|error" "$work/update" && fail "update-mime-database warns: $(cat "$work/update")"
# Every type the entry opens is known: ours from the MIME file, the rest
# from the system's database.
types=$(sed -n 's/^MimeType=\(.*\)$/\1/p' "$dist/quorix.desktop" | tr ';' ' ')
for type in $types; do
    [ -f "$work/share/mime/$type.xml" ] || [ -f "/usr/share/mime/$type.xml" ] || fail "no MIME type $type"
done
grep -q '^[0-9]*:application/x-quorix-project:\*\.qrx$' "$work/share/mime/globs2" || fail "*.qrx is not a Quorix project"
grep -q '^[0-9]*:application/x-htmlhelp-project:\*\.hhp$' "$work/share/mime/globs2" || fail "*.hhp is not an HTML Help project"
[[ " $types " == *" application/x-quorix-project "* ]] || fail "the entry does not open Quorix projects"

# Every fixed-size icon is a PNG of its folder's size.
for folder in "$icons"/*x*; do
    size=${folder##*/}
    picture="$folder/quorix.png"
    [ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ] || fail "$picture is not a PNG"
    width=$(od -An -tu1 -j16 -N4 "$picture" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    height=$(od -An -tu1 -j20 -N4 "$picture" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    [ "${width}x${height}" == "$size" ] || fail "$picture is ${width}x${height}"
done
[ "$(ls -d "$icons"/*x* | wc -l)" -ge 6 ] || fail "too few icon sizes in $icons"

exit $((failures > 0))
