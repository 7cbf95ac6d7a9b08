# Toolchain of the i386 program (morvane-std32) on an x86-64 Debian machine with the i386 forms of
# the libraries installed beside the 64-bit ones (scripts/setup --i386); scripts/build32 uses it.
# SSE arithmetic instead of the x87 unit: no excess precision, so every result and every written
# file has the same bits as in the 64-bit program.
# The host runs i386 programs, so this is no cross build: the build-time generators (fontgen,
# glyphgen) are built and run as 32-bit programs like every other target.
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

# Libraries, their CMake packages and pkg-config files come from the i386 folders, never the
# 64-bit ones.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_LIBRARY_PATH /usr/lib/i386-linux-gnu /lib/i386-linux-gnu)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu
    /usr/lib/x86_64-linux-gnu/cmake /usr/lib/x86_64-linux-gnu/pkgconfig)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# OpenEXR has no i386 development package that can sit beside the 64-bit one: its i386 runtime
# is used with the 64-bit package's headers (cmake/i386/OpenEXR).
set(OpenEXR_DIR "${CMAKE_CURRENT_LIST_DIR}/i386/OpenEXR" CACHE PATH "OpenEXR of the i386 build" FORCE)

set(MORV_I386 ON CACHE BOOL "The i386 build: no device program, 64-bit-only tests left out" FORCE)

# The libFuzzer targets and the sanitizer build run in the 64-bit build only: they check the
# same code, and clang's 32-bit runtimes are not installed.
if(MORV_FUZZ OR MORV_SANITIZE)
  message(FATAL_ERROR "The i386 build has no fuzz or sanitizer form: use the 64-bit build for those")
endif()
