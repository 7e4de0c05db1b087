#!/usr/bin/env bash
# Starts the program as scripts/demo does (the same installation, engine root and handed-over user), on a platform
# without a display, twice at once: each reaches the main window on the demo's exercise without a message box, and
# Ctrl+C ends each with status 0.
# Usage: demo_start.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$(realpath "$2")
cd "$source_dir"
# shellcheck source=../../scripts/lib/demo.sh
. scripts/lib/demo.sh

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

demo_prepare "$work/demo" "$build"
demo_environment "$work/demo"
export QT_QPA_PLATFORM=offscreen HOME="$work/home"
mkdir -p "$HOME"
year=$(date +%Y)

# start NAME: starts the program in the background and waits until it shows its main window.
start() {
    local name=$1 log="$work/$1.log" waited=0
    "$work/demo/kavoqz" 2> "$log" &
    pids+=($!)
    until grep -qF "SIGFIS VERSÃO $year" "$log"; do
        if grep -q '^Message shown:' "$log" || ! kill -0 "${pids[-1]}" 2>/dev/null || [ $waited -ge 240 ]; then
            echo "The $name start did not reach the main window of the exercise $year:" >&2
            cat "$log" >&2
            exit 1
        fi
        sleep 0.5
        waited=$((waited + 1))
    done
    echo "$name start: $(grep -F "SIGFIS VERSÃO $year" "$log")"
}

start first
start second
for pid in "${pids[@]}"; do
    kill -INT "$pid"
    status=0
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "Ctrl+C ended the program $pid with status $status" >&2
        cat "$work"/*.log >&2
        exit 1
    fi
done
pids=()
if grep -q '^Message shown:' "$work"/*.log; then
    echo "A message box was shown:" >&2
    grep '^Message shown:' "$work"/*.log >&2
    exit 1
fi
echo "Both starts reached the main window; Ctrl+C ended both with status 0."
