# Cross-building for 64-bit Windows with Debian's mingw-w64, posix thread model (JUCE needs
# std::thread and std::mutex; the win32 model has no std::mutex).
#   -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DDREVANE_WINDOWS_PREFIX=<third-party prefix>
# The prefix holds the static codec and image libraries that tools/windows/third-party.sh
# builds from Debian's sources; zlib comes from Debian's own mingw package.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_AR ${_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_triple}-ranlib CACHE FILEPATH "")
set(CMAKE_NM ${_triple}-nm CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${_triple}-objdump CACHE FILEPATH "")

# try_compile projects read this file again: hand them the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DREVANE_WINDOWS_PREFIX)

# Libraries and headers only from the mingw sysroot and our prefix; programs (juceaide) and
# package configurations (Debian's JUCE) stay the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${_triple} ${DREVANE_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config sees only the Windows .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${DREVANE_WINDOWS_PREFIX}/lib/pkgconfig:/usr/${_triple}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Everything linked statically (libgcc, libstdc++, winpthread and the codecs), so that the
# bundle and the programs import only Windows system DLLs. -static also makes -lz pick
# libz.a rather than the import library of a zlib DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
