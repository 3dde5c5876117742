#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what only a real window manager shows, with the built program under Xvfb and
# openbox:
#  - the window size survives run after run: the outer size stored at a close comes back
#    as the outer size at the next start, over five runs, after a resize too;
#  - a window closed maximised stores its maximised outer size and reopens inside the
#    screen;
#  - every window carries exactly its own title (no " — Kestrun" appended);
#  - the main window and the confirmation open centred on the screen, the About box over
#    the main window, frames included;
#  - the main window opens centred (to two pixels), active, at its restored outer size, start
#    after start, and stores that place at its close.
#
# Usage: scripts/window-check.sh [BUILD_FOLDER] [--display :N]
# Without --display it starts its own X server (scripts/xsession.sh); with it, it uses the running
# X server on that display and starts openbox there (replacing a running one).
set -euo pipefail
source "$(dirname "$0")/xsession.sh"

readonly WINDOW_TIMEOUT_MS=20000
readonly RESPONSE_TIMEOUT_MS=5000
readonly RUNS=5
readonly CENTRED_RUNS=15

# ---------------------------------------------------------------------------------------
# Helpers for the running X server.

# Outer bounds of a managed window: "left top width height", frame included.
outer_bounds() {
    local window=$1 x y w h extents l r t b
    eval "$(xwininfo -id "$window" | awk -F: '
        /Absolute upper-left X/ {print "x=" $2+0}
        /Absolute upper-left Y/ {print "y=" $2+0}
        /^ *Width/ {print "w=" $2+0}
        /^ *Height/ {print "h=" $2+0}')"
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# "Width Height" of the main window's section in a settings file.
stored_size() {
    tr -d '\r' <"$1" | awk '
        /^\[/ {in_section = ($0 ~ /^\[MainForm: /)}
        in_section && /^Width=/ {sub(/^Width=/, ""); w = $0}
        in_section && /^Height=/ {sub(/^Height=/, ""); h = $0}
        END {print w " " h}'
}

# Starts the program in $work; sets $pid and $window.
start_program() {
    local work=$1
    (cd "$work" && LANG=C.UTF-8 QT_QPA_PLATFORM=xcb ./kestrun >>"$work/kestrun.log" 2>&1) &
    pid=$!
    window=$(x_wait_window Kestrun "$pid" $WINDOW_TIMEOUT_MS) ||
        die "no window named \"Kestrun\" within $WINDOW_TIMEOUT_MS ms (see $work/kestrun.log)"
    # Let the window manager frame it and the program settle its size.
    sleep 0.5
    wait_steady "$window"
}

# Waits until the outer bounds of a window have stayed the same for a moment: a window
# manager frames, places and resizes a window in steps, and on a busy machine they take
# longer than on a quiet one (at most the window timeout).
wait_steady() {
    local window=$1 started last="" now steady=0
    started=$(x_now_ms)
    while [ $(($(x_now_ms) - started)) -le $WINDOW_TIMEOUT_MS ]; do
        now=$(outer_bounds "$window" 2>/dev/null || true)
        if [ -n "$now" ] && [ "$now" = "$last" ]; then
            steady=$((steady + 1))
            [ "$steady" -ge 3 ] && return
        else
            steady=0
        fi
        last=$now
        sleep 0.1
    done
}

# The visible windows of the program (its menus included) and of its help window, but the
# main window; one id a line.
other_windows() {
    {
        xdotool search --onlyvisible --class '^kestrun$' 2>/dev/null
        xdotool search --onlyvisible --name '^Kestrun Help$' 2>/dev/null
    } | grep -v -x -F "$window" | sort -u || true
}

# Waits until a window that is not in the list $1 has come up (a menu, a dialog).
wait_new_window() {
    local before=$1 started
    started=$(x_now_ms)
    while [ $(($(x_now_ms) - started)) -le $RESPONSE_TIMEOUT_MS ]; do
        other_windows | grep -q -v -x -F "${before:-none}" && return 0
        sleep 0.02
    done
    return 1
}

# Waits until every window but those in the list $1 has gone (a dialog closed).
wait_windows_gone() {
    local before=$1 started
    started=$(x_now_ms)
    while [ $(($(x_now_ms) - started)) -le $RESPONSE_TIMEOUT_MS ]; do
        other_windows | grep -q -v -x -F "${before:-none}" || return 0
        sleep 0.02
    done
    return 1
}

# Types keys (xdotool's names, one word each) into the main window as a user does: each key
# but the last opens a menu, and the next is typed once the menu is up.
type_keys() {
    local -a keys
    read -r -a keys <<<"$1"
    local i before
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    for ((i = 0; i < ${#keys[@]}; i++)); do
        before=$(other_windows)
        xdotool key --clearmodifiers "${keys[i]}"
        if [ $((i + 1)) -lt ${#keys[@]} ] && ! wait_new_window "$before"; then
            fail "${keys[i]} opened no menu within $RESPONSE_TIMEOUT_MS ms"
            return 1
        fi
    done
}

# Closes what opened since the list $1 of windows was taken: Escape for a dialog; the help
# window, which is no dialog and may stay, by its close key. Fails when something stays.
close_opened() {
    local before=$1 help
    xdotool key --clearmodifiers Escape
    wait_windows_gone "$before" && return 0
    help=$(xdotool search --onlyvisible --name '^Kestrun Help$' 2>/dev/null | head -n 1 || true)
    if [ -n "$help" ]; then
        xdotool windowactivate --sync "$help" >/dev/null 2>&1 || true
        xdotool key --clearmodifiers alt+F4
        wait_windows_gone "$before" && return 0
    fi
    fail "still open after Escape: $(for w in $(other_windows); do printf '"%s" ' "$(xdotool getwindowname "$w" 2>/dev/null)"; done)"
    return 1
}

# Closes the main window as the user does (Alt+F4, which openbox turns into a close
# request) and waits for the program to end.
close_program() {
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+F4
    if ! x_wait_gone "$pid" $WINDOW_TIMEOUT_MS; then
        echo "The active window: \"$(xdotool getactivewindow getwindowname 2>/dev/null || true)\"; the program's windows:" >&2
        for w in $window $(other_windows); do
            echo "    \"$(xdotool getwindowname "$w" 2>/dev/null || true)\"" >&2
        done
        import -window root "$work/still-running.png" 2>/dev/null && echo "The screen: $work/still-running.png" >&2
        die "the program did not end after Alt+F4"
    fi
    wait "$pid" 2>/dev/null || true
}

# Waits until the window is the active one; false when it is not within the response time.
wait_active() {
    local window=$1 started
    started=$(x_now_ms)
    while [ $(($(x_now_ms) - started)) -le $RESPONSE_TIMEOUT_MS ]; do
        [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$window" ] && return 0
        sleep 0.02
    done
    return 1
}

# Waits until the outer size of the window is "width height" and stays so for a moment (a
# window manager maximises in steps), at most the response time.
wait_outer_size() {
    local window=$1 expected=$2 started bounds
    started=$(x_now_ms)
    while [ $(($(x_now_ms) - started)) -le $RESPONSE_TIMEOUT_MS ]; do
        bounds=$(outer_bounds "$window" 2>/dev/null || true)
        if [ "${bounds#* * }" = "$expected" ]; then
            wait_steady "$window"
            return
        fi
        sleep 0.02
    done
}

# The title of the active window once it differs from the main window's.
active_title_after() {
    local active
    active=$(active_window_after "$1")
    [ -n "$active" ] && xprop -id "$active" _NET_WM_NAME | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'
    return 0
}

# The window other than $1 that becomes active; empty when none did.
active_window_after() {
    local main=$1 started active
    started=$(x_now_ms)
    while [ $(($(x_now_ms) - started)) -le $RESPONSE_TIMEOUT_MS ]; do
        active=$(xdotool getactivewindow 2>/dev/null || true)
        if [ -n "$active" ] && [ "$active" != "$main" ]; then
            echo "$active"
            return
        fi
        sleep 0.02
    done
}

# Passes when the outer frame of window $2 stands centred (to three pixels) over the bounds
# "left top width height" in $3.
check_centred() {
    local name=$1 window=$2 left top width height l t w h dx dy
    read -r left top width height <<<"$3"
    read -r l t w h < <(outer_bounds "$window")
    dx=$(((2 * l + w) - (2 * left + width)))
    dy=$(((2 * t + h) - (2 * top + height)))
    # Twice the offsets: an odd difference in size leaves half a pixel. A dialog's frame may
    # differ from the frame it borrowed before it was shown (openbox gives it no bottom grip).
    if [ "${dx#-}" -le 6 ] && [ "${dy#-}" -le 6 ]; then
        pass "$name centred at $l,$t ${w}x$h"
    else
        fail "$name at $l,$t ${w}x$h is not centred over $left,$top ${width}x$height"
    fi
}

# ---------------------------------------------------------------------------------------
# The checks; they run with DISPLAY set and openbox managing the screen.
checks() {
    local build=$1 work
    work=$(mktemp -d)
    cp "$build/app/kestrun" "$work/"
    # The help window's program and the help file, where the program looks for them.
    local extra
    for extra in kestrun-help kestrun.chm; do
        [ -f "$build/app/$extra" ] && cp "$build/app/$extra" "$work/"
    done
    local ini=$work/kestrun.ini pid window

    echo "Window size over $RUNS runs, from the design size:"
    local previous="" run bounds size
    for run in $(seq 1 "$RUNS"); do
        start_program "$work"
        bounds=$(outer_bounds "$window")
        size=${bounds#* * }
        if [ -n "$previous" ]; then
            [ "$size" = "$previous" ] && pass "run $run opened at the stored outer size $size" \
                || fail "run $run opened at the outer size $size, the file said $previous"
        fi
        close_program
        previous=$(stored_size "$ini")
        [ "$previous" = "$size" ] && pass "run $run stored its outer size $size" \
            || fail "run $run stored $previous for an outer size of $size"
    done

    echo "A resized window:"
    start_program "$work"
    xdotool windowsize --sync "$window" 700 500 || true
    wait_steady "$window"
    bounds=$(outer_bounds "$window")
    size=${bounds#* * }
    close_program
    [ "$(stored_size "$ini")" = "$size" ] && pass "stored the new outer size $size" \
        || fail "stored $(stored_size "$ini") for the outer size $size"
    start_program "$work"
    bounds=$(outer_bounds "$window")
    [ "${bounds#* * }" = "$size" ] && pass "reopened at $size" || fail "reopened at ${bounds#* * }, not $size"

    echo "Window titles:"
    local title
    title=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^[^=]*= "\(.*\)"$/\1/p')
    [ "$title" = "Kestrun" ] && pass "main window \"$title\"" || fail "main window titled \"$title\""
    # keys that open the window, and its exact title
    local -a cases=(
        "alt+h a|About Kestrun"
        "alt+h r|Confirm"
        "alt+r s|Save Report"
        "F1|Kestrun Help"
    )
    local entry keys expected key before
    for entry in "${cases[@]}"; do
        keys=${entry%%|*}
        expected=${entry#*|}
        before=$(other_windows)
        type_keys "$keys" || continue
        title=$(active_title_after "$window")
        [ "$title" = "$expected" ] && pass "\"$expected\"" || fail "\"$expected\" came up titled \"$title\""
        close_opened "$before"
    done
    # The customisation dialog: from the toolbars' context menu, its last entry.
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    local client_x client_y
    eval "$(xwininfo -id "$window" | awk -F: '/Absolute upper-left X/ {print "client_x=" $2+0}
                                             /Absolute upper-left Y/ {print "client_y=" $2+0}')"
    before=$(other_windows)
    xdotool mousemove $((client_x + 12)) $((client_y + 38)) click 3
    if wait_new_window "$before"; then
        xdotool key Up Return
        title=$(active_title_after "$window")
        [ "$title" = "Customize" ] && pass "\"Customize\"" || fail "the customisation dialog came up titled \"$title\""
        close_opened "$before"
    else
        fail "a right click on the toolbars opened no menu within $RESPONSE_TIMEOUT_MS ms"
    fi
    close_program

    local screen_w screen_h
    read -r screen_w screen_h < <(xdotool getdisplaygeometry)
    echo "Centred windows:"
    start_program "$work"
    check_centred "the main window" "$window" "0 0 $screen_w $screen_h"
    local dialog main_bounds
    main_bounds=$(outer_bounds "$window")
    local -a dialogs=("a|$main_bounds|the About box" "r|0 0 $screen_w $screen_h|the confirmation")
    for entry in "${dialogs[@]}"; do
        IFS='|' read -r key bounds name <<<"$entry"
        before=$(other_windows)
        type_keys "alt+h $key" || continue
        dialog=$(active_window_after "$window")
        if [ -n "$dialog" ]; then
            wait_steady "$dialog"
            check_centred "$name" "$dialog" "$bounds"
        else
            fail "$name did not open"
        fi
        close_opened "$before"
    done
    close_program

    echo "The main window centred, start after start ($CENTRED_RUNS runs):"
    local centred_fails=0 expected_size left top width height stored_left stored_top dx dy
    for run in $(seq 1 "$CENTRED_RUNS"); do
        start_program "$work"
        expected_size=$(stored_size "$ini")
        read -r left top width height < <(outer_bounds "$window")
        dx=$(((2 * left + width) - screen_w))
        dy=$(((2 * top + height) - screen_h))
        # Twice the offsets: two pixels either way.
        if [ "${dx#-}" -gt 4 ] || [ "${dy#-}" -gt 4 ]; then
            centred_fails=$((centred_fails + 1))
            fail "run $run opened at $left,$top ${width}x$height, not centred on $screen_w x $screen_h"
        elif [ "$width $height" != "$expected_size" ]; then
            centred_fails=$((centred_fails + 1))
            fail "run $run opened at the outer size ${width}x$height, the file said $expected_size"
        elif ! wait_active "$window"; then
            centred_fails=$((centred_fails + 1))
            fail "run $run opened centred but not active"
        fi
        close_program
        read -r stored_left stored_top < <(tr -d '\r' <"$ini" | awk '
            /^\[/ {in_section = ($0 ~ /^\[MainForm: /)}
            in_section && /^Left=/ {sub(/^Left=/, ""); l = $0}
            in_section && /^Top=/ {sub(/^Top=/, ""); t = $0}
            END {print l " " t}')
        if [ "$stored_left $stored_top" != "$left $top" ]; then
            centred_fails=$((centred_fails + 1))
            fail "run $run stored the place $stored_left,$stored_top for a window at $left,$top"
        fi
    done
    [ "$centred_fails" -eq 0 ] && pass "centred, active and stored in place in all $CENTRED_RUNS runs"

    echo "A window closed maximised:"
    start_program "$work"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers super+Up
    wait_outer_size "$window" "$screen_w $screen_h"
    bounds=$(outer_bounds "$window")
    size=${bounds#* * }
    [ "$size" = "$screen_w $screen_h" ] || fail "maximising gave the outer size $size on a $screen_w x $screen_h screen"
    close_program
    [ "$(stored_size "$ini")" = "$size" ] && pass "stored the maximised outer size $size" \
        || fail "stored $(stored_size "$ini") for the maximised outer size $size"
    start_program "$work"
    local left top width height
    read -r left top width height < <(outer_bounds "$window")
    if [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + width)) -le "$screen_w" ] \
        && [ $((top + height)) -le "$screen_h" ]; then
        pass "reopened inside the screen at $left,$top ${width}x$height"
    else
        fail "reopened at $left,$top ${width}x$height on a $screen_w x $screen_h screen"
    fi
    close_program

    if [ "$failed" -eq 0 ]; then
        rm -rf "$work"
    else
        echo "The program's folder is kept: $work"
    fi
    echo "window-check: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

# openbox with the default configuration plus Super+Up to maximise, replacing a running
# window manager.
run_openbox() {
    local rc=$1
    sed 's|<keyboard>|<keyboard><keybind key="W-Up"><action name="Maximize"/></keybind>|' \
        /etc/xdg/openbox/rc.xml >"$rc"
    x_openbox_start --replace --config-file "$rc" || die "openbox did not start"
}

main() {
    local build="" display=""
    while [ $# -gt 0 ]; do
        case $1 in
        --display) display=$2; shift 2 ;;
        *) build=$1; shift ;;
        esac
    done
    build=${build:-build/default}
    [ -x "$build/app/kestrun" ] || die "no program at $build/app/kestrun (build the kestrun target)"
    build=$(cd "$build" && pwd)

    session=$(mktemp -d)
    rc=$session/rc.xml
    trap 'x_server_stop; rm -rf "$session"' EXIT
    if [ -n "$display" ]; then
        export DISPLAY=$display
    else
        x_server_start "$session"
    fi
    run_openbox "$rc"
    checks "$build"
}

main "$@"
