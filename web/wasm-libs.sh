#!/usr/bin/env bash
# Builds the libraries the browser edition links (SDL2, SDL2_image, SDL2_ttf with FreeType,
# SDL2_mixer, TinyXML) for WebAssembly with Debian's emscripten, from Debian's own sources.
#
#   web/wasm-libs.sh DIR      libraries, headers and .pc files land in DIR/prefix
#
# Emscripten's ports cannot be used: Debian's emscripten freezes its cache. So the sources come
# from `apt-get source`, through an apt state of our own under DIR/apt (deb-src lines, lists and
# downloads there), so the machine's apt lists stay as they were. A finished build leaves a
# stamp; while the stamp matches this script and the compiler, later runs do nothing.
set -euo pipefail

say() { printf '[wasm-libs] %s\n' "$*"; }
die() { printf '[wasm-libs] %s\n' "$*" >&2; exit 1; }

[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
prefix=$out/prefix
script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")

need() {  # command, the Debian package that brings it
  command -v "$1" >/dev/null 2>&1 || die "$1 is missing: install the Debian package $2"
}
need emcc emscripten
need emcmake emscripten
need emar emscripten
need cmake cmake
need apt-get apt
need dpkg-source dpkg-dev

compiler=$(emcc --version)
stamp_value="$(sha256sum "$script" | cut -d' ' -f1) ${compiler%%$'\n'*}"
if [ -f "$prefix/wasm-libs.stamp" ] && [ "$(cat "$prefix/wasm-libs.stamp")" = "$stamp_value" ]; then
  say "up to date in $prefix"
  exit 0
fi

# --- sources, through a private apt state ------------------------------------------------------
# Debian's mirror and release; the security archive brings the fixed sources where there are any.
mirror=${LM_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${LM_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
suite=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
suite=${suite:-bookworm}
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
[ -f "$keyring" ] || die "$keyring is missing: install the Debian package debian-archive-keyring"

apt_dir=$out/apt
mkdir -p "$apt_dir"/{lists/partial,cache/archives/partial,sources.list.d,preferences.d}
cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=$keyring] $mirror $suite main
deb-src [signed-by=$keyring] $mirror $suite-updates main
deb-src [signed-by=$keyring] $security $suite-security main
EOF
: >"$apt_dir/status"
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::Etc::Preferences "$apt_dir/preferences";
Dir::Etc::PreferencesParts "$apt_dir/preferences.d";
Dir::State "$apt_dir";
Dir::State::Lists "$apt_dir/lists";
Dir::State::status "$apt_dir/status";
Dir::Cache "$apt_dir/cache";
Debug::NoLocking "true";
APT::Sandbox::User "$(id -un)";
EOF
export APT_CONFIG=$apt_dir/apt.conf

if ! ls "$apt_dir"/lists/*Sources* >/dev/null 2>&1; then
  say "reading the list of Debian sources ($suite) into $apt_dir"
  apt-get -q update >"$apt_dir/update.log" 2>&1 ||
    die "apt-get update failed for the deb-src lines in $apt_dir/sources.list (see $apt_dir/update.log)"
fi

src=$out/src
mkdir -p "$src"
# Debian source package -> the folder apt-get source unpacks it into (set by fetch).
declare -A tree
fetch() {
  local pkg=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n1)
  if [ -z "$dir" ]; then
    say "fetching the Debian source of $pkg"
    (cd "$src" && apt-get -q source "$pkg" >"$src/$pkg.log" 2>&1) ||
      die "cannot fetch the Debian source package $pkg (see $src/$pkg.log)"
    dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n1)
    [ -n "$dir" ] || die "the Debian source package $pkg did not unpack (see $src/$pkg.log)"
  fi
  tree[$pkg]=$dir
}
for pkg in libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype tinyxml; do fetch "$pkg"; done

# --- builds ------------------------------------------------------------------------------------
rm -rf "$prefix"
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
work=$out/work
rm -rf "$work"
mkdir -p "$work"
jobs=$(nproc)

# The host's .pc files must never answer for a wasm library.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
unset PKG_CONFIG_PATH

cmake_lib() {  # name, source folder, cmake options...
  local name=$1 dir=$2
  shift 2
  say "building $name"
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
    die "configuring $name failed (see $work/$name.log)"
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 || die "building $name failed (see $work/$name.log)"
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1 || die "installing $name failed (see $work/$name.log)"
}

# The satellites install their .pc files only when built shared; ours say what a static link
# needs. They name the archive by its path: emcc reads -lSDL2_mixer as a request for its own
# SDL2_mixer port (which a frozen cache cannot build).
write_pc() {  # file name, Name, version, Libs, Requires
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $2
Description: $2 for WebAssembly (Debian source, built by web/wasm-libs.sh)
Version: $3
Requires: $5
Libs: -L\${libdir} $4
Cflags: -I\${includedir} -I\${includedir}/SDL2
EOF
}
version_of() { basename "$1" | sed -E 's/^[a-z0-9-]+-([0-9][0-9.]*).*/\1/'; }

# Two rounds of builds side by side: what needs nothing, then what needs SDL2 and FreeType.
pids=()
spawn() { "$@" & pids+=($!); }
wait_all() {
  local failed=0 pid
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  pids=()
  [ $failed -eq 0 ] || die "a library build failed (the message above names it)"
}

build_sdl2() {
  cmake_lib SDL2 "${tree[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
  [ -f "$prefix/lib/pkgconfig/sdl2.pc" ] || die "SDL2 installed no sdl2.pc"
}

build_freetype() {
  cmake_lib freetype "${tree[freetype]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_ttf() {
  cmake_lib SDL2_ttf "${tree[libsdl2-ttf]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  write_pc SDL2_ttf SDL2_ttf "$(version_of "${tree[libsdl2-ttf]}")" "\${libdir}/libSDL2_ttf.a" "sdl2 freetype2"
}

# PNG through the bundled stb_image (and miniz to save one); nothing else is needed.
build_image() {
  cmake_lib SDL2_image "${tree[libsdl2-image]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF
  write_pc SDL2_image SDL2_image "$(version_of "${tree[libsdl2-image]}")" "\${libdir}/libSDL2_image.a" sdl2
}

# Ogg Vorbis through the bundled stb_vorbis; WAVE stays for sound effects.
build_mixer() {
  cmake_lib SDL2_mixer "${tree[libsdl2-mixer]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
  write_pc SDL2_mixer SDL2_mixer "$(version_of "${tree[libsdl2-mixer]}")" "\${libdir}/libSDL2_mixer.a" sdl2
}

# TinyXML has no build of its own but a Makefile; Debian builds its three objects with the STL.
build_tinyxml() {
  say "building TinyXML"
  local tx=${tree[tinyxml]} f
  mkdir -p "$work/tinyxml"
  for f in tinyxml tinyxmlparser tinyxmlerror; do
    em++ -O2 -DTIXML_USE_STL -c "$tx/$f.cpp" -o "$work/tinyxml/$f.o" || die "building TinyXML failed ($f.cpp)"
  done
  emar rcs "$prefix/lib/libtinyxml.a" "$work/tinyxml"/*.o
  cp "$tx/tinyxml.h" "$tx/tinystr.h" "$prefix/include/"
  cat >"$prefix/lib/pkgconfig/tinyxml.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: TinyXml
Description: TinyXML for WebAssembly (Debian source, built by web/wasm-libs.sh)
Version: $(version_of "$tx")
Libs: -L\${libdir} -ltinyxml
Cflags: -I\${includedir} -DTIXML_USE_STL
EOF
}

spawn build_sdl2
spawn build_freetype
spawn build_tinyxml
wait_all
spawn build_ttf
spawn build_image
spawn build_mixer
wait_all

for pc in sdl2 freetype2 SDL2_image SDL2_ttf SDL2_mixer tinyxml; do
  pkg-config --exists "$pc" || die "no usable $pc.pc in $prefix/lib/pkgconfig"
done
rm -rf "$work"
echo "$stamp_value" >"$prefix/wasm-libs.stamp"
say "done: $prefix"
