# A 32-bit Linux build (gcc -m32, Debian's gcc-multilib and g++-multilib), whose programs run
# under qemu-i386 (qemu-user): the hosts' pointer and record sizes tested on a machine whose
# kernel refuses 32-bit programs. lnhost render is left out: cairo's 32-bit build is not among
# the packages.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
foreach(_qemu /usr/bin/qemu-i386 /usr/bin/qemu-i386-static)
  if(EXISTS ${_qemu})
    set(CMAKE_CROSSCOMPILING_EMULATOR ${_qemu})
    break()
  endif()
endforeach()
