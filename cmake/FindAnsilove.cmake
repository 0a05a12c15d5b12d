# Finds libansilove, the library that draws ANSI art as PNG pictures
# (Debian: libansilove-dev). It ships no CMake or pkg-config file of its own
# there; where a pkg-config file exists, its directories are the first hints.
# Gives Ansilove_FOUND, Ansilove_INCLUDE_DIR, Ansilove_VERSION (and its
# _MAJOR) from ansilove.h, and the imported target Ansilove::Ansilove.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(PC_Ansilove QUIET libansilove)
endif()
find_path(Ansilove_INCLUDE_DIR ansilove.h HINTS ${PC_Ansilove_INCLUDE_DIRS})
find_library(Ansilove_LIBRARY ansilove HINTS ${PC_Ansilove_LIBRARY_DIRS})
mark_as_advanced(Ansilove_INCLUDE_DIR Ansilove_LIBRARY)

if(Ansilove_INCLUDE_DIR AND EXISTS ${Ansilove_INCLUDE_DIR}/ansilove.h)
  file(STRINGS ${Ansilove_INCLUDE_DIR}/ansilove.h Ansilove_VERSION_LINE
       REGEX "^#define ANSILOVE_VERSION \"[0-9.]+\"")
  string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" Ansilove_VERSION "${Ansilove_VERSION_LINE}")
  string(REGEX REPLACE "^([0-9]+).*" "\\1" Ansilove_VERSION_MAJOR "${Ansilove_VERSION}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Ansilove
  REQUIRED_VARS Ansilove_LIBRARY Ansilove_INCLUDE_DIR
  VERSION_VAR Ansilove_VERSION)

if(Ansilove_FOUND AND NOT TARGET Ansilove::Ansilove)
  add_library(Ansilove::Ansilove UNKNOWN IMPORTED)
  set_target_properties(Ansilove::Ansilove PROPERTIES
    IMPORTED_LOCATION "${Ansilove_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${Ansilove_INCLUDE_DIR}")
endif()
