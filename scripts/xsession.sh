# SPDX-License-Identifier: MIT
# A private X server for the scripts that run the program under X (with or without a
# window manager), the clock they time their waits with, and the helpers they share.
# Sourced, not run.
#
# The server takes a display number from 100 up (X_DISPLAY_FIRST): the low numbers and :99
# are the ones people and other tools start servers on by hand. A number is claimed by its
# lock file, made atomically and holding the server's process id as an X server's own does,
# so another of these scripts, xvfb-run -a or an `Xvfb :N` started by hand never takes the
# same number; and the server gives up when any of its sockets is taken (-nopn), in which
# case the next number is tried. It never resets between clients, listens only on its local
# socket, and keeps its messages in a log that x_server_report prints when a check fails.
# x_server_stop waits until the server has gone and removes its lock file, so the next
# script starts on a clean machine.
#
#   x_server_start FOLDER [SCREEN]   starts Xvfb (SCREEN like 1280x1024x24), exports DISPLAY;
#                                    its log and openbox's are kept in FOLDER
#   x_openbox_start [ARGS...]        starts openbox on $DISPLAY (ours or the caller's) and
#                                    waits until it manages the screen with its keys bound
#   x_server_alive                   true while the server runs
#   x_server_report                  prints our server's state and the end of its log
#   x_server_stop                    ends openbox and the server, and waits for them
#   x_now_ms                         the time in milliseconds
#
# Shared by the scripts:
#   die MESSAGE...                   prints "<script>: MESSAGE" and our server's state, exits 1
#   pass MESSAGE... / fail MESSAGE...  an "ok:" or "FAIL:" line, counted in $passed / $failed
#   x_wait_window TITLE [PID] [MS]   prints the id of the first visible window titled exactly
#                                    TITLE once there is one; returns 1 when none came within
#                                    MS milliseconds (20000), 2 when process PID ended first
#   x_wait_gone PID [MS]             waits until process PID has ended; returns 1 when it still
#                                    runs after MS milliseconds (10000)

x_server_pid=""
x_openbox_pid=""
x_server_log=""
x_folder=""
x_folder_ours=""

x_now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The name that die's messages begin with: the running script's, unless the script sets it.
x_script=${x_script:-$(basename "$0" .sh)}

die() {
    echo "$x_script: $*" >&2
    x_server_report
    exit 1
}

passed=${passed:-0}
failed=${failed:-0}
pass() { passed=$((passed + 1)); echo "  ok: $*"; }
fail() { failed=$((failed + 1)); echo "  FAIL: $*"; }

x_wait_window() {
    local title=$1 pid=${2:-} timeout=${3:-20000} since window
    since=$(x_now_ms)
    while :; do
        # xdotool's search ignores letter case: the name is compared again exactly.
        for window in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null || true); do
            if [ "$(xdotool getwindowname "$window" 2>/dev/null || true)" = "$title" ]; then
                echo "$window"
                return 0
            fi
        done
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
            return 2
        fi
        [ $(($(x_now_ms) - since)) -le "$timeout" ] || return 1
        sleep 0.02
    done
}

x_wait_gone() {
    local pid=$1 timeout=${2:-10000} since
    since=$(x_now_ms)
    while kill -0 "$pid" 2>/dev/null; do
        [ $(($(x_now_ms) - since)) -le "$timeout" ] || return 1
        sleep 0.02
    done
}

x_display_first=${X_DISPLAY_FIRST:-100}
x_display_lock=""

x_server_start() {
    local folder=$1 screen=${2:-1280x1024x24} number=$x_display_first ready="" since status
    x_folder=$folder
    x_server_log=$folder/xvfb.log
    while [ -z "$ready" ]; do
        [ "$number" -lt $((x_display_first + 1000)) ] || {
            echo "no free display from :$x_display_first to :$number" >&2
            return 1
        }
        if [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; then
            number=$((number + 1))
            continue
        fi
        : >"$folder/display"
        # The subshell claims the number with a lock file that names its own process (made
        # only when there is none: noclobber opens it exclusively) and then becomes the
        # server. With -displayfd the server makes no lock file of its own, and writes the
        # number on descriptor 3 once it accepts connections.
        (
            set -o noclobber
            printf '%10d\n' "$BASHPID" 2>/dev/null >"/tmp/.X$number-lock" || exit 98
            exec Xvfb ":$number" -displayfd 3 -screen 0 "$screen" -nolisten tcp -nopn -noreset \
                3>|"$folder/display" >|"$x_server_log" 2>&1
        ) &
        x_server_pid=$!
        x_display_lock=/tmp/.X$number-lock
        since=$(x_now_ms)
        until ready=$(head -n 1 "$folder/display") && [ -n "$ready" ]; do
            if ! kill -0 "$x_server_pid" 2>/dev/null; then
                status=0
                wait "$x_server_pid" || status=$?
                if [ "$status" -eq 98 ]; then
                    # Another server claimed the number first: its lock file stays.
                    x_display_lock=""
                else
                    x_remove_display_lock "$x_server_pid"
                    # A server that made no lock file (started with -displayfd alone) holds
                    # the number; any other failure is reported.
                    if ! grep -q 'Cannot establish any listening sockets' "$x_server_log" 2>/dev/null; then
                        x_server_pid=""
                        cat "$x_server_log" >&2
                        echo "Xvfb did not start on :$number" >&2
                        return 1
                    fi
                fi
                x_server_pid=""
                break
            fi
            if [ $(($(x_now_ms) - since)) -gt 20000 ]; then
                x_server_stop
                cat "$x_server_log" >&2
                echo "Xvfb gave no display within 20 seconds" >&2
                return 1
            fi
            sleep 0.02
        done
        number=$((number + 1))
    done
    export DISPLAY=:$ready
    # The server has no cookie of its own; a cookie from the caller's session would not fit.
    unset XAUTHORITY
}

# Removes the lock file of the server that has ended, when it still names that server.
x_remove_display_lock() {
    local pid=$1
    if [ -n "$x_display_lock" ] && [ "$(tr -d ' \n' <"$x_display_lock" 2>/dev/null)" = "$pid" ]; then
        rm -f "$x_display_lock"
    fi
    x_display_lock=""
}

x_openbox_start() {
    local since ready
    if [ -z "$x_folder" ]; then
        x_folder=$(mktemp -d)
        x_folder_ours=yes
    fi
    ready=$x_folder/openbox.ready
    rm -f "$ready"
    # The first key sent through XTEST switches the server's core keyboard over to the XTEST
    # device, and every client hears that the keyboard map changed: openbox then lets go of
    # its key bindings and grabs them again, and a combination sent meanwhile (Alt+F4) goes
    # to the window under it as plain keys. Sent before openbox starts, the switch is over
    # when openbox grabs its keys.
    xdotool key shift
    # openbox runs its start-up command once it has grabbed its keys and manages the screen;
    # _NET_SUPPORTING_WM_CHECK is set much earlier, and a window manager being replaced
    # still shows its own.
    openbox --sm-disable --startup "touch '$ready'" "$@" >"$x_folder/openbox.log" 2>&1 &
    x_openbox_pid=$!
    since=$(x_now_ms)
    until [ -e "$ready" ]; do
        if ! kill -0 "$x_openbox_pid" 2>/dev/null || [ $(($(x_now_ms) - since)) -gt 20000 ]; then
            cat "$x_folder/openbox.log" >&2
            echo "openbox did not start on $DISPLAY" >&2
            return 1
        fi
        sleep 0.02
    done
}

x_server_alive() {
    [ -n "$x_server_pid" ] && kill -0 "$x_server_pid" 2>/dev/null
}

x_server_report() {
    [ -n "$x_server_log" ] || return 0
    if x_server_alive; then
        echo "The X server on $DISPLAY (pid $x_server_pid) is running." >&2
    else
        echo "The X server on ${DISPLAY:-?} has ended." >&2
    fi
    if [ -n "$x_openbox_pid" ] && ! kill -0 "$x_openbox_pid" 2>/dev/null; then
        echo "openbox has ended." >&2
    fi
    if [ -s "$x_server_log" ]; then
        echo "The end of its log:" >&2
        tail -n 20 "$x_server_log" >&2
    fi
}

x_server_stop() {
    if [ -n "$x_openbox_pid" ]; then
        kill "$x_openbox_pid" 2>/dev/null || true
        wait "$x_openbox_pid" 2>/dev/null || true
        x_openbox_pid=""
    fi
    if [ -n "$x_server_pid" ]; then
        kill "$x_server_pid" 2>/dev/null || true
        wait "$x_server_pid" 2>/dev/null || true
        x_remove_display_lock "$x_server_pid"
        x_server_pid=""
    fi
    if [ -n "$x_folder_ours" ]; then
        rm -rf "$x_folder"
        x_folder=""
        x_folder_ours=""
    fi
}
