#!/usr/bin/env bash
# Builds the Debian package from the build folder into a temporary folder with CPack, and checks
# what it holds and the dependencies dpkg-shlibdeps found for it.
# Usage: check-package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
id=org.example.Plinthor

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi
packages=("$work"/plinthor_"$version"_*.deb)
if [[ ${#packages[@]} -ne 1 || ! -f ${packages[0]} ]]; then
  echo "FAIL: expected one plinthor_${version}_*.deb, found: $(ls "$work")" >&2
  exit 1
fi
deb=${packages[0]}

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in usr/bin/plinthor usr/bin/plinthor-script usr/bin/plinthor-cli \
  usr/share/applications/$id.desktop \
  usr/share/metainfo/$id.metainfo.xml usr/share/mime/packages/$id.xml \
  usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
  usr/share/icons/hicolor/256x256/apps/$id.png; do
  grep -qxF "./$path" <<<"$contents" || fail "the package lacks /$path"
done

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == plinthor ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), not $version"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ -n $(field Maintainer) ]] || fail "the package names no maintainer"
[[ -n $(field Description) ]] || fail "the package has no description"
depends=$(field Depends)
# Found by dpkg-shlibdeps from the programs' libraries, libzip (opened on first use) by dpkg-query.
for library in libqt6widgets6 libqt6core6 libc6 libzip4; do
  grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done

((failures == 0)) || exit 1
echo "The package $(basename "$deb") holds the program and its desktop files."
