set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
# The posix thread model: GoogleTest needs std::mutex.
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(LITHONOTE_OBJDUMP i686-w64-mingw32-objdump)
# Tests and lnhost run under wine32 where the machine runs 32-bit programs: some kernels refuse
# them, so scripts/runs-32-bit.sh runs one to find out. LITHONOTE_WINE32 names the 32-bit
# loader (its package, wine32, keeps it beside wine64's, off PATH); OFF keeps the tests off and
# checks the export tables only. scripts/test.sh sets it for the road it takes. The copy the
# SDK installs for hosts has no such script, and runs nothing.
set(_probe ${CMAKE_CURRENT_LIST_DIR}/../scripts/runs-32-bit.sh)
if(NOT DEFINED LITHONOTE_WINE32 AND EXISTS ${_probe})
  set(_wine32 OFF)
  foreach(_loader /usr/lib/wine/wine /usr/lib/i386-linux-gnu/wine/wine)
    if(EXISTS ${_loader})
      execute_process(COMMAND bash ${_probe}
                      RESULT_VARIABLE _runs ERROR_QUIET)
      if(_runs EQUAL 0)
        set(_wine32 ${_loader})
      endif()
      break()
    endif()
  endforeach()
  set(LITHONOTE_WINE32 ${_wine32} CACHE STRING "The 32-bit wine loader the tests run under, or OFF")
endif()
if(LITHONOTE_WINE32)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LITHONOTE_WINE32})
endif()
