#!/bin/sh
# The real-window tests again and again while another process keeps every core busy,
# until a round fails: a wait that trusts the clock rather than what the window shows
# fails here first. On demand, not in CI:
#
#     tests/window/under_load.sh [BUILD_DIR [ROUNDS]]
#
# BUILD_DIR is a configured and built tree (build/dev by default), ROUNDS 20 by default.
# The tests run with the labels in TETROLIN_LOAD_LABELS (window by default; "window|monkey"
# adds the monkey), as many at once as CTEST_PARALLEL_LEVEL says (the number of cores by
# default, as CI runs them). Each round's log is kept in BUILD_DIR/under-load/.
set -u
build=${1:-build/dev}
rounds=${2:-20}
labels=${TETROLIN_LOAD_LABELS:-window}
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}

if ! command -v stress-ng >/dev/null; then
    echo "under_load: stress-ng is missing: apt-get install stress-ng" >&2
    exit 2
fi
if [ ! -f "$build/CTestTestfile.cmake" ]; then
    echo "under_load: $build is no build tree: cmake --preset dev && cmake --build --preset dev" >&2
    exit 2
fi
logs=$build/under-load
mkdir -p "$logs"

stress-ng --cpu "$(nproc)" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null; wait "$stress" 2>/dev/null' EXIT
trap 'exit 130' INT TERM

echo "under_load: $rounds rounds of the tests labelled '$labels', $jobs at once, beside" \
    "stress-ng --cpu $(nproc) (pid $stress)"
round=1
while [ "$round" -le "$rounds" ]; do
    log=$logs/round-$round.log
    started=$(date +%s)
    if ctest --test-dir "$build" -L "$labels" -j "$jobs" --output-on-failure >"$log" 2>&1; then
        echo "under_load: round $round passed in $(($(date +%s) - started)) s"
    else
        cat "$log"
        echo "under_load: round $round of $rounds failed after $(($(date +%s) - started)) s;" \
            "its log: $log" >&2
        exit 1
    fi
    round=$((round + 1))
done
echo "under_load: all $rounds rounds passed"
