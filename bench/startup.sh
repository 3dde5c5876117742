#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time and memory: Kestrun against a bare Qt 6 main window of the same build
# (bench/barewindow.cpp), started in turn on a private X server without a window manager.
# A second yardstick (bench/textwindow.cpp) shows a splash screen first and then a window
# with one line of text: the least a start like Kestrun's does; its ratio to the bare
# window is printed too, so that the part of Kestrun's own is plain.
#
#   bash bench/startup.sh [BUILD_FOLDER] [--runs N] [--limit RATIO]
#
# BUILD_FOLDER defaults to build/default (built already: the kestrun, kestrun_bare_window,
# kestrun_text_window and kestrun_window_probe targets). Each program is started once to
# warm the file cache, then N times (11 unless given, at least 9), one after the other in
# turn, so that a busy spell of the machine falls on all three. A start is timed from just
# before the process starts to the moment the X server maps a window with the program's
# exact title ("Kestrun", "Bare Qt window", "Qt window with text"; kestrun_window_probe
# waits for it without polling). Kestrun's first prediction is computed before its window
# is shown; its splash screen is a window of its own and does not count.
#
# Prints every start's time, the medians, and the ratios of Kestrun's medians to the bare
# window's: time to the window, resident memory when it is shown and peak resident memory
# by then, and the processor time used by then, by all threads and by the main thread
# (which a busy machine stretches far less than the clock time); then the second yardstick's
# ratios of time and memory to the bare window, and Kestrun's to it. Fails when a start times
# out or a program ends before its window, and, with --limit, when the time or memory
# ratio is above RATIO.
set -euo pipefail
x_script=startup
source "$(dirname "$0")/../scripts/xsession.sh"

readonly TIMEOUT_MS=20000
build=build/default
runs=11
limit=""
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --limit) limit=$2; shift 2 ;;
    *) build=$1; shift ;;
    esac
done
[ "$runs" -ge 9 ] 2>/dev/null || die "--runs wants a number of at least 9, not $runs"
for target in app/kestrun bench/kestrun_bare_window bench/kestrun_text_window bench/kestrun_window_probe; do
    [ -x "$build/$target" ] || die "no $build/$target (build the default preset first)"
done
command -v Xvfb >/dev/null || die "Xvfb is missing (scripts/install-deps.sh installs it)"

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrun-startup.XXXXXX")
trap 'x_server_stop; rm -rf "$work"' EXIT
# Copies, so that no settings file lands in the build folder; each start finds none, as
# the probe ends the program before it writes one.
cp "$build/app/kestrun" "$work/kestrun"
cp "$build/bench/kestrun_bare_window" "$work/bare"
cp "$build/bench/kestrun_text_window" "$work/text"
probe=$(cd "$build/bench" && pwd)/kestrun_window_probe
mkdir -m 700 "$work/runtime"
x_server_start "$work"

# One start: "<ms> <RSS KiB> <peak RSS KiB> <processor ms> <main thread processor ms>".
start() {
    local title=$1 program=$2 line status=0
    line=$(env -i HOME="$work" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/runtime" \
        LANG="${LANG:-C.UTF-8}" QT_QPA_PLATFORM=xcb "$probe" "$title" $TIMEOUT_MS "$program") || status=$?
    case $status in
    0) echo "$line" ;;
    1) die "$(basename "$program"): no window titled \"$title\" within $TIMEOUT_MS ms" ;;
    2) die "$(basename "$program") ended before showing its window" ;;
    *) die "$(basename "$program") could not be started and timed" ;;
    esac
}

start "Bare Qt window" "$work/bare" >/dev/null
start "Qt window with text" "$work/text" >/dev/null
start Kestrun "$work/kestrun" >/dev/null
: >"$work/bare.txt"
: >"$work/text.txt"
: >"$work/kestrun.txt"
for _ in $(seq "$runs"); do
    start "Bare Qt window" "$work/bare" >>"$work/bare.txt"
    start "Qt window with text" "$work/text" >>"$work/text.txt"
    start Kestrun "$work/kestrun" >>"$work/kestrun.txt"
done

# The median of column $2 of file $1.
median() { awk -v c="$2" '{print $c}' "$1" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
report() {
    local name=$1 file=$2
    printf '%-15s time to window %s ms\n' "$name:" "$(awk '{printf "%s%.0f", sep, $1; sep = " "}' "$file")"
    printf '%-15s median %.1f ms, processor %.1f ms (main thread %.1f ms); RSS at shown %.1f MiB, peak %.1f MiB\n' "" \
        "$(median "$file" 1)" "$(median "$file" 4)" "$(median "$file" 5)" \
        "$(median "$file" 2 | awk '{print $1 / 1024}')" "$(median "$file" 3 | awk '{print $1 / 1024}')"
}
# ratio COLUMN [PROGRAM [YARDSTICK]]: of the medians, Kestrun's to the bare window's unless named.
ratio() {
    awk -v k="$(median "$work/${2:-kestrun}.txt" "$1")" -v b="$(median "$work/${3:-bare}.txt" "$1")" \
        'BEGIN {printf "%.2f", k / b}'
}

echo "$runs starts each, in turn, on a private X server ($DISPLAY), medians:"
report "bare Qt window" "$work/bare.txt"
report "with text" "$work/text.txt"
report "Kestrun" "$work/kestrun.txt"
time_ratio=$(ratio 1)
rss_ratio=$(ratio 2)
peak_ratio=$(ratio 3)
echo "ratio of time to window:      $time_ratio"
echo "ratio of RSS at shown:        $rss_ratio"
echo "ratio of peak RSS by shown:   $peak_ratio"
echo "ratio of processor time:      $(ratio 4) (main thread $(ratio 5))"
echo "splash screen and text alone: $(ratio 1 text) of the bare window's time, $(ratio 2 text) of its RSS;"
echo "                              Kestrun takes $(ratio 1 kestrun text) of their time, $(ratio 2 kestrun text) of their RSS"
if [ -n "$limit" ]; then
    for measure in "time to window:$time_ratio" "RSS at shown:$rss_ratio"; do
        awk -v r="${measure#*:}" -v l="$limit" 'BEGIN {exit !(r <= l)}' ||
            die "the ratio of ${measure%%:*} is ${measure#*:}, above $limit"
    done
    echo "both within $limit"
fi
