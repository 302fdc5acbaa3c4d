#!/bin/sh
# Without a display the program says so in one line on standard error and fails.
program=$1
for display in "" ":99"; do
    if [ -z "$display" ]; then
        err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null)
    else
        err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" 2>&1 >/dev/null)
    fi
    code=$?
    lines=$(printf '%s\n' "$err" | grep -vc "XDG_RUNTIME_DIR")
    echo "DISPLAY='$display': exit $code: $err"
    [ "$code" -eq 1 ] || exit 1
    [ "$lines" -eq 1 ] || exit 1
    printf '%s' "$err" | grep -q "cannot open a window: no display" || exit 1
done
