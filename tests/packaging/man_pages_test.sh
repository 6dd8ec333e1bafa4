#!/usr/bin/env bash
# The manual pages render without a warning, kvrtool.1 describes every verb and,
# in the verb's own subsection, every option that verb's --help names, and
# kvrprog.1 every option of kvrprog --help.
#   man_pages_test.sh KVRTOOL MAN_DIR [KVRPROG]
# MAN_DIR holds the pages as installed (before compression).
set -uo pipefail
kvrtool=$1 man_dir=$2 kvrprog=${3:-}
. "$(dirname "$0")/help_texts.sh"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The page's text with roff's escaped hyphens as plain ones.
plain_page() { sed 's/\\-/-/g' "$1"; }

# mentions TEXT OPTION: TEXT names OPTION as a word of its own.
mentions() { grep -qE -- "(^|[^a-zA-Z0-9-])$2([^a-zA-Z0-9-]|\$)" <<<"$1"; }

# The subsection of one verb: from its .SS line to the next .SS or .SH.
verb_section() {
    awk -v verb="$2" '
        /^\.S[SH]/ { name = $2; gsub(/"/, "", name); inside = ($1 == ".SS" && name == verb) }
        inside' <(plain_page "$1")
}

pages=("$man_dir/kvrtool.1")
[[ -n $kvrprog ]] && pages+=("$man_dir/kvrprog.1")
for page in "${pages[@]}"; do
    [[ -f $page ]] || { fail "$page is missing"; continue; }
    # groff's own checks, and man's as lintian runs it.
    warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
    [[ -z $warnings ]] || fail "groff warns about $page: $warnings"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man warns about $page: $warnings"
done

kvrtool_page=$(plain_page "$man_dir/kvrtool.1")
main_help=$(help_text "$kvrtool") || fail "kvrtool --help failed"
for option in $(help_options <<<"$main_help") --version; do
    mentions "$kvrtool_page" "$option" || fail "kvrtool.1 does not describe kvrtool $option"
done
verbs=$(kvrtool_verbs <<<"$main_help")
[[ -n $verbs ]] || fail "kvrtool --help lists no verbs"
for verb in $verbs; do
    section=$(verb_section "$man_dir/kvrtool.1" "$verb")
    if [[ -z $section ]]; then
        fail "kvrtool.1 has no subsection for the verb $verb"
        continue
    fi
    verb_help=$(help_text "$kvrtool" "$verb") || { fail "kvrtool $verb --help failed"; continue; }
    for option in $(help_options <<<"$verb_help"); do
        mentions "$section" "$option" || fail "kvrtool.1 does not describe '$verb $option'"
    done
done

if [[ -n $kvrprog ]]; then
    kvrprog_page=$(plain_page "$man_dir/kvrprog.1")
    if kvrprog_help=$(QT_QPA_PLATFORM=offscreen help_text "$kvrprog"); then
        options=$(help_options <<<"$kvrprog_help")
        [[ -n $options ]] || fail "kvrprog --help names no options"
        for option in $options; do
            mentions "$kvrprog_page" "$option" || fail "kvrprog.1 does not describe kvrprog $option"
        done
    else
        fail "kvrprog --help failed"
    fi
fi

((failures == 0)) && echo "manual pages: all checks passed"
((failures == 0))
