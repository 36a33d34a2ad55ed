# Shared by tools/package-windows and tools/test-windows: the cross compiler's packages, where
# the Windows build of Qt and libzip is cached, and how the project is configured against it.
# Sourced, not run.

# The host's lupdate and lrelease (qt6-l10n-tools, with qt6-tools-dev's CMake functions) compile
# the translations for the Windows build too.
windows_packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev qt6-base-dev-tools
  qt6-tools-dev qt6-l10n-tools
  libstb-dev libstb0 libzip-dev googletest dpkg-dev cmake ninja-build pkg-config librsvg2-bin xz-utils nsis zip icoutils)
windows_test_packages=(wine64 xvfb xauth xdotool imagemagick fonts-dejavu-core)

windows_target=x86_64-w64-mingw32

# How Qt and libzip are built: only what Plinthor uses. They name the cache folder, so a change
# here builds afresh.
windows_qt_options=(-release -shared -xplatform win32-g++ -qt-host-path /usr -nomake tests
  -nomake examples -no-opengl -no-dbus -no-feature-sql -no-feature-network -no-feature-printsupport
  -no-feature-xml -no-feature-zstd -no-pkg-config -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre
  -qt-harfbuzz -qt-freetype -qt-doubleconversion -no-icu
  # Debian's source leaves out wintab.h, which tablet events need.
  -no-feature-tabletevent)
windows_libzip_options=(-DBUILD_SHARED_LIBS=ON -DENABLE_WINDOWS_CRYPTO=ON -DENABLE_OPENSSL=OFF
  -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_BZIP2=OFF
  -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF
  -DBUILD_DOC=OFF)

# Installs what is missing of the packages named, through sudo when not root.
windows_install() {
  local missing=() package status
  for package in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  local sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

package_version() { dpkg-query -W -f='${Version}' "$1"; }
# The version of the source package an installed binary package was built from.
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }

# The cache folder's name holds everything that changes what is built in it: the Qt and libzip
# source versions (Qt pinned to the host tools), the compiler, and a digest of the build script.
windows_cache_dir() {
  local qt libzip gcc digest
  qt=$(source_version qt6-base-dev-tools)
  libzip=$(source_version libzip-dev)
  gcc=$(package_version g++-mingw-w64-x86-64-posix)
  digest=$(printf '%s\n' "${windows_qt_options[@]}" "${windows_libzip_options[@]}" |
    cat - "$windows_tools/mingw-toolchain.cmake" | sha256sum | cut -c1-10)
  local name="windows-qt${qt}-libzip${libzip}-mingw${gcc}-${digest}"
  echo "${XDG_CACHE_HOME:-$HOME/.cache}/plinthor/${name//[^A-Za-z0-9._-]/_}"
}

# GoogleTest from Debian's source (googletest), built for Windows once into the cache's prefix.
windows_googletest() {
  local cache=$1
  [[ -f $cache/prefix/lib/cmake/GTest/GTestConfig.cmake ]] && return 0
  local build
  build=$(mktemp -d)
  cmake -S /usr/src/googletest -B "$build" -G Ninja "-DCMAKE_TOOLCHAIN_FILE=$cache/mingw-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$cache/prefix" >/dev/null
  cmake --build "$build" --parallel "$(nproc)" >/dev/null
  cmake --install "$build" >/dev/null
  rm -rf "$build"
}

# Configures the project for Windows into the folder given, with its tests, to run under Wine.
windows_configure() {
  local cache=$1 dir=$2
  windows_googletest "$cache"
  PKG_CONFIG_LIBDIR="$cache/prefix/lib/pkgconfig:/usr/$windows_target/lib/pkgconfig" \
    "$cache/prefix/bin/qt-cmake" -S "$windows_source" -B "$dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$cache/prefix" -DPLINTHOR_TESTS=ON \
    -DPLINTHOR_WERROR="${PLINTHOR_WERROR:-OFF}" -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64 \
    >/dev/null
}

windows_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
windows_source=$(cd "$windows_tools/../.." && pwd)
