#!/usr/bin/env bash
# The programs' --help and --version, their manual pages and their bash
# completion agree with each other.
# Usage: command-line.sh SOURCE_DIR PROGRAM_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
programs=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen

for program in quorix quorix-build; do
    for option in --help --version; do
        if ! "$programs/$program" "$option" >"$work/out" 2>"$work/err"; then
            fail "$program $option exits with a failure"
        fi
        [ -s "$work/out" ] || fail "$program $option prints nothing on stdout"
        [ -s "$work/err" ] && fail "$program $option writes on stderr: $(cat "$work/err")"
    done

    # The page renders without a warning and names every option --help names.
    page="$source_dir/docs/man/$program.1"
    if ! MANWIDTH=80 man --warnings -E ascii -l "$page" >"$work/man" 2>"$work/man-err"; then
        fail "man -l $page fails: $(cat "$work/man-err")"
    fi
    [ -s "$work/man-err" ] && fail "man -l $page warns: $(cat "$work/man-err")"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS; do
        grep -q "^$section" "$work/man" || fail "$program.1 has no $section section"
    done
    for option in $("$programs/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -q -- "$option" "$work/man" || fail "$program.1 does not describe $option"
    done
done

# Completion: what bash offers after a command line, cursor at its end.
mkdir -p "$work/project/sub"
touch "$work/project/help.qrx" "$work/project/notes.txt" "$work/project/old.hhp"
complete_line() {
    bash --norc --noprofile -c '
        source "$1"; shift
        cd "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        complete -p "$1" >/dev/null || exit 1
        "$(complete -p "$1" | sed "s/.* -F \([^ ]*\) .*/\1/")" "$1"
        printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "
    ' _ "$source_dir/dist/quorix-build.bash" "$work/project" "$@"
}
while IFS='|' read -r line expected; do
    read -r -a words <<<"$line"
    [[ $line == *" " ]] && words+=("")
    got=$(complete_line "${words[@]}")
    [ "$got" == "$expected" ] || fail "completing '$line' offers '$got', expected '$expected'"
done <<'CASES'
quorix-build --|--compiler= --help --import --new --resave --version 
quorix-build --compiler=|chmcmd native 
quorix-build --compiler=n|native 
quorix-build help.qrx /h|/h /hs /hw /hws 
quorix-build help.qrx --|--spell 
quorix-build |help.qrx sub 
quorix-build --import |old.hhp sub 
quorix-build --new sub --titles |filename h1 name title 
quorix-build --new sub --|--flat --from-html --title --titles 
quorix-build --import old.hhp sub --|--extract --language --list --title 
quorix --|--help --version 
quorix |help.qrx old.hhp sub 
quorix help.qrx /w|/w /ws 
CASES

exit $((failures > 0))
