# Reads the help texts gathered by cli-docs.sh and writes the manual page (mode=man) or the bash
# completion (mode=bash-completion). Plain POSIX awk: mawk on a fresh Debian machine runs it.
#
# A help text is read as a sequence of items: usage lines ("Usage: ..." and the lines indented below
# it), paragraphs, and tables (a line ending with ":" and its rows "  left  right", a row's text
# continued on lines indented further).

function trim(s) {
    sub(/^[ \t]+/, "", s)
    sub(/[ \t]+$/, "", s)
    return s
}

function endParagraph() { para = 0 }

function newItem(kind) {
    n = ++items[h]
    kindOf[h, n] = kind
    return n
}

BEGIN { h = -1 }

/^@@version$/ { section = "version"; next }
/^@@help/ {
    section = "help"
    h++
    helpName[h] = trim(substr($0, 7))
    items[h] = 0
    lineNo = 0
    usage = 0
    table = 0
    para = 0
    next
}

section == "version" {
    if (version == "") version = trim($0)
    next
}

section == "help" {
    lineNo++
    line = $0
    sub(/\r$/, "", line)
    if (lineNo == 1 && line ~ /^[Uu]sage: /) {
        sub(/^[Uu]sage: +/, "", line)
        n = newItem("U")
        text[h, n] = line
        usage = 1
        next
    }
    if (usage && line ~ /^ +pacewright( |$)/) {
        n = newItem("U")
        text[h, n] = trim(line)
        next
    }
    usage = 0
    if (line ~ /^[ \t]*$/) {
        endParagraph()
        table = 0
        next
    }
    if (line ~ /^[^ ].*:$/) {
        endParagraph()
        table = newItem("T")
        text[h, table] = substr(line, 1, length(line) - 1)
        rows[h, table] = 0
        next
    }
    if (table && line ~ /^  [^ ]/) {
        body = substr(line, 3)
        r = ++rows[h, table]
        if (match(body, /  +/)) {
            left[h, table, r] = substr(body, 1, RSTART - 1)
            right[h, table, r] = trim(substr(body, RSTART + RLENGTH))
        } else {
            left[h, table, r] = body
            right[h, table, r] = ""
        }
        next
    }
    if (table && line ~ /^   +[^ ]/ && rows[h, table] > 0) {
        r = rows[h, table]
        right[h, table, r] = trim(right[h, table, r] " " trim(line))
        next
    }
    table = 0
    if (para) {
        text[h, para] = text[h, para] " " trim(line)
    } else {
        para = newItem("P")
        text[h, para] = trim(line)
    }
    next
}

# ---- manual page ------------------------------------------------------------------------------

# Text for a roff line: backslashes escaped, hyphens as minus signs (so options can be copied), and a
# leading dot or quote kept from reading as a request.
function roff(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    if (s ~ /^[.']/) s = "\\&" s
    return s
}

function bold(s) { return "\\fB" roff(s) "\\fR" }

function tableTitle(s) {
    sub(/ *\(.*\)$/, "", s)
    return s
}

function tableNote(s,    note) {
    if (!match(s, /\(.*\)$/)) return ""
    note = substr(s, RSTART + 1, RLENGTH - 2)
    return toupper(substr(note, 1, 1)) substr(note, 2) "."
}

function helpOf(name,    i) {
    for (i = 1; i <= h; i++)
        if (helpName[i] == name) return i
    return -1
}

function manRows(k, t,    r) {
    for (r = 1; r <= rows[k, t]; r++) {
        print ".TP"
        print bold(left[k, t, r])
        if (right[k, t, r] != "") print roff(right[k, t, r])
    }
}

# A command's own help under its heading: usage, description, options and arguments. A note that
# every command repeats is given once.
function manCommand(name, summary,    k, n, w, rest) {
    print ".SS " name
    if (summary != "") print roff(summary)
    k = helpOf(name)
    if (k < 0) return
    for (n = 1; n <= items[k]; n++) {
        if (kindOf[k, n] == "U") {
            print ".PP"
            print ".nf"
            w = text[k, n]
            if (match(w, /^pacewright [^ ]+/)) {
                rest = substr(w, RLENGTH + 1)
                print bold(substr(w, 1, RLENGTH)) roff(rest)
            } else {
                print roff(w)
            }
            print ".fi"
        } else if (kindOf[k, n] == "P") {
            if (text[k, n] in told) continue
            told[text[k, n]] = 1
            print ".PP"
            print roff(text[k, n])
        } else {
            print ".PP"
            print roff(text[k, n]) ":"
            print ".RS"
            manRows(k, n)
            print ".RE"
        }
    }
}

function writeMan(    n, first, name, t, r, w) {
    print ".\\\" Generated from the program's own help texts by data/cli-docs.sh; do not edit."
    print ".TH PACEWRIGHT 1 \"\" \"" roff(version) "\" \"User Commands\""
    print ".SH NAME"
    name = "logbook and trackside timing for racers"
    for (n = 1; n <= items[0]; n++) {
        if (kindOf[0, n] == "P") {
            name = text[0, n]
            sub(/^[^:]*: */, "", name)
            sub(/\.$/, "", name)
            break
        }
    }
    print "pacewright \\- " roff(name)
    print ".SH SYNOPSIS"
    print ".nf"
    for (n = 1; n <= items[0]; n++) {
        if (kindOf[0, n] != "U") continue
        w = text[0, n]
        sub(/^pacewright/, "", w)
        print bold("pacewright") roff(w)
    }
    print ".fi"
    print ".SH DESCRIPTION"
    for (n = 1; n <= items[0]; n++) {
        if (kindOf[0, n] != "P") continue
        told[text[0, n]] = 1
        print ".PP"
        print roff(text[0, n])
    }
    for (t = 1; t <= items[0]; t++) {
        if (kindOf[0, t] != "T") continue
        print ".SH " toupper(roff(tableTitle(text[0, t])))
        if (tableNote(text[0, t]) != "") {
            print ".PP"
            print roff(tableNote(text[0, t]))
        }
        if (text[0, t] ~ /^Commands/) {
            for (r = 1; r <= rows[0, t]; r++)
                manCommand(left[0, t, r], right[0, t, r])
        } else {
            manRows(0, t)
        }
    }
    print ".SH ENVIRONMENT"
    print ".TP"
    print ".B LOCALAPPDATA"
    print "When set, the data folder is " roff("$LOCALAPPDATA/Pacewright") "."
    print ".SH FILES"
    print ".TP"
    print ".I " roff("~/.local/share/Pacewright")
    print "The data folder when LOCALAPPDATA is not set (" roff("$XDG_DATA_HOME/Pacewright") " when that is set):"
    print "sessions, setups, tracks, the settings file " roff("pacewright.ini") " and the exports."
}

# ---- bash completion ----------------------------------------------------------------------------

function addOption(k, name, value, choices) {
    if ((k, name) in optionSeen) return
    optionSeen[k, name] = 1
    optionList[k] = optionList[k] (optionList[k] == "" ? "" : " ") name
    if (value == "" && choices == "") return
    valueKind[k, name] = kindOfValue(value, choices)
    valued[k] = valued[k] (valued[k] == "" ? "" : " ") name
}

# "words:a b c", "dir", "file:ext", "file:" or "none".
function kindOfValue(value, choices,    ext) {
    if (choices != "") return "words:" choices
    if (value ~ /\|/) {
        gsub(/\|/, " ", value)
        return "words:" value
    }
    if (value ~ /DIR$/) return "dir"
    if (value ~ /\.[A-Za-z0-9]+$/) {
        ext = value
        sub(/^.*\./, "", ext)
        return "file:" ext
    }
    if (value ~ /^(FILE|OUT|IN)/) return "file:"
    return "none"
}

# The choices an option's description lists after its last colon: "...: da, de, es." or
# "...: aim|alfano.", or "...: mc, gokart, car or sidecar.".
function choicesOf(description,    list, parts, count, i, out) {
    if (!match(description, /: [^:]*\.$/)) return ""
    list = substr(description, RSTART + 2, RLENGTH - 3)
    gsub(/ or /, ",", list)
    gsub(/\|/, ",", list)
    count = split(list, parts, ",")
    out = ""
    for (i = 1; i <= count; i++) {
        # Words only: a description that goes on in a sentence lists no choices.
        parts[i] = trim(parts[i])
        if (parts[i] !~ /^[A-Za-z0-9_.-]+$/) return ""
        out = out (out == "" ? "" : " ") parts[i]
    }
    return count > 1 ? out : ""
}

function addPositional(k, name, description,    ext) {
    if (name ~ /^(COMMAND|ARGUMENTS|OPTIONS|options)$/ || name == "|") return
    # The arguments table, read first, says more than the usage line.
    if ((k, name) in positionalSeen) return
    positionalSeen[k, name] = 1
    ext = ""
    if (name ~ /\.[A-Za-z0-9]+$/) {
        ext = name
        sub(/^.*\./, "", ext)
    } else if (match(description, /\(\.[A-Za-z0-9]+\)/)) {
        ext = substr(description, RSTART + 2, RLENGTH - 3)
    }
    if (ext == "") {
        anyFile[k] = 1
    } else if (!((k, ext) in extSeen)) {
        extSeen[k, ext] = 1
        exts[k] = exts[k] (exts[k] == "" ? "" : "|") ext
    }
}

function gatherTables(k,    n, r, parts, count, i, last, value, desc, names) {
    for (n = 1; n <= items[k]; n++) {
        if (kindOf[k, n] != "T") continue
        for (r = 1; r <= rows[k, n]; r++) {
            desc = right[k, n, r]
            if (text[k, n] ~ /^Options/) {
                # "-o, --output <OUT.ses>": the value stands after the last name.
                count = split(left[k, n, r], parts, /, /)
                last = parts[count]
                value = ""
                if (match(last, / /)) {
                    value = substr(last, RSTART + 1)
                    parts[count] = substr(last, 1, RSTART - 1)
                    gsub(/[<>]/, "", value)
                }
                for (i = 1; i <= count; i++)
                    addOption(k, parts[i], value, choicesOf(desc))
            } else if (text[k, n] ~ /^Arguments/) {
                addPositional(k, left[k, n, r], desc)
            }
        }
    }
}

# Options and arguments of a usage line, for helps that have no tables: "[-o OUT.htm]", "--from a|b",
# "[--start \"yyyy-mm-dd hh:mm\"]", "FILE.ses".
function gatherUsage(k, line, skip,    tokens, count, i, t, closes, next1, value) {
    count = split(line, tokens, / +/)
    for (i = skip + 1; i <= count; i++) {
        t = tokens[i]
        closes = t ~ /\]$/
        gsub(/^\[+|\]+$/, "", t)
        if (t == "" || t == "|") continue
        if (t ~ /^--?[A-Za-z]/) {
            value = ""
            if (!closes && i < count) {
                next1 = tokens[i + 1]
                if (next1 !~ /^\[?-/ && next1 !~ /^\[/) {
                    i++
                    value = next1
                    # A quoted value runs to its closing quote.
                    if (value ~ /^"/ && value !~ /"\]*$/) {
                        while (i < count && tokens[i] !~ /"\]*$/) {
                            i++
                            value = value " " tokens[i]
                        }
                    }
                    gsub(/^\[+|\]+$/, "", value)
                    if (value ~ /^"/) value = "TEXT"
                }
            }
            addOption(k, t, value, "")
        } else if (t !~ /^"/) {
            addPositional(k, t, "")
        }
    }
}

function caseLabel(k, name) {
    return (k == 0 ? "*" : helpName[k]) "/" name
}

function valueAction(kind,    ext) {
    if (kind ~ /^words:/) return "COMPREPLY=($(compgen -W \"" substr(kind, 7) "\" -- \"$cur\"))"
    if (kind == "dir") return "_filedir -d"
    if (kind ~ /^file:/) {
        ext = substr(kind, 6)
        return ext == "" ? "_filedir" : "_filedir '" ext "'"
    }
    return ":"
}

function filesOf(k) {
    if (anyFile[k]) return "*"
    if (exts[k] == "") return ""
    return index(exts[k], "|") ? "@(" exts[k] ")" : exts[k]
}

function writeCompletion(    k, n, w, count, names, i, commands, mainValued) {
    for (k = 0; k <= h; k++) {
        gatherTables(k)
        for (n = 1; n <= items[k]; n++)
            if (kindOf[k, n] == "U") gatherUsage(k, text[k, n], k == 0 ? 1 : 2)
    }
    commands = ""
    for (k = 1; k <= h; k++) commands = commands (commands == "" ? "" : " ") helpName[k]
    mainValued = valued[0]
    gsub(/ /, " | ", mainValued)

    print "# bash completion for pacewright: generated from the program's own help texts by"
    print "# data/cli-docs.sh; do not edit."
    print "_pacewright()"
    print "{"
    print "    local cur prev words cword split"
    print "    _init_completion -s || return"
    print ""
    print "    local commands=\"" commands "\""
    print "    local command=\"\" i"
    print "    for ((i = 1; i < cword; i++)); do"
    print "        case ${words[i]} in"
    if (mainValued != "") print "        " mainValued ") ((i++)) ;;"
    print "        -*) ;;"
    print "        *)"
    print "            if [[ \" $commands \" == *\" ${words[i]} \"* ]]; then"
    print "                command=${words[i]}"
    print "                break"
    print "            fi"
    print "            ;;"
    print "        esac"
    print "    done"
    print ""
    print "    # The value of an option: the options of the whole program stand anywhere."
    print "    case $command/$prev in"
    for (k = 0; k <= h; k++) {
        count = split(valued[k], names, / /)
        for (i = 1; i <= count; i++)
            print "    " caseLabel(k, names[i]) ") " valueAction(valueKind[k, names[i]]) "; return ;;"
    }
    print "    esac"
    print "    [[ $split == true ]] && return"
    print ""
    print "    local options files"
    print "    case $command in"
    for (k = 0; k <= h; k++) {
        print "    " (k == 0 ? "\"\"" : helpName[k]) ") options=\"" optionList[k] "\" files='" filesOf(k) "' ;;"
    }
    print "    esac"
    print "    if [[ $cur == -* ]]; then"
    print "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))"
    print "        return"
    print "    fi"
    print "    [[ -z $command ]] && COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))"
    print "    case $files in"
    print "    \"\") ;;"
    print "    \"*\") _filedir ;;"
    print "    *) _filedir \"$files\" ;;"
    print "    esac"
    print "} &&"
    print "    complete -F _pacewright pacewright"
}

END {
    if (h < 0) {
        print "cli-docs: no help text read" > "/dev/stderr"
        exit 1
    }
    if (mode == "man") writeMan()
    else if (mode == "bash-completion") writeCompletion()
    else {
        print "cli-docs: unknown mode " mode > "/dev/stderr"
        exit 1
    }
}
