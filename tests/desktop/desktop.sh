# The shared steps of the desktop scenarios (sourced, not run): a virtual X server of a laptop's
# size with a window manager, the program started on a data directory of its own, typing and
# keys at a clerk's pace, windows waited for by their titles, and a screenshot after each step.
#
# A scenario is run as: bash SCENARIO DAX_PROGRAM SCREEN_SHOT_PROGRAM OUTPUT_DIRECTORY

set -uo pipefail
# Window titles are matched as UTF-8 ("Bejelentkezés").
export LC_ALL=C.UTF-8

dax_program=$(realpath "$1")
screen_shot_program=$(realpath "$2")
output=$(realpath -m "$3")

for tool in Xvfb openbox xdotool xprop xwininfo sqlite3 pdftotext; do
    if ! command -v "$tool" >/dev/null; then
        echo "desktop: $tool is not installed (scripts/install-deps installs it); skipped"
        exit 77
    fi
done

rm -rf "$output"
mkdir -p "$output"
scratch=$(mktemp -d)
home=$scratch/home
data=$home/dax17w
mkdir -p "$data"
# Where the program keeps the places of its windows' named widgets (app/ui/widget_map.h).
widget_map=$scratch/widgets
shot_number=0
program_pid=
xvfb_pid=
wm_pid=

# A clerk's pace: about ten keys a second.
key_delay=${DAX_DESKTOP_KEY_DELAY:-90}

finish() {
    local rc=$?
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    if [ "$rc" -eq 0 ] && [ -z "${DAX_DESKTOP_KEEP:-}" ]; then
        rm -rf "$scratch"
    else
        echo "desktop: kept $scratch"
    fi
    echo "desktop: screenshots in $output"
}
trap finish EXIT

fail() {
    echo "FAILED: $*" >&2
    shot "failed"
    exit 1
}

# Saves the screen as OUTPUT/NN-name.png.
shot() {
    shot_number=$((shot_number + 1))
    local file
    file=$(printf '%s/%02d-%s.png' "$output" "$shot_number" "$1")
    "$screen_shot_program" "$file" 2>/dev/null || echo "desktop: no screenshot $file"
}

start_desktop() {
    # Xvfb picks a free display itself and writes its number to the descriptor.
    Xvfb -displayfd 6 -screen 0 1366x768x24 -nolisten tcp 6>"$scratch/display" \
        >"$output/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.1
    done
    [ -s "$scratch/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -1 "$scratch/display")"
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    fail "openbox did not start"
}

# Starts the program in the data directory, as scripts/run does.
start_program() {
    (cd "$data" && HOME=$home QT_QPA_PLATFORM=xcb DAX_WIDGET_MAP=$widget_map exec "$dax_program") \
        >>"$output/program.log" 2>&1 &
    program_pid=$!
}

program_running() {
    [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null
}

# Waits until the program has ended by itself (seconds, default 20).
wait_program_end() {
    local limit=${1:-20}
    for _ in $(seq $((limit * 10))); do
        program_running || {
            wait "$program_pid" 2>/dev/null
            program_pid=
            return 0
        }
        sleep 0.1
    done
    fail "the program did not end"
}

# The id of the visible window whose title matches the extended regular expression (none: empty).
window_named() {
    # Matched here rather than by xdotool, whose matching trips over the titles' non-ASCII text.
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [[ "$(xdotool getwindowname "$id" 2>/dev/null)" =~ $1 ]] && echo "$id"
    done | tail -1
}

# Waits for a window by its title (a regular expression), makes it the active one and prints its
# id; fails after the limit (seconds, default 20).
wait_window() {
    local name=$1 limit=${2:-20} id
    for _ in $(seq $((limit * 10))); do
        id=$(window_named "$name")
        if [ -n "$id" ]; then
            xdotool windowactivate --sync "$id" >/dev/null 2>&1
            sleep 0.3 # the form draws itself and sets its focus
            echo "$id"
            return 0
        fi
        program_running || fail "the program ended while waiting for \"$name\""
        sleep 0.1
    done
    fail "no window \"$name\""
}

# Escape closes the postcode finder, whose search text then stands in the postcode box. Should
# it stay open, that is a failed expectation and its own exit button closes it, so that the
# scenario goes on to what follows.
escape_finder() {
    keys Escape
    for _ in $(seq 20); do
        [ -z "$(window_named "^Helységnevek")" ] && return 0
        sleep 0.1
    done
    expect_eq "Escape closes the postcode finder" "closed" "open"
    keys alt+p
    wait_window_gone "^Helységnevek"
}

# Waits until no window has the title.
wait_window_gone() {
    local name=$1 limit=${2:-20}
    for _ in $(seq $((limit * 10))); do
        [ -z "$(window_named "$name")" ] && return 0
        sleep 0.1
    done
    fail "the window \"$name\" stayed open"
}

type_text() {
    xdotool type --delay "$key_delay" -- "$1"
    sleep 0.2
}

keys() {
    xdotool key --delay "$key_delay" "$@"
    sleep 0.2
}

# Where a window's inside stands on the screen ("X=... Y=..."); xdotool's own answer is the
# place within the window manager's frame.
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "X=" $NF } /Absolute upper-left Y/ { print "Y=" $NF }'
}

# Clicks at a point of a window's inside (x, y from its upper left corner, below the frame).
click_in() {
    local X Y
    eval "$(window_origin "$1")"
    # The pointer rests a moment where it clicks, as a hand does: a tab takes no click
    # without it.
    echo "click in $(xdotool getwindowname "$1") at $2,$3 (window at $X,$Y)" >>"$output/steps.log"
    xdotool mousemove "$((X + $2))" "$((Y + $3))"
    sleep 0.2
    xdotool click 1
    sleep 0.3
}

# Where a named widget of a window shows now ("x y width height" inside the window; empty when
# it does not).
shown_place() {
    awk -v n="$2" '$1 == n { print $2, $3, $4, $5; exit }' "$widget_map/$1" 2>/dev/null
}

# Where a named widget of a window shows: a box or grid by its field's name, a button by its
# name, a page's tab as "tab:" and its caption with "_" for each blank. A box that the page has
# scrolled away is looked for with the mouse wheel over the page's left edge, down and then up;
# fails when it does not show.
place_of() {
    local line X Y button
    for _ in $(seq 20); do
        line=$(shown_place "$1" "$2")
        [ -n "$line" ] && break
        sleep 0.1
    done
    if [ -z "$line" ]; then
        eval "$(window_origin "$1")"
        xdotool mousemove "$((X + 25))" "$((Y + $(xwininfo -id "$1" | awk '/Height:/ { print $NF }') / 2))"
        for button in $(printf '5 %.0s' $(seq 15)) $(printf '4 %.0s' $(seq 30)); do
            xdotool click "$button"
            sleep 0.15
            line=$(shown_place "$1" "$2")
            [ -n "$line" ] && break
        done
    fi
    [ -n "$line" ] || fail "\"$2\" does not show in the window \"$(xdotool getwindowname "$1")\""
    echo "$line"
}

# Clicks a named widget of a window (see place_of) in its middle, or that many pixels from its
# left edge (a check box's or an option button's square).
click_box() {
    local x y w h
    read -r x y w h <<<"$(place_of "$1" "$2")" || exit 1
    [ -n "$h" ] || exit 1
    echo "click on $2" >>"$output/steps.log"
    click_in "$1" "$((x + ${3:-$((w / 2))}))" "$((y + h / 2))"
}

# The title of the active window.
active_title() {
    xdotool getactivewindow getwindowname 2>/dev/null
}

# The colour ("#rrggbb") at a point of a window's inside.
colour_in() {
    local X Y
    eval "$(window_origin "$1")"
    "$screen_shot_program" --pixel "$((X + $2))" "$((Y + $3))" 2>/dev/null
}

# A value of the data directory's database.
sql() {
    sqlite3 -batch -noheader "$data/dax.db" "$1"
}

expect_eq() {
    local what=$1 want=$2 got=$3
    if [ "$want" != "$got" ]; then
        echo "FAILED: $what: wanted \"$want\", got \"$got\"" >&2
        failures=$((failures + 1))
        shot "mismatch"
    else
        echo "ok: $what"
    fi
}
failures=0

# A value of the database as expected; the program may still be storing it, so the query is
# repeated for a few seconds before it counts as failed.
expect_sql() {
    local what=$1 want=$2 query=$3 got
    for _ in $(seq 20); do
        got=$(sql "$query")
        [ "$got" = "$want" ] && break
        sleep 0.5
    done
    expect_eq "$what" "$want" "$got"
}

# Ends the scenario: non-zero when any expectation failed.
scenario_done() {
    [ "$failures" -eq 0 ] || {
        echo "desktop: $failures expectation(s) failed" >&2
        exit 1
    }
    echo "desktop: scenario passed"
}
