# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# which std::thread and std::async need with this compiler):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# Programs link statically, so they run without the compiler's DLLs beside
# them. When Wine is installed, CMake runs the built programs through it
# (test discovery, add_test).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KEYSTREL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KEYSTREL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KEYSTREL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KEYSTREL_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KEYSTREL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(KEYSTREL_WINE NAMES wine wine64)
if(KEYSTREL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KEYSTREL_WINE})
endif()
