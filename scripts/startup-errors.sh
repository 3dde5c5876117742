#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up errors under a real window manager (Xvfb and openbox). A folder stands where the
# settings file should be, so it cannot be opened: the program must show its error box
# once, above the splash screen (which stays on top of every other window), and the main
# window must come up once the box is dismissed.
#
# Usage: scripts/startup-errors.sh [BUILD_FOLDER]     (default build/default, built already)
# Runs on a private X server (scripts/xsession.sh).
set -euo pipefail
source "$(dirname "$0")/xsession.sh"

readonly TIMEOUT_MS=15000
build=$(cd "${1:-build/default}" && pwd)

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    x_server_stop
    rm -rf "$work"
}
trap cleanup EXIT

x_server_start "$work"
x_openbox_start

cp "$build/app/kestrun" "$work/kestrun"
mkdir "$work/kestrun.ini"

# The window's first (preferred) type.
type_of() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //; s/,.*//'; }

# The visible windows of the given type, by X id in decimal.
windows_of_type() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null); do
        [ "$(type_of "$id")" = "$1" ] && echo "$id"
    done
    return 0
}

wait_for_type() {
    local type=$1 found="" since
    since=$(x_now_ms)
    while [ -z "$found" ]; do
        # Inside $(...): the caller says what did not appear, and reports the X server.
        if ! kill -0 "$pid" 2>/dev/null; then
            cat "$work/log" >&2
            echo "startup-errors: the program ended" >&2
            return 1
        fi
        [ $(($(x_now_ms) - since)) -le $TIMEOUT_MS ] || return 1
        found=$(windows_of_type "$type" | head -n 1)
        [ -n "$found" ] || sleep 0.05
    done
    echo "$found"
}

# Position in openbox's stacking order, bottom first; -1 when not listed.
stack_place() {
    local hex i=0
    hex=$(printf '0x%x' "$1")
    for w in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
        [ "$((w))" -eq "$((hex))" ] && { echo "$i"; return; }
        i=$((i + 1))
    done
    echo -1
}

start_program() {
    env -i HOME="$work" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" \
        XDG_RUNTIME_DIR="$work" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb "$work/kestrun" >"$work/log" 2>&1 &
    pid=$!
}

# The splash screen closes itself about three seconds after the start; on a busy machine
# it may be gone before the box shows, and then the run proves nothing: it is repeated.
for attempt in 1 2 3; do
    start_program
    box=$(wait_for_type _NET_WM_WINDOW_TYPE_DIALOG) || die "FAIL: no error box appeared"
    splash=$(windows_of_type _NET_WM_WINDOW_TYPE_SPLASH | head -n 1)
    [ -n "$splash" ] && break
    echo "startup-errors: the splash screen closed before the box showed (attempt $attempt)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
done
[ -n "$splash" ] || die "FAIL: the splash screen was gone before the box could be compared with it"
box_place=$(stack_place "$box")
splash_place=$(stack_place "$splash")
[ "$box_place" -gt "$splash_place" ] || die "FAIL: the error box lies under the splash screen (stack places $box_place, $splash_place)"
echo "startup-errors: ok: the error box is above the splash screen"

xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
main=$(wait_for_type _NET_WM_WINDOW_TYPE_NORMAL) || die "FAIL: the main window did not come up after the box"
if [ -n "$(windows_of_type _NET_WM_WINDOW_TYPE_DIALOG)" ]; then
    die "FAIL: a second error box appeared"
fi
echo "startup-errors: ok: one error box, then the main window"
# Closing would report that the file cannot be written either; the check ends here and
# the clean-up ends the program.
