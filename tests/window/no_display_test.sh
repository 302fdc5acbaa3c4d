#!/bin/sh
# Without a display the program says so in one line on standard error and fails: with no
# DISPLAY, and with a DISPLAY where no server listens.
set -u
program=$1
# A display known to be free: no socket, no abstract socket and no lock file of its number.
n=1000
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] ||
    grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix; do
    n=$((n + 1))
done
for display in "" ":$n"; do
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANG -u LANGUAGE LC_ALL=C.UTF-8 \
        ${display:+DISPLAY=$display} timeout 20 "$program" 2>&1 >/dev/null)
    code=$?
    lines=$(printf '%s\n' "$err" | grep -vc "XDG_RUNTIME_DIR")
    echo "DISPLAY='$display': exit $code: $err"
    [ "$code" -eq 1 ] || exit 1
    [ "$lines" -eq 1 ] || exit 1
    printf '%s' "$err" | grep -q "cannot open a window: no display" || exit 1
done
