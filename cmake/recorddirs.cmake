# Run first at install time. Adds to CORVANE_CREATED_DIRS_FILE each directory
# of CORVANE_INSTALL_DIRS (and each of their parents below the prefix) that
# does not exist yet, so that the uninstall removes only what an install made;
# and writes the install's DESTDIR to CORVANE_DESTDIR_FILE, because the
# manifest that CMake writes leaves DESTDIR out (cpack's staging installs
# overwrite it too, with names under /usr).
set(destdir "$ENV{DESTDIR}")
set(created)
if(EXISTS "${CORVANE_CREATED_DIRS_FILE}")
  file(STRINGS "${CORVANE_CREATED_DIRS_FILE}" created)
endif()
foreach(dir ${CORVANE_INSTALL_DIRS})
  while(dir)
    if(NOT EXISTS "${destdir}${CMAKE_INSTALL_PREFIX}/${dir}")
      list(APPEND created "${CMAKE_INSTALL_PREFIX}/${dir}")
    endif()
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES created)
list(JOIN created "\n" text)
file(WRITE "${CORVANE_CREATED_DIRS_FILE}" "${text}\n")
file(WRITE "${CORVANE_DESTDIR_FILE}" "${destdir}\n")
