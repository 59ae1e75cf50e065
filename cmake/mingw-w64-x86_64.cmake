# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the -posix compilers, whose
# libstdc++ has std::thread). Qt, pugixml and GoogleTest are looked up only in the cache
# that scripts/windows/prepare fills: TESSAVO_WINDOWS_CACHE (CMake or environment), else
# ${XDG_CACHE_HOME:-$HOME/.cache}/tessavo-windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESSAVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSAVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSAVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSAVO_MINGW_TRIPLE}-windres)

if(NOT TESSAVO_WINDOWS_CACHE)
    if(DEFINED ENV{TESSAVO_WINDOWS_CACHE})
        set(TESSAVO_WINDOWS_CACHE "$ENV{TESSAVO_WINDOWS_CACHE}")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
        set(TESSAVO_WINDOWS_CACHE "$ENV{XDG_CACHE_HOME}/tessavo-windows")
    else()
        set(TESSAVO_WINDOWS_CACHE "$ENV{HOME}/.cache/tessavo-windows")
    endif()
endif()
# try_compile projects read this file again: hand them the same cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSAVO_WINDOWS_CACHE)

# The libraries come from the cache, the programs that run during the build (moc, uic,
# rcc) from the host: Qt finds its host tools through QT_HOST_PATH.
set(CMAKE_FIND_ROOT_PATH
    /usr/${TESSAVO_MINGW_TRIPLE}
    ${TESSAVO_WINDOWS_CACHE}/qt
    ${TESSAVO_WINDOWS_CACHE}/pugixml
    ${TESSAVO_WINDOWS_CACHE}/googletest)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr)
endif()
# Debian keeps Qt's CMake files in the multiarch folder, where Qt would not look.
if(NOT QT_HOST_PATH_CMAKE_DIR)
    file(GLOB TESSAVO_HOST_QT_TOOLS ${QT_HOST_PATH}/lib/*/cmake/Qt6CoreTools)
    if(TESSAVO_HOST_QT_TOOLS)
        list(GET TESSAVO_HOST_QT_TOOLS 0 TESSAVO_HOST_QT_TOOLS)
        get_filename_component(QT_HOST_PATH_CMAKE_DIR ${TESSAVO_HOST_QT_TOOLS} DIRECTORY)
    endif()
endif()

# ctest and gtest_discover_tests start the programs through wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
