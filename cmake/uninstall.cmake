# The uninstall target's script: removes every file that the last install
# listed in its manifest, then each directory that an install created and
# that is empty now, deepest first. It runs with the DESTDIR of that install,
# and refuses to run with another (after cpack, whose staging install rewrote
# the manifest, it asks for a fresh install first).
#   cmake -DMANIFEST=... -DCREATED_DIRS=... -DDESTDIR_FILE=... -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}" OR NOT EXISTS "${DESTDIR_FILE}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (an install writes it)")
endif()
set(destdir "$ENV{DESTDIR}")
file(STRINGS "${DESTDIR_FILE}" installdestdir)
if(NOT "${installdestdir}" STREQUAL "${destdir}")
  message(FATAL_ERROR "The last install went to DESTDIR=\"${installdestdir}\", not "
                      "\"${destdir}\"; uninstall with that DESTDIR, or install again first")
endif()

file(STRINGS "${MANIFEST}" files)
foreach(file ${files})
  if(EXISTS "${destdir}${file}" OR IS_SYMLINK "${destdir}${file}")
    message(STATUS "Removing ${destdir}${file}")
    file(REMOVE "${destdir}${file}")
  endif()
endforeach()

set(dirs)
if(EXISTS "${CREATED_DIRS}")
  file(STRINGS "${CREATED_DIRS}" dirs)
endif()
list(SORT dirs)
list(REVERSE dirs)  # a directory's children sort after it
set(kept)
foreach(dir ${dirs})
  set(path "${destdir}${dir}")
  if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
    file(GLOB entries LIST_DIRECTORIES true "${path}/*" "${path}/.*")
    if(entries)
      list(APPEND kept "${dir}")
    else()
      message(STATUS "Removing ${path}/")
      file(REMOVE_RECURSE "${path}")
    endif()
  endif()
endforeach()
if(kept)
  list(JOIN kept "\n" text)
  file(WRITE "${CREATED_DIRS}" "${text}\n")
else()
  file(REMOVE "${CREATED_DIRS}")
endif()
