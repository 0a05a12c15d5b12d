# The helpers that the tests and the fuzz targets share: temporary
# directories, whole files, the report line. Each build links them with its
# own build of the core library (the fuzz targets' one is instrumented).
set(CORVANE_SHARED_SUPPORT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/files.cpp ${CMAKE_CURRENT_LIST_DIR}/reportline.cpp)

function(corvane_shared_support name core)
  add_library(${name} STATIC ${CORVANE_SHARED_SUPPORT_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
  target_link_libraries(${name} PUBLIC ${core})
endfunction()
