#!/bin/sh
# Fails when an object file of the programs' own layers (print/, utilities/, common/options/)
# defines a mutable variable that is not on the allow-list: each report keeps its state in
# a structure of its own, passed by reference. What counts is what the compiler put in the
# data and bss sections (nm types b, B, d, D); constants named kSomething (const strings are
# built at start-up, so they land there too), vtables, type information and guard variables
# are left out. Usage: check-file-state.sh ALLOW_LIST OBJECT... (the objects of the
# libraries checked, as the build lists them, so objects left over from an older layout of
# the build tree do not count).
set -eu
allow=$1
shift
found=$(mktemp)
allowed=$(mktemp)
trap 'rm -f "$found" "$allowed"' EXIT
# The allow-list without its comments and empty lines (an empty pattern would allow all).
grep -v -e '^#' -e '^[[:space:]]*$' "$allow" >"$allowed" || true
for object in "$@"; do
    source=$(printf '%s\n' "$object" | sed -e 's|.*\.dir/||' -e 's|\.o$||')
    nm -C --defined-only "$object" | awk -v src="$source" '
        $2 ~ /^[bBdD]$/ {
            name = $0; sub(/^[^ ]+ [^ ]+ /, "", name)
            if (name ~ /^(vtable|typeinfo|guard variable|VTT|construction vtable) /) next
            if (name ~ /__(odr_asan|asan|ubsan|sancov|gcov)/ || name ~ /^\./) next
            short = name; sub(/\[abi:[^]]*\]/, "", short); sub(/.*::/, "", short)
            if (short ~ /^k[A-Z0-9]/) next
            print src ": " name
        }' >>"$found"
done
new=$(grep -vxF -f "$allowed" "$found" || true)
if [ -n "$new" ]; then
    echo "Mutable file-scope or static state outside the allow-list ($allow):"
    printf '%s\n' "$new"
    echo "Keep a report's state in a structure passed by reference; only the system's shared state is listed."
    exit 1
fi
echo "no new file-scope state ($(wc -l <"$found") known entries)"
