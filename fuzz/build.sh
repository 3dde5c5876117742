#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a fuzzer with clang++ and libFuzzer and runs it.
#
#   bash fuzz/build.sh [seconds] [ini|help] [more libFuzzer options...]
#
# ini (the default): the settings file fuzzer (INI reader and writer, store value reader),
# without Qt. help: the help file fuzzer (the help file's structure check, chmlib, the
# system data and context map, the contents parser), with Qt Core and chmlib.
#
# seconds defaults to 60; 0 only builds. New inputs go to a work corpus in the build
# folder (KESTRUN_FUZZ_BUILD, default /tmp/kestrun-fuzz; corpus/ or help-corpus/); the seed
# corpus in fuzz/corpus or fuzz/help-corpus is read, never written. Crashes land in the
# build folder too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${KESTRUN_FUZZ_BUILD:-/tmp/kestrun-fuzz}"
seconds="${1:-60}"
shift || true
fuzzer=ini
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
    fuzzer=$1
    shift
fi

mkdir -p "$out/corpus" "$out/help-corpus"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
       -I "$root")
case "$fuzzer" in
ini)
    # The value reader needs the regional date and number forms of the core, nothing more.
    seeds="$root/fuzz/corpus"
    work="$out/corpus"
    "${CXX:-clang++}" "${flags[@]}" "$root/fuzz/ini_fuzzer.cpp" "$root/support/inidocument.cpp" \
        "$root/support/storevalue.cpp" "$root/core/civildatetime.cpp" "$root/core/regionalpattern.cpp" \
        "$root/core/regionalformat.cpp" "$root/core/regionalparse.cpp" "$root/core/formatreader.cpp" "$root/core/valueforms.cpp" \
        -o "$out/ini_fuzzer"
    ;;
help)
    seeds="$root/fuzz/help-corpus"
    work="$out/help-corpus"
    # shellcheck disable=SC2046 # pkg-config's words are meant to split
    "${CXX:-clang++}" "${flags[@]}" -fPIC $(pkg-config --cflags Qt6Core) "$root/fuzz/help_fuzzer.cpp" \
        "$root/helpviewer/chmfile.cpp" "$root/helpviewer/chmlayout.cpp" "$root/helpviewer/helpsitemap.cpp" \
        "$root/helpviewer/helptext.cpp" $(pkg-config --libs Qt6Core) -lchm -o "$out/help_fuzzer"
    ;;
*)
    echo "fuzz/build.sh: unknown fuzzer $fuzzer (ini or help)" >&2
    exit 2
    ;;
esac

if [ "$seconds" -gt 0 ]; then
    cd "$out"
    "./${fuzzer}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$@" "$work" "$seeds"
fi
