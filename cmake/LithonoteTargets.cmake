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

# An add-on: a shared library whose only visible symbols are its identity and handshake
# exports (and set_window_handle with WINDOW) and the names in EXPORTS.
# On Windows the exports are __stdcall yet undecorated (--kill-at); elsewhere a version
# script hides the standard library's template instantiations as well.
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
  set(exports get_additional_name init)
  if(ARG_WINDOW)
    # The user-interface add-ons bind their windows to the host's main window.
    target_compile_definitions(${name} PRIVATE LITHONOTE_ADDON_WINDOW)
    list(APPEND exports set_window_handle)
  endif()
  list(APPEND exports ${ARG_EXPORTS})
  list(REMOVE_DUPLICATES exports)
  set_property(TARGET ${name} PROPERTY LITHONOTE_EXPORTS "${exports}")
  if(WIN32)
    target_link_options(${name} PRIVATE -Wl,--kill-at)
  else()
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
    list(JOIN exports "; " globals)
    file(WRITE ${script} "{ global: ${globals}; local: *; };\n")
    target_link_options(${name} PRIVATE -Wl,--version-script=${script} -Wl,--no-undefined)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
  endif()
endfunction()
