#!/usr/bin/env bash
# What `cmake --install` puts on a Linux desktop, checked with the tools that
# read it: the desktop entry (desktop-file-validate), the AppStream metadata
# with its desktop entry and icon (appstreamcli), the file type
# (update-mime-database), the manual pages compressed as Debian wants them,
# the bash completion, the package's copyright and changelog, the user guide
# the program shows (whole, and reading nothing from elsewhere); each file 0644,
# programs and folders 0755.
#   installed_files_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1 version=$2
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
# A group-writable umask, common with a group per user, must not reach the folders.
if ! (umask 002 && cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1); then
    cat "$work/install.log"
    echo "FAIL: cmake --install failed"
    exit 1
fi
share=$prefix/share
mime_type=application/x-kvr-repeater
appstream_id=org.kvrrepeater.kvrprog

for file in bin/kvrprog bin/kvrtool share/applications/kvrprog.desktop \
    "share/metainfo/$appstream_id.metainfo.xml" share/mime/packages/kvrprog.xml \
    share/icons/hicolor/256x256/apps/kvrprog.png share/man/man1/kvrprog.1.gz \
    share/man/man1/kvrtool.1.gz share/bash-completion/completions/kvrtool \
    share/doc/kvr-repeater-programmer/copyright share/doc/kvr-repeater-programmer/changelog.gz \
    share/doc/kvr-repeater-programmer/guide/index.html; do
    [[ -f $prefix/$file ]] || fail "$file is not installed"
done

# Permissions as dpkg and lintian expect them.
while IFS= read -r path; do
    mode=$(stat -c %a "$path")
    want=644
    [[ -d $path || $path == "$prefix/bin/"* ]] && want=755
    [[ $mode == "$want" ]] || fail "${path#"$work"} has mode $mode, not $want"
done < <(find "$prefix" -mindepth 1)

# The desktop entry, the AppStream metadata and the file type agree.
desktop=$share/applications/kvrprog.desktop
messages=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $messages"
[[ -z $messages ]] || fail "desktop-file-validate: $messages"
grep -qx "MimeType=$mime_type;" "$desktop" || fail "kvrprog.desktop does not open $mime_type"
metainfo=$share/metainfo/$appstream_id.metainfo.xml
messages=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $messages"
messages=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || fail "appstreamcli validate-tree: $messages"
grep -q "<launchable type=\"desktop-id\">kvrprog.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not name kvrprog.desktop"
grep -q "<mediatype>$mime_type</mediatype>" "$metainfo" || fail "the metadata does not provide $mime_type"
newest=$(grep -oE '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
[[ $newest == "$version" ]] || fail "the metadata's newest release is '$newest', not $version"

# The file type as the shared MIME database builds it.
if ! messages=$(XDG_DATA_DIRS=$share update-mime-database "$share/mime" 2>&1) || [[ -n $messages ]]; then
    fail "update-mime-database: $messages"
fi
grep -qx "[0-9]*:$mime_type:\*\.rpt" "$share/mime/globs2" || fail "*.rpt is not registered as $mime_type"
[[ -f $share/mime/${mime_type}.xml ]] || fail "$mime_type has no entry in the MIME database"

# Manual pages and changelog: gzip -9n (no file name, no time stamp, best
# compression flag), and the changelog's newest entry is this version.
for file in share/man/man1/kvrprog.1.gz share/man/man1/kvrtool.1.gz share/doc/kvr-repeater-programmer/changelog.gz; do
    [[ -f $prefix/$file ]] || continue
    read -r flags t1 t2 t3 t4 extra < <(od -An -tu1 -j3 -N6 "$prefix/$file")
    ((flags & 8)) && fail "$file keeps its file name"
    ((t1 + t2 + t3 + t4 != 0)) && fail "$file keeps a time stamp"
    ((extra == 2)) || fail "$file is not compressed with -9"
done
changelog=$(gzip -dc "$prefix/share/doc/kvr-repeater-programmer/changelog.gz" | head -n1)
[[ $changelog == "kvr-repeater-programmer ($version) "* ]] ||
    fail "the changelog's newest entry is '$changelog', not $version"
gzip -dc "$prefix/share/man/man1/kvrtool.1.gz" | grep -q "^\.TH KVRTOOL 1 .*\"kvrtool $version\"" ||
    fail "kvrtool.1 does not carry the version $version"

# The user guide is the page kvrprog carries, and a web browser reads it offline:
# every link leads to an anchor of the page itself.
guide=$prefix/share/doc/kvr-repeater-programmer/guide/index.html
if [[ -f $guide ]]; then
    source_guide=$(dirname "$0")/../../docs/guide/index.html
    cmp -s "$guide" "$source_guide" || fail "the installed guide differs from docs/guide/index.html"
    grep -qiE '<(script|link|img|iframe)[ >]|(src|href)="(https?:|//|file:)' "$guide" &&
        fail "the guide reaches outside its page"
    while IFS= read -r target; do
        grep -q "id=\"$target\"" "$guide" || fail "the guide links to #$target, which it does not hold"
    done < <(grep -oE 'href="#[^"]*"' "$guide" | sed 's/^href="#//; s/"$//' | sort -u)
fi

((failures == 0)) && echo "installed files: all checks passed"
((failures == 0))
