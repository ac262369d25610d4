#!/usr/bin/env bash
# System calls and fsyncs of one Buy and one Save of a game under way, each beside a bare crash-safe rewrite of
# as many files (bare_rewrite), counted with `strace -c -f`.
#   bench/file_calls.sh BIN_DIR [ROUNDS]
# Each figure is (a script doing ROUNDS Buys or Saves) minus (the same script without them), over ROUNDS; the
# script's data folder is where zorvane-script puts it (TMPDIR, else /dev/shm). Prints lines
# "WHAT CALLS FSYNCS" for buy, save, bare_buy and bare_save.
set -euo pipefail
bin=$(cd "${1:-build/bin}" && pwd)
rounds=${2:-10}
command -v strace > /dev/null || { echo "no strace" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A county market with money and pockets to spare.
cat > "$tmp/head.zvs" << 'ZVS'
seed 7
frames 5
click But_New_Game
frames 170
expect screen rm_main_cities
click But_Switch
frames 3
click But_Cnty1
frames 3
expect screen rm_main_counties
set Tally.ini TALLY POCKETS 100000
set Tally.ini TALLY CASH 100000000
frames 3
ZVS
# buy: one pound of the first strain; save: the Save button; the rest stand for them in the scripts without.
step() {
    case $1 in
    buy) printf 'point 450 102\ndown\nup\nframes 3\nanswer 1\nclick But_Buy\nframes 3\n' ;;
    no_buy) printf 'point 450 102\ndown\nup\nframes 3\nframes 5\n' ;;
    save) printf 'click But_Save\nframes 3\n' ;;
    no_save) printf 'frames 5\n' ;;
    esac
}
script() {
    cat "$tmp/head.zvs"
    for i in $(seq "$rounds"); do step "$1"; done
}
# "CALLS FSYNCS" of a command, from strace's summary.
counts() {
    strace -c -f -o "$tmp/trace" "$@" > /dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    awk '$NF == "total" { calls = $4 } $NF == "fsync" { f = $4 }
         END { print calls + 0, f + 0 }' "$tmp/trace"
}
# The difference of two "CALLS FSYNCS" over the rounds.
per_round() { awk -v a="$1" -v b="$2" -v n="$rounds" 'BEGIN { split(a, x, " "); split(b, y, " ");
    printf "%.1f %.1f\n", (x[1] - y[1]) / n, (x[2] - y[2]) / n }'; }

for what in buy save; do
    script "$what" > "$tmp/$what.zvs"
    script "no_$what" > "$tmp/no_$what.zvs"
    with=$(cd "$tmp" && counts "$bin/zorvane-script" "$what.zvs")
    without=$(cd "$tmp" && counts "$bin/zorvane-script" "no_$what.zvs")
    echo "$what $(per_round "$with" "$without")"
done
# A Buy writes Products.ini, County.ini and Tally.ini; a Save the eleven copies (and the map that lists them, left out of the floor).
for f in "buy 3" "save 11"; do
    set -- $f
    mkdir -p "$tmp/bare"
    with=$(counts "$bin/bare_rewrite" "$tmp/bare" "$rounds" "$2")
    without=$(counts "$bin/bare_rewrite" "$tmp/bare" 0 "$2")
    echo "bare_$1 $(per_round "$with" "$without")"
done
