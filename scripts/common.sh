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
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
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
