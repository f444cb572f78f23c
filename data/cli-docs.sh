#!/usr/bin/env bash
# Writes the manual page pacewright(1) or the bash completion from the program's own help texts, so that
# neither can drift from the command line: "pacewright --help" gives the options and the commands, and
# each command's "--help" gives its usage line, options and arguments.
# usage: data/cli-docs.sh man|bash-completion PROGRAM OUTPUT
set -euo pipefail
mode=$1 program=$2 output=$3
here=$(cd "$(dirname "$0")" && pwd)

# English texts whatever the build machine's language; a data folder that is never created.
run() {
    env -u LANGUAGE LC_ALL=C.UTF-8 LANG=C.UTF-8 LOCALAPPDATA=/nonexistent/pacewright-docs "$program" "$@"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run --version >"$work/version" || { echo "cli-docs: \"$program --version\" failed" >&2; exit 1; }
run --help >"$work/main" || { echo "cli-docs: \"$program --help\" failed" >&2; exit 1; }
# The commands are the rows of the main help's "Commands" table.
awk '/^[^ ].*:$/ { table = ($0 ~ /^Commands/) ; next }
     /^$/ { table = 0 }
     table && /^  [^ ]/ { print $1 }' "$work/main" >"$work/commands"
if [ ! -s "$work/commands" ]; then
    echo "cli-docs: no commands found in \"$program --help\"" >&2
    exit 1
fi
{
    printf '@@version\n'
    cat "$work/version"
    printf '@@help\n'
    cat "$work/main"
    while IFS= read -r command; do
        printf '@@help %s\n' "$command"
        # A command's help must answer; a failing one would leave it out of the page unseen.
        if ! run "$command" --help </dev/null; then
            echo "cli-docs: \"$program $command --help\" failed" >&2
            exit 1
        fi
    done <"$work/commands"
} >"$work/all"

awk -v mode="$mode" -f "$here/cli-docs.awk" "$work/all" >"$work/out"
mv "$work/out" "$output"
