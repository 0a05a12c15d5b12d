# The helpers that the tests and the fuzz targets share: temporary
# directories, whole files, the report line. Each build links them with its
# own build of the core library (the fuzz targets' one is instrumented).
function(corvane_shared_support name core)
  set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  add_library(${name} STATIC ${dir}/files.cpp ${dir}/reportline.cpp)
  target_include_directories(${name} PUBLIC ${dir}/..)
  target_link_libraries(${name} PUBLIC ${core})
endfunction()
