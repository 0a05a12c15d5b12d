# Run at install time: the files that name where the install puts things
# (the example service names corvane's path, the operator's README the
# documentation directory) are configured with the prefix of this install,
# not of the configure, so `cmake --install build --prefix /usr/local` gives
# /usr/local/bin/corvane. Each is then installed as install(FILES) would,
# below DESTDIR and into the install manifest.
#   CORVANE_CONFIGURED  TEMPLATE|DESTINATION|NAME ..., DESTINATION below the prefix
#   CORVANE_STAGE       the build directory's folder for the configured files,
#                       each below its DESTINATION
#   CORVANE_RELATIVE_BINDIR, CORVANE_RELATIVE_DOCDIR, CORVANE_RELATIVE_MANDIR
set(CORVANE_BINDIR "${CMAKE_INSTALL_PREFIX}/${CORVANE_RELATIVE_BINDIR}")
set(CORVANE_DOCDIR "${CMAKE_INSTALL_PREFIX}/${CORVANE_RELATIVE_DOCDIR}")
set(CORVANE_MANDIR "${CMAKE_INSTALL_PREFIX}/${CORVANE_RELATIVE_MANDIR}")
foreach(entry ${CORVANE_CONFIGURED})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 template)
  list(GET fields 1 destination)
  list(GET fields 2 name)
  set(staged "${CORVANE_STAGE}/${destination}/${name}")
  configure_file("${template}" "${staged}" @ONLY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${destination}" TYPE FILE
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES "${staged}")
endforeach()
