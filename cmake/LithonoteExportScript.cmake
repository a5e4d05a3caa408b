# The linker's export list of an add-on from its export names preprocessed (export_names.cpp.in):
#
#   cmake -DNAMES=PREPROCESSED -DSCRIPT=VERSION_SCRIPT -P LithonoteExportScript.cmake
#
# Writes a version script that makes the names global and everything else local. A list the
# add-on names that no interface header defines is left unexpanded by the preprocessor, and
# stops the build here.
set(marker lithonote_export_names_begin)
file(READ "${NAMES}" text)
string(FIND "${text}" "${marker}" begin)
if(begin EQUAL -1)
  message(FATAL_ERROR "${NAMES}: no export names")
endif()
string(LENGTH "${marker}" length)
math(EXPR begin "${begin} + ${length}")
string(SUBSTRING "${text}" ${begin} -1 text)
string(REGEX MATCHALL "lithonote_export_name [A-Za-z_0-9]+" entries "${text}")
string(REGEX REPLACE "lithonote_export_name [A-Za-z_0-9]+" "" rest "${text}")
string(STRIP "${rest}" rest)
if(NOT "${rest}" STREQUAL "")
  message(FATAL_ERROR "${NAMES}: not an export list of the interface headers: ${rest}")
endif()
set(names "")
foreach(entry IN LISTS entries)
  string(REPLACE "lithonote_export_name " "" name "${entry}")
  list(APPEND names ${name})
endforeach()
list(REMOVE_DUPLICATES names)
if(NOT names)
  message(FATAL_ERROR "${NAMES}: no export names")
endif()
list(JOIN names "; " globals)
file(WRITE "${SCRIPT}" "{ global: ${globals}; local: *; };\n")
