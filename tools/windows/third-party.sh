#!/usr/bin/env bash
# Builds the codec and image libraries JUCE needs on Windows, statically for mingw-w64, from
# Debian's own source packages, into PREFIX (inside a build folder). zlib comes ready from
# Debian's libz-mingw-w64-dev. Nothing of the sources is kept in the repository: they are
# fetched with apt-get source at the version the archive gives now, and each version is
# written to PREFIX/versions.txt and the log.
#
#   tools/windows/third-party.sh PREFIX [JOBS]
#
# Runs once per prefix: a finished prefix (PREFIX/versions.txt) is left as it is.
set -euo pipefail

prefix="${1:?usage: third-party.sh PREFIX [JOBS]}"
jobs="${2:-$(nproc)}"
here="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$prefix"
prefix="$(cd "$prefix" && pwd)"
work="$prefix.work"
log="$prefix.log"

if [ -f "$prefix/versions.txt" ]; then
    echo "Windows third-party libraries: already built in $prefix"
    cat "$prefix/versions.txt"
    exit 0
fi

host=x86_64-w64-mingw32
export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib NM=$host-nm STRIP=$host-strip RC=$host-windres
# No stack protector and no _FORTIFY_SOURCE: with mingw both need libssp, which the bundle
# would then have to carry. _FORTIFY_SOURCE is defined as 0 rather than left undefined, so
# that configure scripts which add it when it is missing (opus) leave it alone.
export CFLAGS="-O2 -fno-stack-protector -D_FORTIFY_SOURCE=0"
export CXXFLAGS="$CFLAGS"
export CPPFLAGS="-I$prefix/include"
export LDFLAGS="-L$prefix/lib"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:/usr/$host/lib/pkgconfig"
export PKG_CONFIG_PATH=""

rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
: > "$log"
exec > >(tee -a "$log") 2>&1
echo "Windows third-party libraries into $prefix ($(date -u '+%Y-%m-%d %H:%M:%S UTC'))"

# ---------------------------------------------------------------------------------------------
# Source entries: deb-src for the Debian archive and suites this machine already uses (the
# security suite among them), unless there are some already.
debian_source_stanzas() {
    # deb822 stanzas of type deb whose URIs name a Debian archive, turned into deb-src.
    awk '
        function flush() {
            if (types ~ /(^|[ \t])deb([ \t]|$)/ && uris ~ /debian/ && enabled !~ /no/) {
                print "Types: deb-src"; print "URIs:" uris; print "Suites:" suites; print "Components:" comps
                if (signed != "") print "Signed-By:" signed
                print ""
            }
            types = uris = suites = comps = signed = enabled = ""; last = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^[ \t]/ { if (last == "signed") signed = signed "\n" $0; next }
        { last = "" }
        /^Types:/      { sub(/^Types:/, "");      types = $0;  next }
        /^URIs:/       { sub(/^URIs:/, "");       uris = $0;   next }
        /^Suites:/     { sub(/^Suites:/, "");     suites = $0; next }
        /^Components:/ { sub(/^Components:/, ""); comps = $0;  next }
        /^Signed-By:/  { sub(/^Signed-By:/, "");  signed = $0; last = "signed"; next }
        /^Enabled:/    { sub(/^Enabled:/, "");    enabled = $0; next }
        END { flush() }
    ' "$@"
}

have_debian_sources() {
    grep -h -E '^[[:space:]]*deb-src[[:space:]].*debian' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null && return 0
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; found = 1 } /Types:[^\n]*deb-src/ && /URIs:[^\n]*debian/ && !/Enabled:[ \t]*no/ { found = 0 } END { exit found }' "$f" && return 0
    done
    return 1
}

if ! have_debian_sources >/dev/null; then
    if [ "$(id -u)" != 0 ]; then
        echo "No deb-src entries for the Debian archive, and adding them needs root" >&2
        exit 1
    fi
    shopt -s nullglob
    stanzas=(/etc/apt/sources.list.d/*.sources)
    if [ ${#stanzas[@]} -gt 0 ]; then
        debian_source_stanzas "${stanzas[@]}" > /etc/apt/sources.list.d/drevane-deb-src.sources
    fi
    grep -h -E '^[[:space:]]*deb[[:space:]].*debian' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null \
        | sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' > /etc/apt/sources.list.d/drevane-deb-src.list || true
    shopt -u nullglob
    for f in /etc/apt/sources.list.d/drevane-deb-src.sources /etc/apt/sources.list.d/drevane-deb-src.list; do
        if [ -s "$f" ]; then echo "Added to $f:"; cat "$f"; else rm -f "$f"; fi
    done
    "$here/tools/apt-get.sh" update -qq
fi

# ---------------------------------------------------------------------------------------------
# Fetches one source package and unpacks it; sets $src to the unpacked folder.
# Every version the archive offers is tried, newest first: a suite whose index names a file
# the mirror no longer has gives way to the other suite's version. apt checks each file
# against the signed index; an upstream signature file that is missing from the archive
# (mpg123) is not needed for that, so the package is unpacked without dpkg-source's own check
# after the remaining files' SHA-256 sums have been compared with the .dsc.
versions=()
src=
fetch() {
    local pkg="$1" v dsc
    local dir="$work/src/$pkg"
    local candidates
    candidates=$(apt-cache showsrc "$pkg" | awk '/^Version:/ { print $2 }' | sort -u | sort_versions_desc)
    [ -n "$candidates" ] || { echo "no source package $pkg in the archive" >&2; return 1; }
    for v in $candidates; do
        rm -rf "$dir"; mkdir -p "$dir"
        ( cd "$dir" && apt-get source -q -q --download-only "$pkg=$v" >/dev/null 2>"$dir/fetch.err" ) || true
        dsc=$(ls "$dir"/*.dsc 2>/dev/null | head -n1 || true)
        if [ -n "$dsc" ] && verify_dsc "$dsc"; then
            ( cd "$dir" && dpkg-source -q --no-check -x "$(basename "$dsc")" unpacked >/dev/null )
            versions+=("$pkg $v")
            echo "source $pkg $v"
            src="$dir/unpacked"
            return 0
        fi
        echo "source $pkg $v is not complete on the archive; trying another version"
        grep -E '^(E|W):' "$dir/fetch.err" | grep -v unsandboxed || true
    done
    echo "no complete source of $pkg" >&2
    return 1
}

sort_versions_desc() {
    local list=() v
    while read -r v; do list+=("$v"); done
    # dpkg's own ordering, newest first (insertion sort: a handful of versions).
    local i j n=${#list[@]}
    for ((i = 1; i < n; i++)); do
        for ((j = i; j > 0; j--)); do
            if dpkg --compare-versions "${list[j]}" gt "${list[j-1]}"; then
                local t="${list[j]}"; list[j]="${list[j-1]}"; list[j-1]="$t"
            fi
        done
    done
    printf '%s\n' "${list[@]}"
}

# Every file the .dsc lists, except upstream signatures, is present with the listed SHA-256.
verify_dsc() {
    local dsc="$1" dir
    dir=$(dirname "$dsc")
    local sums
    sums=$(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF == 3 { print $1 "  " $3 }' "$dsc" \
           | grep -v '\.asc$' || true)
    [ -n "$sums" ] || return 1
    ( cd "$dir" && echo "$sums" | sha256sum --quiet -c - ) >/dev/null 2>&1
}

# build_autotools|build_cmake NAME SOURCE-FOLDER [OPTIONS...]; output in the package's log.
build_autotools() {
    local b="$work/build/$1" src="$2"; shift 2
    mkdir -p "$b"
    ( cd "$b" && "$src/configure" --host=$host --prefix="$prefix" --enable-static --disable-shared "$@" \
      && make -j"$jobs" && make install )
}

build_cmake() {
    local b="$work/build/$1" src="$2"; shift 2
    cmake -S "$src" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
        -DDREVANE_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_C_FLAGS="$CFLAGS" -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$b" -j "$jobs"
    cmake --install "$b"
}

# Sources first, one after the other; the versions come out in this order.
declare -A source_of
for pkg in libogg libvorbis opus opusfile flac mpg123 libpng1.6 libjpeg-turbo; do
    fetch "$pkg"
    source_of[$pkg]="$src"
done

# Then the builds, side by side where they do not depend on each other. CMake where the
# package has a working CMake build: an autotools configure costs several times the build.
build_libogg() { build_cmake libogg "${source_of[libogg]}" -DINSTALL_DOCS=OFF; }
build_libvorbis() { build_cmake libvorbis "${source_of[libvorbis]}"; }
build_opus() {
    # Opus 1.3.1's CMake build lacks files that its tarball leaves out: autotools.
    build_autotools opus "${source_of[opus]}" --disable-doc --disable-extra-programs --disable-stack-protector
}
build_opusfile() { build_autotools opusfile "${source_of[opusfile]}" --disable-http --disable-examples --disable-doc; }
build_flac() {
    # FLAC's autotools build does not cross-build here; its CMake build does.
    build_cmake flac "${source_of[flac]}" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
        -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF \
        -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
    # flac.pc does not say that a static libFLAC must be compiled against with FLAC__NO_DLL.
    sed -i -E 's/^(Cflags:.*)$/\1 -DFLAC__NO_DLL/' "$prefix/lib/pkgconfig/flac.pc"
}
build_mpg123() {
    # Only the decoding library; mpg123 keeps its CMake build under ports/.
    build_cmake mpg123 "${source_of[mpg123]}/ports/cmake" -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF -DNETWORK=OFF
    # Its static library calls shlwapi, which its .pc does not say.
    sed -i -E 's/^(Libs.private:.*)$/\1 -lshlwapi/' "$prefix/lib/pkgconfig/libmpg123.pc"
    grep -q '^Libs.private:.*-lshlwapi' "$prefix/lib/pkgconfig/libmpg123.pc"
}
build_libpng() {
    build_cmake libpng1.6 "${source_of[libpng1.6]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
}
build_libjpeg() {
    local src="${source_of[libjpeg-turbo]}"
    build_cmake libjpeg-turbo "$src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    # JUCE's JPEG loader defines JPEG_INTERNALS, so jpeglib.h asks for jpegint.h, which the
    # install leaves out. And it includes jpeglib.h inside a namespace of its own after the
    # Windows headers: boolean must then be declared there as well, as the unsigned char the
    # library was built with, not skipped because rpcndr.h declared one globally.
    cp "$src/jpegint.h" "$prefix/include/"
    sed -i -E 's@^#ifndef __RPCNDR_H__.*$@#if 1@' "$prefix/include/jconfig.h"
    grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h"
}
build_googletest() {
    # The test programs' framework: Debian ships no mingw build of it, only its source, which
    # the googletest package installs under /usr/src/googletest.
    build_cmake googletest /usr/src/googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
}
[ -f /usr/src/googletest/CMakeLists.txt ] || { echo "no GoogleTest sources in /usr/src/googletest (package googletest)" >&2; exit 1; }
versions+=("googletest $(dpkg-query -W -f='${Version}' googletest)")

mkdir -p "$work/logs"
declare -A job_of
start() {
    local name="$1"; shift
    ( local t0=$SECONDS; "$@" > "$work/logs/$name.log" 2>&1; status=$?
      echo "built $name in $((SECONDS - t0)) s (status $status)"; exit $status ) &
    job_of[$name]=$!
}
finish() {
    local name
    for name in "$@"; do
        if ! wait "${job_of[$name]}"; then
            echo "building $name failed; the end of its log:" >&2
            tail -n 40 "$work/logs/$name.log" >&2
            exit 1
        fi
    done
}
start libogg build_libogg
start opus build_opus
start flac build_flac
start mpg123 build_mpg123
start libpng build_libpng
start libjpeg build_libjpeg
start googletest build_googletest
finish libogg
start libvorbis build_libvorbis
finish opus
start opusfile build_opusfile
finish libvorbis opusfile flac mpg123 libpng libjpeg googletest

# ---------------------------------------------------------------------------------------------
for pc in ogg vorbis vorbisenc vorbisfile flac opus opusfile libmpg123 libpng libjpeg zlib; do
    PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:/usr/$host/lib/pkgconfig" pkg-config --exists "$pc" \
        || { echo "pkg-config finds no $pc in the prefix" >&2; exit 1; }
done
zlib_version=$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev 2>/dev/null || echo unknown)
{
    printf '%s\n' "${versions[@]}"
    echo "zlib (libz-mingw-w64-dev) $zlib_version"
} > "$work/versions.txt"
rm -rf "$work/build" "$work/src"
mv "$work/versions.txt" "$prefix/versions.txt"
rmdir "$work" 2>/dev/null || true
echo "Built from Debian's sources:"
cat "$prefix/versions.txt"
