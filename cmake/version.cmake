# The program's version text lives in src/cli/version.h, the one place it
# is written; this reads it for CMake. CORVANE_VERSION_TEXT is the text as
# `corvane --version` shows it (2.0b), CORVANE_VERSION_NUMBER its leading
# dotted number (2.0) for project().
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../src/cli/version.h CORVANE_VERSION_LINE
     REGEX "kVersionText = \"[^\"]+\"")
string(REGEX MATCH "\"([^\"]+)\"" CORVANE_VERSION_QUOTED "${CORVANE_VERSION_LINE}")
set(CORVANE_VERSION_TEXT "${CMAKE_MATCH_1}")
string(REGEX MATCH "^[0-9]+(\\.[0-9]+)*" CORVANE_VERSION_NUMBER "${CORVANE_VERSION_TEXT}")
if(NOT CORVANE_VERSION_NUMBER)
  message(FATAL_ERROR "No version text found in src/cli/version.h")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/../src/cli/version.h)
