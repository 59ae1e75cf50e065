# Sourced by the scripts of this folder: where the Windows cache lives and how wine is run.
# Everything in it is derived from TESSAVO_WINDOWS_CACHE, so two caches never mix.
TESSAVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export TESSAVO_WINDOWS_CACHE=${TESSAVO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessavo-windows}
TESSAVO_TOOLCHAIN=$TESSAVO_ROOT/cmake/mingw-w64-x86_64.cmake

export WINEPREFIX=$TESSAVO_WINDOWS_CACHE/wine
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: their installers would ask, and nothing here needs them. No debugger
# either: a crashing program ends at once with its code, as on Windows, where a debugger
# would let it go on and wait with no one to answer (seen: 4 minutes), holding the pipes
# of whatever started it, ctest's too.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winedbg.exe=d"

# Wine drive Z: is the host's root folder.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# The DLLs of the -posix runtime (not the -win32 one of the same name) and of Qt.
mingw_runtime_dirs() {
    dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)"
    dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)"
    echo "$TESSAVO_WINDOWS_CACHE/qt/bin"
}
wine_path() {
    local d out=""
    while read -r d; do out+="${out:+;}$(windows_path "$(realpath -m "$d")")"; done < <(mingw_runtime_dirs)
    printf '%s' "$out"
}

# How the tests run Windows programs: wine passes on only WINE-prefixed variables, without
# the prefix. Offscreen, Qt for Windows reads font files from a folder (made by prepare).
wine_test_env() {
    export WINEPATH
    WINEPATH=$(wine_path)
    export WINEQT_QPA_PLATFORM=offscreen
    export WINEQT_QPA_FONTDIR
    WINEQT_QPA_FONTDIR=$(windows_path "$TESSAVO_WINDOWS_CACHE/fonts")
}

# The version the programs report, which the Windows packages carry in their names.
program_version() {
    sed -n 's/^inline constexpr char Program_Version\[\] = "\([0-9.]*\)";$/\1/p' \
        "$TESSAVO_ROOT/src/core/base/UComon.h"
}

# The step timer of the scripts: lap NAME prints the time since the previous lap.
now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }
lap_start=$(now_ms)
lap() {
    local ms=$(($(now_ms) - lap_start))
    printf '  %-34s %d.%d s\n' "$1" $((ms / 1000)) $((ms % 1000 / 100))
    lap_start=$(now_ms)
}

# Configures a Windows build folder of the whole tree, as released, warnings as errors.
configure_windows_build() {
    cmake -S "$TESSAVO_ROOT" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSAVO_WERROR=ON \
        -DCMAKE_TOOLCHAIN_FILE="$TESSAVO_TOOLCHAIN"
}
