# Reads kvrtool's verbs and options out of its own --help texts, so the manual
# page and the completion are checked against what the program says today.
# Sourced by the tests beside it.

# kvrtool_verbs KVRTOOL: the verbs `kvrtool --help` lists, one a line.
kvrtool_verbs() {
    "$1" --help | sed -n '/^verbs:/,/^$/{/^  [a-z]/{s/^  \([a-z-]*\).*/\1/;p}}'
}

# help_options COMMAND...: every option the --help text of COMMAND names (an
# argument starting with - or -- at the start of a line or after a space, '['
# '(' or ','), one a line, each once.
help_options() {
    "$@" --help | grep -oE '(^|[][ (,])--?[a-zA-Z][a-zA-Z0-9-]*' | sed 's/^[][ (,]//' | sort -u
}

# listed_options COMMAND...: the options of the synopsis and of the option table
# of COMMAND's --help (not those only mentioned in the prose).
listed_options() {
    "$@" --help | grep -E '^usage:|^ +-|^ +\[' | grep -oE '(^|[][ (,])--?[a-zA-Z][a-zA-Z0-9-]*' |
        sed 's/^[][ (,]//' | sort -u
}
