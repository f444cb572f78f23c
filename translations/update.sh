#!/bin/sh
# Extracts every user-visible text of src/ into pacewright.pot and merges it into each language's
# catalogue. Existing translations are kept; new texts arrive with an empty msgstr to be translated.
# Texts are looked up in the empty context (pw::Tr and the translator's fallback for tr()), so no
# msgctxt is written. Needs xgettext, msgmerge, msginit and msgattrib (GNU gettext).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
pot="$here/pacewright.pot"
languages="da de es fi fr it nb sv"

cd "$root"
# Sorted input and entries sorted by text keep the catalogues stable while code moves between files.
find src -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort >"$here/.sources"
# The bug-address warning of xgettext is noise for a project without a mailing list; other
# warnings still show.
xgettext --from-code=UTF-8 -C -k \
    --keyword=Tr:1 --keyword=tr:1 --keyword=PW_TR_NOOP:1 --keyword=QT_TR_NOOP:1 \
    --files-from="$here/.sources" --sort-output --add-location=file \
    --package-name=Pacewright --copyright-holder="The Pacewright authors" \
    --output="$pot" 2>"$here/.warnings" || { cat "$here/.warnings" >&2; exit 1; }
grep -v -e 'msgid-bugs-address' -e 'Makevars' -e 'MSGID_BUGS_ADDRESS' -e 'specify an --msgid' \
    "$here/.warnings" >&2 || true
rm -f "$here/.sources" "$here/.warnings"
# xgettext leaves the title and charset open in the template; the catalogues are UTF-8.
sed -i -e 's/^# SOME DESCRIPTIVE TITLE\./# Texts of Pacewright shown to the user./' \
    -e 's/charset=CHARSET/charset=UTF-8/' "$pot"

for lang in $languages; do
    po="$here/$lang.po"
    if [ ! -f "$po" ]; then
        msginit --no-translator --locale="$lang" --input="$pot" --output-file="$po"
    else
        msgmerge --quiet --update --backup=none --no-fuzzy-matching --sort-output \
            --add-location=file "$po" "$pot"
    fi
    # Texts gone from the code are dropped rather than kept as obsolete entries.
    msgattrib --no-obsolete --add-location=file --output-file="$po" "$po"
done

for lang in $languages; do
    missing=$(msgattrib --untranslated "$here/$lang.po" | grep -c '^msgid ' || true)
    # The header entry is counted by msgattrib when untranslated entries exist.
    [ "$missing" -gt 0 ] && missing=$((missing - 1))
    echo "$lang: $missing untranslated"
done
