#!/bin/sh
# Installs into a scratch prefix and starts each program as its desktop entry says.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for icon in scalable/apps/tetrolin.svg 16x16/apps/tetrolin.png 256x256/apps/tetrolin.png; do
    test -f "$prefix/share/icons/hicolor/$icon"
done
for program in TetrolinA TetrolinB; do
    entry="$prefix/share/applications/$program.desktop"
    desktop-file-validate "$entry"
    grep -qx "Icon=tetrolin" "$entry"
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    # Started from the entry, the program shows its window and keeps running.
    PATH="$prefix/bin:$PATH" QT_QPA_PLATFORM=offscreen $exec_line 2>/dev/null &
    pid=$!
    sleep 1
    kill -0 "$pid"
    kill "$pid"
    wait "$pid" || true
    echo "$program: installed, entry valid, started from it"
done
