# Shared by the scripts in this folder; source it, do not run it.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${BRANNOCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brannoch}
wine_root=$cache/wine-root

say() { printf '==> %s\n' "$*" >&2; }

die() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

as_root() {
    if [ "$(id -u)" = 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        die "Installing packages needs root, and there is no sudo. As root: apt-get install sudo && adduser $(id -un) sudo; then log in again."
    fi
}

# Runs a long command, and shows its output only when it fails.
quietly() {
    local output status=0
    output=$(mktemp)
    "$@" >"$output" 2>&1 || status=$?
    [ $status = 0 ] || tail -n 40 "$output" >&2
    rm -f "$output"
    return $status
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "$root/build/$preset/build.ninja" ] || (cd "$root" && quietly cmake --preset "$preset")
    ninja -C "$root/build/$preset" ${BRANNOCH_JOBS:+-j "$BRANNOCH_JOBS"} "$@"
}

# Older versions cannot compile our HLSL.
system_wine_will_do() {
    local version
    version=$(wine --version 2>/dev/null | sed -n 's/^wine-\([0-9]*\).*/\1/p')
    [ "${version:-0}" -ge 10 ]
}

# What start_in_background has started is stopped when the script ends.
started=()

stop_started() {
    [ ${#started[@]} -gt 0 ] || return 0
    kill "${started[@]}" 2>/dev/null || true
    wait "${started[@]}" 2>/dev/null || true
    started=()
}

# start_in_background LOG COMMAND...
start_in_background() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 </dev/null &
    started+=($!)
    trap stop_started EXIT
}

# wait_for_line LOG PATTERN: until the program that was started last has printed a matching line.
wait_for_line() {
    local deadline=$((SECONDS + 120))
    until grep -q "$2" "$1" 2>/dev/null; do
        kill -0 "${started[-1]}" 2>/dev/null && [ $SECONDS -lt $deadline ] || die "No \"$2\" in $1: $(tail -n 5 "$1")"
        sleep 0.05
    done
}

# start_plas BIN_FOLDER STATE_FOLDER [OPTIONS]: starts the local account service on a free port, and sets $plas_url.
start_plas() {
    local program=$1/LocalPlas state=$2
    shift 2
    mkdir -p "$state"
    # The service keeps its own log, service.log, in the folder; what it prints goes beside it: the address it
    # listens on, or the refusal that wait_for_line shows when one runs there already.
    start_in_background "$state/service.out" "$program" --state "$state" --port 0 "$@"
    wait_for_line "$state/service.out" "Listening on "
    plas_url=$(sed -n 's/.*Listening on //p' "$state/service.out")
}
