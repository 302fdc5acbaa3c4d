#!/bin/sh
# Where no window can be opened, the program says in one line on standard error what it
# tried, and fails. A cross-built program runs under the emulator in TETROLIN_EMULATOR.
program=$1
status=0
# A display known to be free: no socket, no abstract socket and no lock file of its number.
free=1000
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ] ||
    grep -q "@/tmp/.X11-unix/X$free\$" /proc/net/unix; do
    free=$((free + 1))
done
# env settings | arguments | what the line must say | what it must not name
# Qt's own options on the command line change nothing: the program gives Qt only its name.
while IFS='|' read -r settings arguments said unsaid; do
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        -u XDG_RUNTIME_DIR -u LANG -u LANGUAGE LC_ALL=C.UTF-8 $settings timeout 20 \
        $TETROLIN_EMULATOR "$program" $arguments 2>&1 >/dev/null)
    code=$?
    lines=$(printf '%s\n' "$err" | wc -l)
    echo "$settings $arguments: exit $code: $err"
    if [ "$code" -ne 1 ] || [ "$lines" -ne 1 ]; then status=1; fi
    printf '%s' "$err" | grep -qF "cannot open a window: $said" || status=1
    if [ -n "$unsaid" ] && printf '%s' "$err" | grep -qF "$unsaid"; then status=1; fi
done <<CASES
||no X display (DISPLAY is not set)|
DISPLAY=:$free||no X display at :$free|
QT_QPA_PLATFORM=wayland DISPLAY=:$free WAYLAND_DISPLAY=tetrolin-none||no Wayland display at tetrolin-none|:$free
|-platform offscreen|no X display (DISPLAY is not set)|
DISPLAY=:$free|--platform offscreen|no X display at :$free|
CASES
# The man page built beside the program says the same in its EXIT STATUS: the code 1 and
# the line.
page="$(dirname "$program")/$(basename "$program").1"
section=$(sed -n '/^\.SH "*EXIT STATUS/,/^\.SH [^E]/p' "$page")
if ! printf '%s\n' "$section" | grep -qx '\.B 1' ||
    ! printf '%s\n' "$section" | grep -qF 'cannot open a window'; then
    echo "$page: its EXIT STATUS does not tell of code 1 and the line: ${section:-no such section}"
    status=1
fi
exit $status
