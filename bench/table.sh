#!/usr/bin/env bash
# The speed and footprint figures of the game, each beside its floor measured in the same run.
#   bench/table.sh BIN_DIR [SECONDS]
# Figures needing a display run under Xvfb (with xdotool to click through the title); without them
# those rows say so. SECONDS is how long each idle figure is measured (default 20).
set -uo pipefail
bin=$(cd "${1:-build/bin}" && pwd)
secs=${2:-20}
src=$(cd "$(dirname "$0")/.." && pwd)
# The games' scratch folders on disk, where a player's files are, so that a save's fsync costs what it costs there.
export TMPDIR="${TMPDIR:-/var/tmp}"
tmp=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
xvfb=
rows=()
row() { rows+=("$1|$2|$3|$4"); }
num() { [[ "$1" =~ ^[0-9.]+$ ]]; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "-" }'; }
gtime() { /usr/bin/time -f "%e %U %S %M" -o "$tmp/time" "$@" > /dev/null 2>&1; cat "$tmp/time" | tail -1; }

# --- one frame beside a clear (headless, software renderer) ---
csv=$("$bin/bench_location" --benchmark_format=csv --benchmark_min_time=0.5 \
    --benchmark_filter='Frame_rm_main_cities|Frame_rm_store_threads_At_Rest|Full_Screen_Clear' 2> /dev/null)
# CPU time of one iteration, in ms (the columns: name, iterations, real, cpu, unit).
ms() {
    echo "$csv" | awk -F, -v n="\"$1\"" '$1 == n {
        v = $4; u = $5; gsub(/"/, "", u)
        if (u == "ns") v /= 1e6; else if (u == "us") v /= 1e3; else if (u == "s") v *= 1e3
        printf "%.3f", v }'
}
clear_ms=$(ms BM_Full_Screen_Clear)
# Frames that draw: the headline is a screen in motion. A frame that repeats the last is neither drawn nor
# shown: its row, last, times the game's handlers and drawing calls alone.
for b in BM_Frame_rm_main_cities_In_Motion BM_Frame_rm_main_cities_Drawn_In_Full BM_Frame_rm_store_threads_At_Rest \
    BM_Frame_rm_main_cities; do
    f=$(ms $b)
    case $b in
    *_In_Motion) what="a frame in motion: rm_main_cities, the stash list's selection moving every frame (bench_location)" ;;
    *_Drawn_In_Full) what="a frame drawn in full: rm_main_cities, frame after frame" ;;
    *_At_Rest) what="the store at rest: rm_store_threads, its scroll arrows pulsing" ;;
    *) what="a frame that repeats the last, rm_main_cities (skipped: nothing drawn)" ;;
    esac
    num "$f" && row "$what" "$f ms" "full-screen clear $clear_ms ms" "$(ratio "$f" "$clear_ms")"
done
# The busiest screen: the winner's fireworks at their height; and the police stop's sparks over the screen
# turned red. One run each: the CSV writer refuses benchmarks with different counters in one run.
for b in BM_Frame_rm_winner_Fireworks BM_Frame_Encounter_Flash_And_Sparks; do
    csv=$("$bin/bench_endgame" --benchmark_format=csv --benchmark_min_time=0.5 \
        --benchmark_filter="^($b|BM_Full_Screen_Clear)\$" 2> /dev/null)
    clear_ms=$(ms BM_Full_Screen_Clear)
    f=$(ms $b)
    case $b in
    *Fireworks) what="the busiest screen: rm_winner's fireworks (bench_endgame)" ;;
    *) what="the police stop's taser sparks over the screen turned red (bench_endgame)" ;;
    esac
    num "$f" && row "$what" "$f ms" "full-screen clear $clear_ms ms" "$(ratio "$f" "$clear_ms")"
done

# --- a display for the rest ---
display=
if command -v Xvfb > /dev/null; then
    for n in $(seq 90 140); do
        [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
        Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
        xvfb=$!
        sleep 1
        if kill -0 $xvfb 2> /dev/null; then display=:$n; break; fi
    done
fi

# CPU share of a process over `secs` seconds, in % of one core.
cpu_of() {
    local pid=$1 t0 t1
    t0=$(awk '{ print $14 + $15 }' /proc/$pid/stat)
    sleep "$secs"
    t1=$(awk '{ print $14 + $15 }' /proc/$pid/stat 2> /dev/null || echo "$t0")
    awk -v a="$t0" -v b="$t1" -v s="$secs" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", (b - a) / hz / s * 100 }'
}
rss_of() { awk '/VmHWM/ { printf "%.0f", $2 / 1024 }' /proc/$1/status; }

if [ -n "$display" ]; then
    export DISPLAY=$display XDG_DATA_HOME=$tmp/data HOME=$tmp SDL_AUDIODRIVER=dummy
    "$bin/idle_window" $((secs + 5)) &
    bare=$!
    sleep 3
    bare_rss=$(rss_of $bare)
    bare_cpu=$(cpu_of $bare)
    wait $bare

    "$bin/zorvane" 2> /dev/null &
    game=$!
    sleep 5
    title_cpu=$(cpu_of $game)
    row "idle, title, the game's own renderer" "$title_cpu% of a core" "bare window at 30 fps $bare_cpu%" \
        "$(ratio "$title_cpu" "$bare_cpu")"
    if command -v xdotool > /dev/null; then
        # New Game on the title, in the middle of the window.
        wid=$(xdotool search --name '^Zorvane$' | head -1)
        eval "$(xdotool getwindowgeometry --shell "$wid")"
        xdotool mousemove $((X + 350)) $((Y + 582)) click 1
        sleep 9
        xdotool key Return  # the first day's message
        sleep 3
        city_cpu=$(cpu_of $game)
        row "idle, Downtown LA, the game's own renderer" "$city_cpu% of a core" "bare window at 30 fps $bare_cpu%" \
            "$(ratio "$city_cpu" "$bare_cpu")"
        city_rss=$(rss_of $game)
        row "peak RSS, the game on Downtown LA" "$city_rss MB" "bare window $bare_rss MB" \
            "$(printf '%+d MB' $((city_rss - bare_rss)))"
        # Granny's clothing store: Store, the sixth button of the city's column.
        xdotool mousemove $((X + 860)) $((Y + 320)) click 1
        sleep 3
        store_cpu=$(cpu_of $game)
        row "idle, the store (rm_store_threads), the game's own renderer" "$store_cpu% of a core" \
            "Downtown LA at rest $city_cpu%" "$(ratio "$store_cpu" "$city_cpu")"
    else
        row "idle, Downtown LA" "no xdotool to click New Game" "-" "-"
    fi
    kill $game 2> /dev/null
    wait $game 2> /dev/null

    # Wall-clock ms of one run; the game and the bare window take turns, so a busy spell hits both.
    wall_ms() {
        local t0 t1
        t0=$(date +%s%N)
        "$@" > /dev/null 2>&1
        t1=$(date +%s%N)
        echo $(((t1 - t0) / 1000000))
    }
    : > "$tmp/first"
    : > "$tmp/bare_first"
    for i in $(seq 10); do
        wall_ms "$bin/first_frame" >> "$tmp/first"
        wall_ms "$bin/first_frame" --bare >> "$tmp/bare_first"
    done
    first=$(sort -n "$tmp/first" | head -1)
    bare_first=$(sort -n "$tmp/bare_first" | head -1)
    row "start-up to the first presented frame (first_frame, best of 10)" "$first ms" "bare window $bare_first ms" \
        "$(ratio "$first" "$bare_first")"
else
    row "idle CPU, start-up" "no Xvfb: not measured" "-" "-"
fi

# --- the script runner ---
if [ -x /usr/bin/time ]; then
    printf 'frames 1\n' > "$tmp/one.zvs"
    one=$(cd "$tmp" && gtime "$bin/zorvane-script" one.zvs | awk '{ printf "%.0f", $4 / 1024 }')
    trip=$(cd "$tmp" && gtime "$bin/zorvane-script" "$src/tests/scripts/store_pockets_trip.zvs" | awk '{ printf "%.0f", $4 / 1024 }')
    row "peak RSS, the script runner on a store-and-trip script" "$trip MB" "one-frame script $one MB" "$(ratio "$trip" "$one")"
    long="$src/tests/scripts/collectors_paid.zvs"
    frames=$(awk '$1 == "frames" { n += $2 } $1 ~ /^(click|key)$/ { n += 2 } $1 ~ /^(press|release|hover|leave|point|down|up)$/ { n += 1 }
                  END { print n }' "$long")
    # User and system CPU to the millisecond (bash's own timer), the median of five runs: one run on a shared
    # machine can take twice as long as the next.
    : > "$tmp/cpu"
    for i in 1 2 3 4 5; do
        (cd "$tmp" && TIMEFORMAT='%3U %3S' && { time "$bin/zorvane-script" "$long" > /dev/null 2>&1; } 2>&1) |
            awk '{ printf "%.3f\n", $1 + $2 }' >> "$tmp/cpu"
    done
    cpu=$(sort -n "$tmp/cpu" | sed -n 3p)
    row "a played script headless, CPU ($(basename "$long"), $frames frames, median of 5)" "$cpu s" "-" \
        "$(awk -v c="$cpu" -v f="$frames" 'BEGIN { printf "%.2f ms a frame", c * 1000 / f }')"
fi

# --- the files: system calls of a Buy and a Save (needs strace) ---
if command -v strace > /dev/null && calls=$("$src/bench/file_calls.sh" "$bin" 10 2> /dev/null); then
    field() { awk -v w="$1" -v n="$2" '$1 == w { print $n }' <<< "$calls"; }
    for what in buy save; do
        case $what in
        buy) label="a Buy's system calls (fsyncs), the market's first strain" floor_label="a bare rewrite of its 3 files" ;;
        save) label="a Save's system calls (fsyncs)" floor_label="a bare rewrite of the 11 save copies" ;;
        esac
        row "$label" "$(field $what 2) ($(field $what 3))" "$floor_label $(field bare_$what 2) ($(field bare_$what 3))" \
            "$(ratio "$(field $what 2)" "$(field bare_$what 2)")"
    done
else
    row "system calls of a Buy and a Save" "no strace: not measured" "-" "-"
fi

printf '| %s | %s | %s | %s |\n' figure now floor "ratio or excess"
printf '|---|---|---|---|\n'
for r in "${rows[@]}"; do
    IFS='|' read -r a b c d <<< "$r"
    printf '| %s | %s | %s | %s |\n' "$a" "$b" "$c" "$d"
done
