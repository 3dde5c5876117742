#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The chart window under a real window manager: Kestrun starts with a settings file whose
# [Chart] section shows the chart; the window manager must then hold a second top-level
# window titled exactly "Kestrun Chart" (no " — Kestrun" added) beside the main window.
# Home must fit the chart again after a turn of the wheel over it (which does not make it
# the active window) and after a click on it.
# With --screenshots it also remakes docs/screenshots/chart.png (the design values) and
# docs/screenshots/chart-datetime.png (the same job predicted to a date and time), and
# copies them into docs/help for the user's guide.
#
# Usage: scripts/chart-window.sh [BUILD_FOLDER] [--screenshots]
# Runs on $DISPLAY when that display answers (start a window manager there first);
# otherwise on a private Xvfb with openbox.
set -euo pipefail
source "$(dirname "$0")/xsession.sh"

readonly TIMEOUT_MS=20000
restarted=""

# The chart is not the active window (the main window is); a turn of the wheel over its
# plot zooms it, and then Home must reach it and fit the picture again, as a click
# followed by Home does.
check_home_after() {
    local how=$1 chart=$2 main=$3 folder=$4 X Y WIDTH HEIGHT SCREEN WINDOW
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$chart")"
    xdotool mousemove 0 0
    sleep 0.3
    import -window "$chart" -strip "png:$folder/fitted.png"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    case $how in
    wheel) xdotool click 4 click 4 click 4 ;;
    click) xdotool click 4 click 4 click 4 click 1 ;;
    esac
    sleep 0.3
    xdotool key Home mousemove 0 0
    sleep 0.5
    import -window "$chart" -strip "png:$folder/home.png"
    compare -metric AE "$folder/fitted.png" "$folder/home.png" null: 2>/dev/null ||
        die "Home after a $how on the chart does not fit the picture again"
    echo "chart-window: Home after a $how on the chart fits the picture"
}

# Starts the copy in folder with the target kind tag, checks the chart window's title
# and, when target is given, takes its picture; without one, checks Home after a wheel and
# after a click.
run_case() {
    local folder=$1 tag=$2 target=${3:-}
    printf '[PredictionMenu: TcxPropertiesStoreComponent]\r\n=\r\nTag=%s\r\n\r\n[Chart]\r\nVisible=1\r\nLeft=60\r\nTop=80\r\nWidth=820\r\nHeight=540\r\n' \
        "$tag" >"$folder/kestrun.ini"
    env -i HOME="$folder" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" \
        XDG_RUNTIME_DIR="$folder/runtime" LANG=en_US.UTF-8 QT_QPA_PLATFORM=xcb \
        "$folder/kestrun" >"$folder/kestrun.log" 2>&1 &
    local pid=$! chart main waited=0
    { chart=$(x_wait_window "Kestrun Chart" "$pid" $TIMEOUT_MS) && main=$(x_wait_window Kestrun "$pid" $TIMEOUT_MS); } ||
        waited=$?
    if [ "$waited" -eq 2 ]; then
        cat "$folder/kestrun.log" >&2
        x_server_report
        # Our own X server refusing the program's first connection (before the program
        # has done anything), or ending under it, is the server's failure, not the
        # program's: start a new server and try the case once more, saying so.
        if [ -n "$x_server_pid" ] && [ -z "$restarted" ] &&
            { grep -q 'could not connect to display' "$folder/kestrun.log" || ! x_server_alive; }; then
            restarted=yes
            echo "chart-window: no connection to the X server; once more on a new one" >&2
            x_server_stop
            x_server_start "$folder"
            x_openbox_start
            run_case "$@"
            return
        fi
        die "the program ended early"
    elif [ "$waited" -ne 0 ]; then
        xdotool search --onlyvisible --class kestrun getwindowname %@ >&2 || true
        kill "$pid"
        die "no window titled exactly \"Kestrun Chart\" beside \"Kestrun\""
    fi
    local title
    title=$(xprop -id "$chart" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    [ "$title" = "Kestrun Chart" ] || { kill "$pid"; die "the chart's title is \"$title\""; }
    echo "chart-window: tag $tag: \"$title\" shown beside the main window"
    if [ -n "$target" ]; then
        # The splash screen stays on top for about three seconds.
        sleep 3.5
        xdotool windowactivate --sync "$chart" 2>/dev/null || true
        xdotool mousemove 0 0
        sleep 0.5
        import -window "$chart" -strip "png:$target"
        echo "chart-window: $target"
    elif [ "$tag" = 0 ]; then
        sleep 3.5 # the splash screen
        check_home_after wheel "$chart" "$main" "$folder"
        check_home_after click "$chart" "$main" "$folder"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

cd "$(dirname "$0")/.."
source_dir=$PWD
build=""
screenshots=no
for argument in "$@"; do
    case $argument in
    --screenshots) screenshots=yes ;;
    *) build=$(cd "$argument" && pwd) ;;
    esac
done
if [ -z "$build" ]; then
    cmake --preset default >/dev/null
    build=$source_dir/build/default
fi
cmake --build "$build" --target kestrun
for tool in Xvfb xdotool xprop import compare openbox; do
    command -v "$tool" >/dev/null || die "$tool is missing"
done

folder=$(mktemp -d "${TMPDIR:-/tmp}/kestrun-chart.XXXXXX")
trap 'x_server_stop; rm -rf "$folder"' EXIT
mkdir -m 700 "$folder/runtime"
cp "$build/app/kestrun" "$folder/kestrun"

if [ -z "${DISPLAY:-}" ] || ! xprop -root >/dev/null 2>&1; then
    x_server_start "$folder"
fi
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    x_openbox_start
fi
if [ "$screenshots" = yes ]; then
    run_case "$folder" 0 "$source_dir/docs/screenshots/chart.png"
    run_case "$folder" 4 "$source_dir/docs/screenshots/chart-datetime.png"
    cp "$source_dir/docs/screenshots/chart.png" "$source_dir/docs/screenshots/chart-datetime.png" \
        "$source_dir/docs/help/"
else
    run_case "$folder" 0
    run_case "$folder" 4
fi
