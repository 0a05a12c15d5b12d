# Where an install puts things, below the prefix: the standard directories,
# and bash-completion's completions directory (the one its pkg-config file
# names, taken relative to this install's prefix; share/bash-completion/
# completions without it). The first install rule records which of these
# directories the install creates, so that the uninstall target can remove
# them again once they are empty and leave alone those that were there before.
include(GNUInstallDirs)

set(CORVANE_COMPLETIONS_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_get_variable(BASH_COMPLETION_DIR bash-completion completionsdir
                   DEFINE_VARIABLES prefix=${CMAKE_INSTALL_PREFIX}
                                    datadir=${CMAKE_INSTALL_FULL_DATADIR})
  if(BASH_COMPLETION_DIR)
    file(RELATIVE_PATH relative ${CMAKE_INSTALL_PREFIX} ${BASH_COMPLETION_DIR})
    if(NOT relative MATCHES "^\\.\\.")  # never outside the prefix
      set(CORVANE_COMPLETIONS_DIR ${relative})
    endif()
  endif()
endif()

set(CORVANE_EXAMPLES_DIR ${CMAKE_INSTALL_DOCDIR}/examples)
set(CORVANE_INSTALL_DIRS
  ${CMAKE_INSTALL_BINDIR}
  ${CMAKE_INSTALL_MANDIR}/man1
  ${CMAKE_INSTALL_MANDIR}/man5
  ${CORVANE_COMPLETIONS_DIR}
  ${CORVANE_EXAMPLES_DIR}/board/data
  ${CORVANE_EXAMPLES_DIR}/cron
  ${CORVANE_EXAMPLES_DIR}/systemd)

set(CORVANE_CREATED_DIRS_FILE ${CMAKE_BINARY_DIR}/install_directories.txt)
set(CORVANE_DESTDIR_FILE ${CMAKE_BINARY_DIR}/install_destdir.txt)
install(CODE "set(CORVANE_INSTALL_DIRS \"${CORVANE_INSTALL_DIRS}\")
set(CORVANE_CREATED_DIRS_FILE \"${CORVANE_CREATED_DIRS_FILE}\")
set(CORVANE_DESTDIR_FILE \"${CORVANE_DESTDIR_FILE}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/recorddirs.cmake)
