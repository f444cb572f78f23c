#!/usr/bin/env bash
# Checks that scripts/debian-packages.txt names everything the configure step found under /usr: each
# CMake package config, each library or program in the cache, each pkg-config module must belong to a
# listed package, to what those bring in (Depends and Pre-Depends, no Recommends, as install-deps.sh
# installs), or to the base system. A package that only this machine happens to have would otherwise
# pass here and break the build on a fresh one.
# usage: scripts/check-packages.sh [BUILD_DIR]   (PACKAGE_LIST=file checks another list)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list="${PACKAGE_LIST:-$here/debian-packages.txt}"
cache="${1:-build}/CMakeCache.txt"
if [ ! -f "$cache" ]; then
    echo "check-packages: $cache not found: run the configure step first" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What the configure step found: "<cache entry>\t<file>".
: >"$work/found"
while IFS= read -r line; do
    name=${line%%:*}
    value=${line#*=}
    case "$value" in /usr/*) ;; *) continue ;; esac
    case "$value" in *-NOTFOUND) continue ;; esac
    case "$line" in
    *_DIR:PATH=*)
        # Only folders that hold a package's config file; include folders are shared by many packages
        # and are covered by the library found beside them.
        pkg=${name%_DIR}
        lower=$(printf '%s' "$pkg" | tr '[:upper:]' '[:lower:]')
        for f in "$value/${pkg}Config.cmake" "$value/${lower}-config.cmake"; do
            if [ -f "$f" ]; then
                printf '%s\t%s\n' "$name" "$f" >>"$work/found"
                break
            fi
        done
        ;;
    *:FILEPATH=*)
        if [ -e "$value" ]; then printf '%s\t%s\n' "$name" "$value" >>"$work/found"; fi
        ;;
    esac
done < <(grep -E '^[A-Za-z0-9_.+-]+:(PATH|FILEPATH)=' "$cache")
# pkg-config modules found through pkg_check_modules.
while IFS= read -r prefix; do
    module=$(sed -n "s/^${prefix}_MODULE_NAME:INTERNAL=//p" "$cache" | head -n 1)
    [ -n "$module" ] || continue
    if pc=$(pkg-config --path "$module" 2>/dev/null) && [ -n "$pc" ]; then
        case "$pc" in /usr/*) printf '%s\t%s\n' "pkg-config $module" "$pc" >>"$work/found" ;; esac
    fi
done < <(sed -n 's/^\([A-Za-z0-9_]*\)_FOUND:INTERNAL=1$/\1/p' "$cache")

# The packages a fresh machine has after install-deps.sh: the listed ones, the base system (essential
# and required), and everything they depend on. Dependencies are followed through the installed
# packages; of alternatives ("a | b") the first one installed here is the one apt chose.
grep -v -E '^\s*(#|$)' "$list" | sed 's/[[:space:]]//g' >"$work/roots"
dpkg-query -W -f='${Package}\t${db:Status-Abbrev}\t${Essential}\t${Priority}\t${Pre-Depends}\t${Depends}\t${Provides}\n' \
    >"$work/installed"
awk -F '\t' '
    function bare(s) { sub(/^[ \t]+/, "", s); sub(/[ \t(].*$/, "", s); sub(/:.*$/, "", s); return s }
    function add(p) { if (!(p in inClosure)) { inClosure[p] = 1; queue[++tail] = p } }
    FNR == NR { if ($0 != "") root[$0] = 1; next }
    $2 ~ /^ii/ {
        installed[$1] = 1
        deps[$1] = $5 ", " $6
        if ($3 == "yes" || $4 == "required") root[$1] = 1
        n = split($7, pv, /,/)
        for (i = 1; i <= n; i++) if ((v = bare(pv[i])) != "") provider[v] = provider[v] " " $1
    }
    END {
        for (p in root) if (p in installed) add(p)
        for (head = 1; head <= tail; head++) {
            n = split(deps[queue[head]], clause, /,/)
            for (c = 1; c <= n; c++) {
                m = split(clause[c], alt, /\|/)
                for (a = 1; a <= m; a++) {
                    d = bare(alt[a])
                    if (d == "") continue
                    if (d in installed) { add(d); break }
                    if (d in provider) {
                        k = split(provider[d], who, / /)
                        for (w = 1; w <= k; w++) if (who[w] != "") add(who[w])
                        break
                    }
                }
            }
        }
        for (p in inClosure) print p
    }' "$work/roots" "$work/installed" >"$work/closure"
# A listed package that is not installed is install-deps.sh's business, not a finding of this check.

# Libraries that the configure step found but no link line names are optional finds of other
# packages' modules (CMake's OpenGL module looks for EGL and GLU too): a fresh machine without them
# builds the same. Programs and package configs are always used.
ninja="${cache%/CMakeCache.txt}/build.ninja"
if [ -f "$ninja" ]; then
    awk -F '\t' '$2 !~ /\.(so|a)(\.[0-9.]*)?$/' "$work/found" >"$work/checked"
    awk -F '\t' '$2 ~ /\.(so|a)(\.[0-9.]*)?$/' "$work/found" | while IFS=$'\t' read -r entry file; do
        if grep -qF "$file" "$ninja"; then printf '%s\t%s\n' "$entry" "$file"; fi
    done >>"$work/checked"
else
    cp "$work/found" "$work/checked"
fi

# Owners of every found file, asked in one go (each dpkg-query -S reads the whole file list). A path
# that no package names as it stands may be a symbolic link (the compiler's alternatives) or the other
# half of the merged /usr, so those forms are asked too.
while IFS=$'\t' read -r entry file; do
    real=$(readlink -f "$file")
    printf '%s\t1\t%s\n%s\t2\t%s\n%s\t3\t%s\n%s\t4\t%s\n' "$file" "$file" "$file" "$real" \
        "$file" "${file#/usr}" "$file" "${real#/usr}"
done <"$work/checked" >"$work/forms"
cut -f3 "$work/forms" | sort -u | xargs -r dpkg-query -S 2>/dev/null >"$work/owners" || true
# "<found file>\t<owner>" for every owner of the first of its forms that any package names.
awk -F '\t' '
    FNR == NR {
        if ($0 ~ /^diversion by /) next
        i = index($0, ": "); path = substr($0, i + 2)
        n = split(substr($0, 1, i - 1), p, /, /)
        for (k = 1; k <= n; k++) { sub(/:.*$/, "", p[k]); owner[path] = owner[path] " " p[k] }
        next
    }
    ($3 in owner) && !($1 in best && best[$1] <= $2) { best[$1] = $2; chosen[$1] = owner[$3] }
    END {
        for (f in chosen) { n = split(chosen[f], o, / /); for (k = 1; k <= n; k++) if (o[k] != "") print f "\t" o[k] }
    }
' "$work/owners" "$work/forms" | sort -u >"$work/fileowners"

failures=0
while IFS=$'\t' read -r entry file; do
    mapfile -t own < <(awk -F '\t' -v f="$file" '$1 == f { print $2 }' "$work/fileowners")
    if [ ${#own[@]} -eq 0 ]; then
        echo "check-packages: $file (found by the configure step as $entry) belongs to no Debian package;" \
            "it was installed by hand, and a fresh machine will not have it." >&2
        failures=$((failures + 1))
        continue
    fi
    ok=0
    for p in "${own[@]}"; do
        if grep -qxF "$p" "$work/closure"; then
            ok=1
            break
        fi
    done
    if [ $ok -eq 0 ]; then
        echo "check-packages: $file (found by the configure step as $entry) comes from ${own[*]}," \
            "which no package in scripts/debian-packages.txt brings in. Add ${own[0]} to" \
            "scripts/debian-packages.txt." >&2
        failures=$((failures + 1))
    fi
done <"$work/checked"

count=$(wc -l <"$work/checked")
if [ $failures -gt 0 ]; then
    echo "check-packages: $failures of $count found files would be missing on a fresh machine." >&2
    exit 1
fi
echo "check-packages: all $count files found by the configure step come from the listed packages."
