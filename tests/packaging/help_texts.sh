# Reads kvrtool's verbs and options out of its own --help texts, so the manual
# page and the completion are checked against what the program says today.
# Sourced by the tests beside it.

# help_text COMMAND...: the --help text of COMMAND; fails when COMMAND fails or
# says nothing.
help_text() {
    local text
    text=$("$@" --help 2>&1) || { echo "$* --help failed: $text" >&2; return 1; }
    [[ -n $text ]] || { echo "$* --help says nothing" >&2; return 1; }
    printf '%s\n' "$text"
}

# kvrtool_verbs < TEXT: the verbs the list of kvrtool --help names, one a line.
kvrtool_verbs() {
    sed -n '/^verbs:/,/^$/{/^  [a-z]/{s/^  \([a-z-]*\).*/\1/;p}}'
}

# option_words < TEXT: every argument starting with - or -- at the start of a
# line or after a space, '[', '(' or ',', one a line, each once.
option_words() {
    grep -oE '(^|[][ (,])--?[a-zA-Z][a-zA-Z0-9-]*' | sed 's/^[][ (,]//' | sort -u
}

# help_options < TEXT: every option a --help text names.
help_options() { option_words; }

# listed_options < TEXT: the options of the synopsis and of the option table of
# a --help text, not those only mentioned in its prose.
listed_options() {
    grep -E '^usage:|^ +-|^ +\[' | option_words
}
