#!/usr/bin/env bash
# Builds the .deb from this build folder into a temporary folder and checks what a
# user installs: the two programs, the desktop entry, the icon, the languages, and
# the declared dependencies (libcurl only recommended, since it is opened on first
# use; the C++ runtime and pugixml shared, as the system's other programs use them).
# package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$(cd "$2" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$build"
cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/tessavo_*_*.deb)
fail() { echo "FAIL: $*"; exit 1; }
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/tessavo ./usr/bin/tessavo-cli ./usr/share/applications/tessavo.desktop \
         ./usr/share/icons/hicolor/96x96/apps/tessavo.png; do
    grep -qx -- "$f" <<<"$files" || fail "$f missing from the package"
done
[ "$(dpkg-deb -f "$deb" Package)" = tessavo ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q libqt6widgets6 <<<"$depends" || fail "Depends lacks libqt6widgets6: $depends"
grep -q curl <<<"$depends" && fail "libcurl must not be required: $depends"
grep -q libcurl <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "libcurl not recommended"
# No program reaches into the C library's private symbols: the package would
# then install only beside the very C library it was built against.
grep -q '<<' <<<"$depends" && fail "Depends pins an upper version: $depends"
dpkg-deb -x "$deb" "$out/root"
for bin in "$out/root/usr/bin/tessavo" "$out/root/usr/bin/tessavo-cli"; do
    objdump -T "$bin" | grep -q GLIBC_PRIVATE && fail "$(basename "$bin") uses GLIBC_PRIVATE symbols"
done
# Every library a program names itself comes from a package that Depends names.
for bin in "$out/root/usr/bin/tessavo" "$out/root/usr/bin/tessavo-cli"; do
    needed=$(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    for lib in libstdc++.so.6 libgcc_s.so.1 libpugixml.so.1; do
        grep -qx -- "$lib" <<<"$needed" || fail "$(basename "$bin") does not link $lib shared"
    done
    for soname in $needed; do
        # "name => path", or the loader's own line: its path alone.
        path=$(ldd "$bin" | awk -v s="$soname" '$1 == s {print $3} $1 ~ ("/" s "$") {print $1}')
        [ -n "$path" ] || fail "$soname of $(basename "$bin") not found"
        pkgs=$(dpkg -S "$(basename "$(readlink -f "$path")")" 2>/dev/null | cut -d: -f1 | tr ',' ' ')
        found=no
        for pkg in $pkgs; do
            grep -qw -- "$pkg" <<<"$depends" && found=yes
        done
        [ $found = yes ] || fail "$soname of $(basename "$bin") ($pkgs) is not in Depends: $depends"
    done
done
entry="$out/root/usr/share/applications/tessavo.desktop"
grep -qx 'Exec=tessavo' "$entry" || fail "desktop entry Exec"
grep -qx 'Icon=tessavo' "$entry" || fail "desktop entry Icon"
grep -q '^Categories=.*Development;.*Engineering;' "$entry" || fail "desktop entry Categories"
icon="$out/root/usr/share/icons/hicolor/96x96/apps/tessavo.png"
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "icon is not a PNG"
# PNG header: width and height, big-endian, at offsets 16 and 20.
[ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')" = " 0 0 0 96 0 0 0 96" ] || fail "icon is not 96 x 96"
cmp -s "$icon" "$source/src/gui/resources/tessavo.png" || fail "icon is not the tree's tessavo.png"
# The man pages, compressed, each a page of its program.
for page in tessavo tessavo-cli; do
    gz="$out/root/usr/share/man/man1/$page.1.gz"
    [ -f "$gz" ] || fail "man page $page.1.gz missing"
    head=$(gzip -dc "$gz" | head -n 1)
    [ "${head%% *}" = .TH ] && grep -q "^\.TH ${page^^}" <<<"${head//\\-/-}" || fail "$page.1.gz is not its man page: $head"
done
[ -f "$out/root/usr/share/doc/tessavo/user-guide.md" ] || fail "user guide missing"
# The languages shipped, as the tree holds them, where the program copies them
# from into the user's LANGUAGE folder at start.
for f in "$source"/languages/*.lng "$source"/languages/*.bmp; do
    cmp -s "$f" "$out/root/usr/share/tessavo/LANGUAGE/$(basename "$f")" ||
        fail "$(basename "$f") is not in /usr/share/tessavo/LANGUAGE as the tree has it"
done
echo "package ok: $(basename "$deb")"
