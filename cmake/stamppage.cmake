# A manual page as it is installed: its .Os line names the project and its
# version (an empty .Os shows the renderer's system, "BSD", in the footer).
#   cmake -DPAGE=SOURCE -DOUTPUT=FILE -DVERSION=TEXT -P stamppage.cmake
file(READ "${PAGE}" text)
string(REGEX REPLACE "(^|\n)\\.Os[^\n]*" "\\1.Os Corvane ${VERSION}" stamped "${text}")
if(stamped STREQUAL text)
  message(FATAL_ERROR "${PAGE} has no .Os line")
endif()
file(WRITE "${OUTPUT}" "${stamped}")
