#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there: exactly the programs,
# the desktop entry, the AppStream metainfo, the .mni file type, the icons and the licence, each
# accepted by the desktop's own validators, and the installed program's version.
# Usage: check-install.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
id=org.example.Plinthor
mime_type=application/x-ef2-mni

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

sizes=(32 48 64 128 256)
expected=(
  bin/plinthor
  bin/plinthor-script
  bin/plinthor-cli
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/mime/packages/$id.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/doc/plinthor/LICENSE
)
for size in "${sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
# Exactly these files: tools and tests install nothing.
if ! diff -u <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . -type f -printf '%P\n' | sort); then
  fail "the installed files differ from the expected list (- expected, + installed)"
fi

for program in plinthor plinthor-script plinthor-cli; do
  [[ -x $prefix/bin/$program ]] || fail "bin/$program is not executable"
done

for size in "${sizes[@]}"; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  description=$(file -b "$png")
  [[ $description == "PNG image data, $size x $size,"* ]] || fail "$png: $description"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
[[ $(file -b "$svg") == "SVG Scalable Vector Graphics image"* ]] || fail "$svg: $(file -b "$svg")"

desktop=$prefix/share/applications/$id.desktop
if ! report=$(desktop-file-validate "$desktop" 2>&1) || [[ -n $report ]]; then
  fail "desktop-file-validate: $report"
fi
for line in "Name=Plinthor" "Exec=plinthor %f" "Icon=$id" "Terminal=false" "MimeType=$mime_type;"; do
  grep -qxF "$line" "$desktop" || fail "$desktop lacks the line $line"
done
grep -qx 'Categories=\(.*;\)\?Game;.*' "$desktop" || fail "$desktop is not in the Game category"

metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --strict "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
for element in "<id>$id</id>" "<project_license>GPL-3.0-or-later</project_license>" \
  "<launchable type=\"desktop-id\">$id.desktop</launchable>" "<mediatype>$mime_type</mediatype>"; do
  grep -qF "$element" "$metainfo" || fail "$metainfo lacks $element"
done
# The newest release, listed first, is this build's.
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1)
[[ $newest == "<release version=\"$version\"" ]] || fail "$metainfo: newest release is $newest, not $version"

mime=$prefix/share/mime/packages/$id.xml
grep -qF "<mime-type type=\"$mime_type\">" "$mime" || fail "$mime does not define $mime_type"
grep -qF '<glob pattern="*.mni"/>' "$mime" || fail "$mime does not claim *.mni"
# shared-mime-info itself reads the file and must map *.mni to the type.
mkdir -p "$work/mime"
cp -r "$prefix/share/mime/packages" "$work/mime/"
update-mime-database "$work/mime" >"$work/mime.log" 2>&1 || fail "update-mime-database: $(cat "$work/mime.log")"
grep -qxF "$mime_type:*.mni" "$work/mime/globs" 2>/dev/null || fail "update-mime-database did not map *.mni to $mime_type"

for program in "plinthor:Plinthor" "plinthor-script:plinthor-script" "plinthor-cli:plinthor-cli"; do
  output=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/${program%%:*}" --version 2>&1) ||
    fail "${program%%:*} --version failed: $output"
  [[ $output == "${program#*:} $version" ]] || fail "${program%%:*} --version printed '$output'"
done

((failures == 0)) || exit 1
echo "The installed tree is complete and valid."
