#!/bin/sh
# Where no window can be opened, the program says in one line on standard error what it
# tried, and fails.
program=$1
status=0
# env settings | what the line must say | what it must not name
while IFS='|' read -r settings said unsaid; do
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        -u XDG_RUNTIME_DIR $settings timeout 20 "$program" 2>&1 >/dev/null)
    code=$?
    lines=$(printf '%s\n' "$err" | wc -l)
    echo "$settings: exit $code: $err"
    if [ "$code" -ne 1 ] || [ "$lines" -ne 1 ]; then status=1; fi
    printf '%s' "$err" | grep -qF "cannot open a window: $said" || status=1
    if [ -n "$unsaid" ] && printf '%s' "$err" | grep -qF "$unsaid"; then status=1; fi
done <<'CASES'
LANG=C.UTF-8|no X display (DISPLAY is not set)|
LANG=C.UTF-8 DISPLAY=:99|no X display at :99|
LANG=C.UTF-8 QT_QPA_PLATFORM=wayland DISPLAY=:61 WAYLAND_DISPLAY=tetrolin-none|no Wayland display at tetrolin-none|:61
CASES
exit $status
