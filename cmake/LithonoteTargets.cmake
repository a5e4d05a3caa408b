# Common settings for every target of the project, and the add-on library recipe.

# Warnings are errors everywhere. The options are the C++ compiler's (a Windows target also
# compiles its version resource).
function(lithonote_defaults target)
  set(warnings -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor -Wconversion
               -Wsign-conversion)
  target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${warnings}>")
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(LITHONOTE_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer
                   -fno-sanitize-recover=undefined)
    target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${sanitizers}>")
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(WIN32)
    # No runtime DLLs beyond the system's: the hosts load our DLLs from their own folder.
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

# A subsystem: a static library compiled into the deliverables that need it.
function(lithonote_subsystem name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  lithonote_defaults(${name})
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()

# An add-on: a shared library whose only visible symbols are its exports: those of the frame
# (and set_window_handle with WINDOW) and those of the lists EXPORTS names, the X-lists of the
# interface headers (LN_DATA_EXPORTS...). The names are written there alone.
# On Windows the exports are the functions marked for export, __stdcall yet undecorated
# (--kill-at); elsewhere a version script made from the lists at build time hides the standard
# library's template instantiations as well. tests/exports checks the result on its own.
function(lithonote_addon name)
  cmake_parse_arguments(ARG "WINDOW" "IDENTIFIER;CODE" "SOURCES;DEPENDS;EXPORTS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES}
                             ${PROJECT_SOURCE_DIR}/common/exports/addon_frame_exports.cpp)
  lithonote_defaults(${name})
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_compile_definitions(${name} PRIVATE LITHONOTE_BUILDING_ADDON
                             LITHONOTE_ADDON_IDENTIFIER=u"${ARG_IDENTIFIER}"
                             LITHONOTE_ADDON_CODE=${ARG_CODE})
  target_link_libraries(${name} PRIVATE lithonote_interface lithonote_handshake ${ARG_DEPENDS})
  set(lists LN_FRAME_EXPORTS)
  if(ARG_WINDOW)
    # The user-interface add-ons bind their windows to the host's main window.
    target_compile_definitions(${name} PRIVATE LITHONOTE_ADDON_WINDOW)
    list(APPEND lists LN_WINDOW_FRAME_EXPORTS)
  endif()
  list(APPEND lists ${ARG_EXPORTS})
  if(WIN32)
    target_link_options(${name} PRIVATE -Wl,--kill-at)
  else()
    lithonote_export_script(${name} "${lists}" script)
    target_sources(${name} PRIVATE ${script})
    target_link_options(${name} PRIVATE -Wl,--version-script=${script} -Wl,--no-undefined)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
  endif()
endfunction()

# The version script of an add-on's export lists, made at build time: the preprocessor expands
# the lists to their names (cmake/export_names.cpp.in), LithonoteExportScript.cmake writes them.
function(lithonote_export_script name lists out_script)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/interface/*_exports.h)
  set(includes "")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH header ${PROJECT_SOURCE_DIR} ${header})
    string(APPEND includes "#include \"${header}\"\n")
  endforeach()
  list(TRANSFORM lists APPEND "(LITHONOTE_EXPORT_NAME)")
  list(JOIN lists "\n" lists)
  set(input ${CMAKE_CURRENT_BINARY_DIR}/${name}_export_names.cpp)
  set(names ${CMAKE_CURRENT_BINARY_DIR}/${name}_export_names.i)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/export_names.cpp.in ${input} @ONLY)
  add_custom_command(OUTPUT ${script}
    COMMAND ${CMAKE_CXX_COMPILER} -E -P -x c++ -std=c++${CMAKE_CXX_STANDARD} -I${PROJECT_SOURCE_DIR} ${input}
            -o ${names}
    COMMAND ${CMAKE_COMMAND} -DNAMES=${names} -DSCRIPT=${script}
            -P ${PROJECT_SOURCE_DIR}/cmake/LithonoteExportScript.cmake
    DEPENDS ${input} ${headers} ${PROJECT_SOURCE_DIR}/interface/export_list.h
            ${PROJECT_SOURCE_DIR}/cmake/LithonoteExportScript.cmake
    BYPRODUCTS ${names}
    COMMENT "Export list of ${name}"
    VERBATIM)
  set(${out_script} ${script} PARENT_SCOPE)
endfunction()
