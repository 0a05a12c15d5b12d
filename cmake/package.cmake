# The Debian package, made by `cpack -G DEB` in the build directory: the
# programs stripped, their dependencies computed by dpkg-shlibdeps, the
# libraries they load while running recommended (the programs' folders name
# them; only the options that use them need them), installed below /usr.
set(CORVANE_MAINTAINER "The Corvane developers <corvane@example.org>"
    CACHE STRING "The Debian package's maintainer, as Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VERSION ${CORVANE_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR "The Corvane developers")
set(CPACK_PACKAGE_CONTACT ${CORVANE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "statistics bulletin compiler for VBBS bulletin boards")
set(CPACK_PACKAGE_DESCRIPTION
"Corvane compiles the statistics bulletin of a bulletin-board system run
with VBBS. From a small script it writes a framed, colour-coded page of
code-page-437 box characters that the board shows its callers: how many
users and subscribers the board has, their terminal types, minutes online
and credits, birthdays, the states they call from, registered programs, and
any text included. On request it also writes a VirtualNET mail list that
addresses every active user.

It is a faithful rebuild of a 1990s DOS utility: it reads the board's own
userfile.dat, listings and scripts unchanged, and writes the same bytes the
DOS program wrote. It can be run by hand, from cron or from a systemd timer.

The package also holds corvane-users, which makes a user file from a table
of users and shows one as such a table, and corvane-view, which shows a
bulletin in colour on a terminal or as a web page, and makes it into ANSI
art with a SAUCE record and into a PNG picture to share beyond the board.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CORVANE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
get_property(CORVANE_PACKAGE_RECOMMENDS GLOBAL PROPERTY CORVANE_PACKAGE_RECOMMENDS)
if(CORVANE_PACKAGE_RECOMMENDS)
  list(JOIN CORVANE_PACKAGE_RECOMMENDS ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
