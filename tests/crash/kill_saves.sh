#!/usr/bin/env bash
# Saves stay whole whenever the program dies: ROUNDS times, a game saves over and over (each save with other
# cash) and is killed with SIGKILL at a random moment; the next start then loads the save, which must come
# back whole, holding the cash of one of the saves made, with the map and the restored Tally.ini agreeing.
#   tests/crash/kill_saves.sh [BIN_DIR] [ROUNDS]
# Run by hand (it takes a minute or two); prints one line per round and a summary, and fails on the first
# save that does not load whole.
set -uo pipefail
bin=$(cd "${1:-build/bin}" && pwd)
rounds=${2:-40}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=dummy

{
    printf 'data %s\nseed 7\nframes 5\nclick But_New_Game\nframes 170\nexpect screen rm_main_cities\n' "$tmp/data"
    printf 'click But_Switch\nframes 3\nclick But_Cnty1\nframes 3\nexpect screen rm_main_counties\n'
    for i in $(seq 1 400); do
        printf 'set Tally.ini TALLY CASH %d\nfield cash %d\nclick But_Save\nframes 2\n' $((100000 + i)) $((100000 + i))
    done
} > "$tmp/saves.zvs"
printf 'data %s\nframes 8\nexpect screen rm_login\nclick But_Load_Game\nframes 3\nprint screen\nprint field cash\nprint ini Tally.ini TALLY CASH\nprint messages\n' \
    "$tmp/data" > "$tmp/load.zvs"

loaded=0 none=0
for r in $(seq 1 "$rounds"); do
    rm -rf "$tmp/data"
    "$bin/zorvane-script" "$tmp/saves.zvs" > /dev/null 2>&1 &
    pid=$!
    # Past the new game (about a second) into the saves, at a different moment each round.
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.8 + (r % 2500) / 1000 }')"
    kill -9 "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    out=$("$bin/zorvane-script" "$tmp/load.zvs" 2>&1)
    screen=$(sed -n 's/^screen=//p' <<< "$out")
    cash=$(sed -n 's/^cash=//p' <<< "$out")
    tally=$(sed -n 's/^Tally.ini\[TALLY\]CASH=//p' <<< "$out")
    if [ "$screen" = rm_login ] && [ ! -e "$tmp/data/Glob.dat.sav" ] && ! grep -q 'message=' <<< "$out"; then
        none=$((none + 1))
        echo "round $r: killed before the first save counted; nothing to load"
    elif [ "$screen" = rm_main_counties ] && [ "$cash" = "$tally" ] && [ "$cash" -gt 100000 ] 2> /dev/null &&
        ! grep -q 'message=' <<< "$out"; then
        loaded=$((loaded + 1))
        echo "round $r: the save loaded whole, cash $cash"
    else
        echo "round $r: THE SAVE DID NOT LOAD WHOLE"
        echo "$out"
        ls -la "$tmp/data"
        exit 1
    fi
done
echo "$rounds kills: $loaded saves loaded whole, $none killed before any save counted"
