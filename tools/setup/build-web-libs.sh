#!/usr/bin/env bash
# Builds the C libraries of the web build for WebAssembly from Debian's own source
# packages: SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer and SQLite. Emscripten's
# "ports" would download sources from elsewhere; these come from `apt-get source`.
#
#   tools/setup/build-web-libs.sh PREFIX
#
# Everything lands under PREFIX (include/, lib/, lib/cmake/); the sources and build
# folders sit beside it. Each library is built once: a stamp naming its exact Debian
# version marks it done, so a second run returns at once, and a new Debian version of
# a library rebuilds that library alone.
set -euo pipefail

prefix="$(realpath -m "${1:?usage: build-web-libs.sh PREFIX}")"
work="$(dirname "$prefix")"
sources="$work/sources"
builds="$work/builds"
jobs="${TIDEWELL_JOBS:-$(nproc)}"
mkdir -p "$prefix" "$sources" "$builds"

# Emscripten in Debian runs on Debian's python and finds Debian's acorn only through
# NODE_PATH (the machine's node may be another build).
export PATH="/usr/bin:$PATH"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# apt-get source needs deb-src entries for the suites the machine already uses. Adds
# them once, in a file of its own, when none is configured.
ensure_source_entries() {
    if apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
        return
    fi
    local listing=/etc/apt/sources.list.d/tidewell-deb-src.sources
    local legacy=/etc/apt/sources.list.d/tidewell-deb-src.list
    if [[ $(id -u) -ne 0 ]]; then
        echo "apt-get source needs deb-src entries; run this script once as root to add them." >&2
        exit 1
    fi
    echo "Adding deb-src entries for the Debian suites in use"
    shopt -s nullglob
    : > "$legacy.tmp"
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ "$list" == "$legacy" || ! -f "$list" ]] && continue
        sed -nE 's/^deb(\s)/deb-src\1/p' "$list" >> "$legacy.tmp"
    done
    : > "$listing.tmp"
    for list in /etc/apt/sources.list.d/*.sources; do
        [[ "$list" == "$listing" ]] && continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ { gsub(/Types:[^\n]*/, "Types: deb-src"); print }' \
            "$list" >> "$listing.tmp"
    done
    if [[ -s "$legacy.tmp" ]]; then mv "$legacy.tmp" "$legacy"; else rm -f "$legacy.tmp"; fi
    if [[ -s "$listing.tmp" ]]; then mv "$listing.tmp" "$listing"; else rm -f "$listing.tmp"; fi
    apt-get update -qq
}

# Unpacks Debian's source package $1 (patched as Debian builds it) and prints its folder.
unpack() {
    local package="$1" version
    version="$(apt-get source --print-uris "$package" 2>/dev/null | awk '/\.dsc/ { print $2 }' | head -1)"
    if [[ -z "$version" ]]; then
        echo "apt-get source knows no package '$package'" >&2
        exit 1
    fi
    local folder="$sources/${version%.dsc}"
    if [[ ! -f "$folder/.unpacked" ]]; then
        rm -rf "$folder" "$folder.tmp"
        mkdir -p "$folder.tmp"
        (cd "$folder.tmp" && apt-get source -qq "$package" >/dev/null 2>&1) || {
            echo "apt-get source $package failed" >&2
            exit 1
        }
        mv "$(find "$folder.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)" "$folder"
        rm -rf "$folder.tmp"
        touch "$folder/.unpacked"
    fi
    echo "$folder"
}

# Configures, builds and installs the CMake project in $2 as library $1 (static,
# optimised for size and speed), with the remaining arguments as options.
build_cmake() {
    local name="$1" source="$2"
    shift 2
    local build="$builds/$name"
    rm -rf "$build"
    emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$build.log" 2>&1 &&
        cmake --build "$build" --parallel "$jobs" >>"$build.log" 2>&1 &&
        cmake --install "$build" >>"$build.log" 2>&1 || {
        tail -40 "$build.log" >&2
        echo "building $name failed; the whole log is $build.log" >&2
        exit 1
    }
}

# Runs "build_$1 SOURCE" unless the stamp for this Debian version and recipe says it
# is done.
library() {
    local name="$1" package="$2" source stamp recipe
    source="$(unpack "$package")"
    recipe="$(declare -f "build_$name" | md5sum | cut -c1-8)"  # a changed recipe builds again
    stamp="$prefix/.built-$name-$(basename "$source")-$recipe"
    [[ -f "$stamp" ]] && return
    echo "Building $name for WebAssembly from $(basename "$source") (once; cached in $work)"
    local started=$SECONDS
    "build_$name" "$source"
    rm -f "$prefix"/.built-"$name"-*
    touch "$stamp"
    echo "  $name done in $((SECONDS - started)) s"
}

build_sdl2() {
    build_cmake sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_sdl2_image() {
    # PNG through stb_image and SVG through nanosvg, both inside SDL_image.
    build_cmake sdl2_image "$1" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF
}

build_freetype() {
    build_cmake freetype "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
    build_cmake sdl2_ttf "$1" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_sdl2_mixer() {
    # WAV and Ogg Vorbis (stb_vorbis inside SDL_mixer); nothing that needs more libraries.
    build_cmake sdl2_mixer "$1" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

build_sqlite() {
    # Debian ships SQLite's full source tree: its own build makes the one-file
    # amalgamation (with tclsh, natively), which emcc then compiles.
    local source="$1" build="$builds/sqlite"
    rm -rf "$build"
    mkdir -p "$build"
    (cd "$build" && "$source/configure" --disable-tcl >"$build.log" 2>&1 && make sqlite3.c >>"$build.log" 2>&1) || {
        tail -40 "$build.log" >&2
        echo "making the SQLite amalgamation failed; the whole log is $build.log" >&2
        exit 1
    }
    # Single-threaded, no extensions loaded at run time; the browser's file system has
    # no shared memory, so the write-ahead log is left out (rollback journal instead).
    emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
        -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 >>"$build.log" 2>&1
    emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
    mkdir -p "$prefix/include"
    cp "$build/sqlite3.h" "$source/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
        cp "$build/sqlite3.h" "$prefix/include/"
}

# The header-only libraries as Debian installs them for the desktop build (JSON, the
# log and its formatter, the command line), copied beside the others so the web
# build never sees the desktop's system headers.
copy_headers() {
    local header
    for header in nlohmann spdlog fmt CLI; do
        if [[ ! -d "/usr/include/$header" ]]; then
            echo "/usr/include/$header is missing: run tools/setup/install-deps.sh first" >&2
            exit 1
        fi
        rm -rf "$prefix/include/$header"
        cp -r "/usr/include/$header" "$prefix/include/$header"
    done
}

ensure_source_entries
mkdir -p "$prefix/lib" "$prefix/include"
copy_headers
library sdl2 libsdl2
library sdl2_image libsdl2-image
library freetype freetype
library sdl2_ttf libsdl2-ttf
library sdl2_mixer libsdl2-mixer
library sqlite sqlite3
