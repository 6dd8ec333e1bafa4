#!/usr/bin/env bash
# kvrtool's bash completion, called as bash calls it: COMP_WORDS and COMP_CWORD
# set, the function run, COMPREPLY read. The verbs and each verb's options it
# offers are those kvrtool's --help texts name; file, device and fault values
# come from a table of cases in a folder of sample files.
#   bash_completion_test.sh KVRTOOL COMPLETION_FILE
set -uo pipefail
kvrtool=$(realpath "$1") completion=$(realpath "$2")
. "$(dirname "$0")/help_texts.sh"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# `kvrtool ports` as the completion runs it from PATH, with an adapter whose
# description has words that are no device names.
mkdir "$work/bin"
cat >"$work/bin/kvrtool" <<'TOOL'
#!/bin/sh
[ "$1" = ports ] || exit 2
echo 'ttyFAKE0 — Fake UART (ACME, A1B2)'
echo '    /dev/ttyFAKE0 /dev/serial/by-id/usb-ACME_Fake_UART_A1B2-if00-port0 COM1'
TOOL
chmod +x "$work/bin/kvrtool"
PATH=$work/bin:$PATH
mkdir "$work/files" "$work/files/sub"
touch "$work/files/"{site.rpt,OLD.RPT,'with space.rpt',-dash.rpt,list.csv,notes.txt} "$work/files/sub/inner.rpt"
cd "$work/files" || exit 1

# shellcheck source=/dev/null
. "$completion"
declare -F _kvrtool >/dev/null || { echo "FAIL: $completion defines no _kvrtool"; exit 1; }

# offers WORD...: what the completion offers for the command line WORD...,
# the cursor in the last word; sorted, one a line.
offers() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _kvrtool
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort
}

# expect is|has|lacks "WORDS" EXPECTED...: the offer for the command line WORDS
# (split at spaces; a trailing space means the cursor on a new empty word) is
# exactly, includes all of, or includes none of EXPECTED.
expect() {
    local how=$1 line=$2 word
    shift 2
    local -a words
    read -ra words <<<"$line"
    [[ $line == *" " ]] && words+=("")
    local got
    got=$(offers "${words[@]}")
    case $how in
    is)
        local want
        want=$(printf '%s\n' "$@" | sed '/^$/d' | sort)
        [[ $got == "$want" ]] || fail "'$line': offered [${got//$'\n'/, }], expected [${want//$'\n'/, }]"
        ;;
    has | lacks)
        for word in "$@"; do
            if grep -qxF -- "$word" <<<"$got"; then
                [[ $how == has ]] || fail "'$line': offered '$word'"
            else
                [[ $how == lacks ]] || fail "'$line': did not offer '$word' (offered [${got//$'\n'/, }])"
            fi
        done
        ;;
    esac
}

# The verbs and options kvrtool names itself.
main_help=$(help_text "$kvrtool") || fail "kvrtool --help failed"
verbs=$(kvrtool_verbs <<<"$main_help")
[[ -n $verbs ]] || fail "kvrtool --help lists no verbs"
# shellcheck disable=SC2086 # one word per verb
expect is 'kvrtool ' $verbs --help --version
for verb in $verbs; do
    verb_help=$(help_text "$kvrtool" "$verb") || { fail "kvrtool $verb --help failed"; continue; }
    # shellcheck disable=SC2046 # one word per option
    expect is "kvrtool $verb -" $(listed_options <<<"$verb_help") --help
done

rpts=(site.rpt OLD.RPT 'with space.rpt' -dash.rpt sub)
#          command line                                  offered
expect is 'kvrtool pro'                                  program
expect is 'kvrtool export --csv -'                       --password-stdin -o --output --help
expect is 'kvrtool export -o x.txt -'                    --csv --password-stdin --help
expect is 'kvrtool export --output=x.txt -'              --csv --password-stdin --help
expect is 'kvrtool program --backup b.rpt --no'          --no-verify
expect is 'kvrtool program --no-backup --ba'
expect has 'kvrtool simulate --fault slow --'            --fault
expect is 'kvrtool simulate --fault s'                   slow split
expect is 'kvrtool simulate --pace --pace'
expect is 'kvrtool ports '
expect is 'kvrtool bogus '
expect is 'kvrtool read --timeout '
# Files: .rpt arguments take .rpt files in any case and folders; CSV output .csv.
expect is 'kvrtool info '                                "${rpts[@]}"
expect is 'kvrtool convert site.rpt '                    "${rpts[@]}"
expect is 'kvrtool program --port COM1 '                 "${rpts[@]}"
expect is 'kvrtool simulate --image '                    "${rpts[@]}"
expect is 'kvrtool read --port COM1 -o '                 "${rpts[@]}"
expect is 'kvrtool info sub/'                            sub/inner.rpt
expect is 'kvrtool info -- -'                            -dash.rpt
expect is 'kvrtool info -'                               --help
expect is 'kvrtool export --csv site.rpt -o '            list.csv sub
expect is 'kvrtool export site.rpt -o '                  "${rpts[@]}" list.csv notes.txt
expect is 'kvrtool import '                              list.csv sub
expect is 'kvrtool import --password-stdin list.csv '    "${rpts[@]}"
# No more files than the verb takes; option values are no file arguments.
expect is 'kvrtool import list.csv a.rpt b.rpt '
expect is 'kvrtool info site.rpt '
expect is 'kvrtool convert --password-stdin site.rpt '   "${rpts[@]}"
expect is 'kvrtool export --output = x.txt site.rpt '
# A diff side is a file or --port DEVICE; --port serves both sides.
expect is 'kvrtool diff --port COM1 '                    "${rpts[@]}"
expect is 'kvrtool diff --port COM1 --t'                 --trace --trace-raw --timeout
expect has 'kvrtool diff --port COM1 --'                 --port
expect lacks 'kvrtool diff a.rpt --port COM1 --'         --port
expect is 'kvrtool diff site.rpt OLD.RPT '
# Devices: every name `kvrtool ports` gives, none of its description.
expect has 'kvrtool read --port '                        COM1 /dev/ttyFAKE0 \
    /dev/serial/by-id/usb-ACME_Fake_UART_A1B2-if00-port0
expect lacks 'kvrtool read --port '                      ttyFAKE0 Fake UART '(ACME,' A1B2 —
expect is 'kvrtool program --port CO'                    COM1
# --port=/dev/ttyF reaches the completion as "--port" "=" "/dev/ttyF".
expect is 'kvrtool read --port = /dev/ttyF'              /dev/ttyFAKE0
expect has 'kvrtool read --port ='                       COM1

((failures == 0)) && echo "bash completion: all checks passed"
((failures == 0))
