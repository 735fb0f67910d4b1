# Cross-building the Windows program on Debian with g++-mingw-w64-x86-64. The game is built
# with its win32 threads flavour: the game needs no threads library, and the posix flavour's,
# linked in, brings imports that the game never calls (SuspendThread, GetThreadContext,
# SetThreadContext). The tests' build asks for the posix flavour
# (-DWHISKERWANDERLUX_MINGW_THREADS=posix), since GoogleTest's Windows code needs std::mutex.
# Programs built with either run under Wine where the build runs them: the tests, through ctest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

if(NOT DEFINED WHISKERWANDERLUX_MINGW_THREADS)
  set(WHISKERWANDERLUX_MINGW_THREADS win32)
endif()
# CMake's own trial builds read this file again: they are given the same flavour.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WHISKERWANDERLUX_MINGW_THREADS)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-${WHISKERWANDERLUX_MINGW_THREADS})
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-${WHISKERWANDERLUX_MINGW_THREADS})
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe that needs no DLL beside it: the C++ runtime (and the tests' threads library) linked
# in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(WINE wine)
if(WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE})
endif()
