#!/bin/sh
# Under the emulator a cross-built program finds the fonts of this machine, the same files
# as a native program, and draws its window with them: fonts in the emulator's root would
# shadow them. The argument is fontconfig's fc-list built for the target.
set -eu
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
fc-list --format '%{file}\n' | sort >"$lists/native"
$TETROLIN_EMULATOR "$1" --format '%{file}\n' | sort >"$lists/emulated"
echo "$(wc -l <"$lists/native") fonts natively, $(wc -l <"$lists/emulated") under the emulator"
test -s "$lists/native"
diff "$lists/native" "$lists/emulated"
