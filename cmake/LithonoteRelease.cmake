# Releases as people install them: the version resources of the Windows files, what
# `cmake --install` puts where, and the archives `cpack` makes of it. The one project version
# (project() in the top CMakeLists.txt) is the version of all of them.

# What each file says of itself; the add-ons also their identifier and interface version code.
set(_descriptions
  "lithonote_data|TEXT_COLUMN_DATA_DLL|0x1001100|Lithonote data add-on: the text column data type"
  "lithonote_editor|TEXT_COLUMN_BED_EDITOR_DLL|0x2001200|Lithonote editor add-on: editing window, judgement table, undo"
  "lithonote_viewer|TEXT_COLUMN_LOG_VIEWER_DLL|0x2001300|Lithonote log viewer add-on: column header, legend, drawing settings"
  "lithonote_sheet|TEXT_COLUMN_PAVO_DLL|0x2001400|Lithonote second log host add-on: column settings"
  "lnhost|||Lithonote reference host")

# A Windows version resource (file and product version, description, identifier) for the target.
function(lithonote_version_resource target internal_name code description)
  get_target_property(type ${target} TYPE)
  set(rc_file_type 1)  # an application
  if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
    set(rc_file_type 2)  # a library
  endif()
  set(rc_description "${description}")
  set(rc_file_name ${target}${CMAKE_EXECUTABLE_SUFFIX})
  if(rc_file_type EQUAL 2)
    set(rc_file_name ${target}${CMAKE_SHARED_LIBRARY_SUFFIX})
  endif()
  set(rc_internal_name ${target})
  set(rc_comments "Lithonote ${PROJECT_VERSION}")
  if(internal_name)
    set(rc_internal_name ${internal_name})
    set(rc_comments "add-on ${internal_name}, interface version code ${code}")
  endif()
  set(rc ${CMAKE_BINARY_DIR}/version/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

set(_installed "")
foreach(_entry IN LISTS _descriptions)
  string(REPLACE "|" ";" _fields "${_entry}")
  list(GET _fields 0 _target)
  if(NOT TARGET ${_target})
    continue()
  endif()
  list(APPEND _installed ${_target})
  if(WIN32)
    list(GET _fields 1 _identifier)
    list(GET _fields 2 _code)
    list(GET _fields 3 _description)
    lithonote_version_resource(${_target} "${_identifier}" "${_code}" "${_description}")
  endif()
endforeach()

# The add-ons and lnhost in one folder, where lnhost and a host look for the add-ons.
foreach(_target IN LISTS _installed)
  install(PROGRAMS $<TARGET_FILE:${_target}> DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
# Everything the install takes, built by one target. Installing and packing build nothing
# themselves (else cpack would build the tests and benchmarks too): build this target first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
add_custom_target(lithonote_release)
add_dependencies(lithonote_release ${_installed})
if(TARGET lithonote_host)
  add_dependencies(lithonote_release lithonote_host)
endif()

set(_share ${CMAKE_INSTALL_DATADIR}/lithonote)
install(FILES README.md docs/host-sdk.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES examples/boring.xml examples/judgement_table.lnjudge
        DESTINATION ${_share}/examples)
install(FILES examples/host/CMakeLists.txt examples/host/example_host.cpp
        DESTINATION ${_share}/examples/host)
# The development table is public; a host's own table never goes into a release.
if(LITHONOTE_HANDSHAKE_TABLE STREQUAL "${PROJECT_SOURCE_DIR}/cmake/handshake/development.table")
  install(FILES ${LITHONOTE_HANDSHAKE_TABLE} DESTINATION ${_share}/handshake)
endif()
# A cross build's SDK comes with the toolchain file its host is built with.
if(CMAKE_TOOLCHAIN_FILE)
  install(FILES ${CMAKE_TOOLCHAIN_FILE} DESTINATION ${_share})
endif()

# The archives: lithonote-VERSION-win32.zip, -win64.zip, -linux-x86_64.tar.gz.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(_system win32)
  else()
    set(_system win64)
  endif()
else()
  set(CPACK_GENERATOR TGZ)
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" _system)
endif()
set(CPACK_PACKAGE_NAME lithonote)
set(CPACK_PACKAGE_VENDOR Lithonote)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Additional text column add-ons for boring-log hosts")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME lithonote-${PROJECT_VERSION}-${_system})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
