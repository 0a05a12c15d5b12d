# The release built as Debian builds its packages: the hardening flags that
# dpkg-buildflags gives with every hardening feature on (fortified functions,
# the strong stack protector, read-only relocations bound at start-up, a
# position-independent executable), and those that the compilers here have
# beyond them (-fstack-clash-protection, -fcf-protection, _FORTIFY_SOURCE=3).
# Where dpkg-buildflags is missing, the same flags as a fixed list. Not in a
# build with the sanitizers, whose runtime they conflict with.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

set(CORVANE_HARDEN_DEFAULT ON)
if(CORVANE_SANITIZE OR CORVANE_FUZZ)
  set(CORVANE_HARDEN_DEFAULT OFF)
endif()
option(CORVANE_HARDEN "Build with the hardening flags of Debian's packages" ${CORVANE_HARDEN_DEFAULT})
if(CORVANE_HARDEN AND (CORVANE_SANITIZE OR CORVANE_FUZZ))
  message(FATAL_ERROR "CORVANE_HARDEN does not go with the sanitizers: turn one of them off")
endif()

# The flags of one kind that dpkg-buildflags gives, as a list, without what
# the build type decides itself (optimization, debugging information) and
# without the prefix maps, which name the directory it ran in.
function(corvane_debian_flags kind result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${CORVANE_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O|g|ffile-prefix-map=|fdebug-prefix-map=|D_FORTIFY_SOURCE)")
  set(${result} ${flags} PARENT_SCOPE)
endfunction()

if(CORVANE_HARDEN)
  find_program(CORVANE_DPKG_BUILDFLAGS dpkg-buildflags)
  if(CORVANE_DPKG_BUILDFLAGS)
    corvane_debian_flags(CPPFLAGS hardencpp)
    corvane_debian_flags(CXXFLAGS hardencompile)
    corvane_debian_flags(LDFLAGS hardenlink)
    set(CORVANE_HARDENING_SOURCE "dpkg-buildflags")
  else()
    set(hardencompile -fstack-protector-strong -Wformat -Werror=format-security)
    set(hardenlink -Wl,-z,relro -Wl,-z,now)
    set(CORVANE_HARDENING_SOURCE "the built-in list (no dpkg-buildflags)")
  endif()
  foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "CORVANE_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known} AND NOT flag IN_LIST hardencompile)
      list(APPEND hardencompile ${flag})
    endif()
  endforeach()
  foreach(flag -Wl,-z,relro -Wl,-z,now)
    if(NOT flag IN_LIST hardenlink)
      list(APPEND hardenlink ${flag})
    endif()
  endforeach()

  # Level 3 where the compiler sizes objects at run time too; glibc wants
  # an optimized build for either level, so a Debug build goes without.
  check_cxx_source_compiles("
    #if !__has_builtin(__builtin_dynamic_object_size)
    #error no dynamic object size
    #endif
    int main() { return 0; }" CORVANE_HAS_DYNAMIC_OBJECT_SIZE)
  set(fortify 2)
  if(CORVANE_HAS_DYNAMIC_OBJECT_SIZE)
    set(fortify 3)
  endif()
  set(optimized "$<NOT:$<CONFIG:Debug>>")
  add_compile_options(${hardencpp} ${hardencompile} "$<${optimized}:-U_FORTIFY_SOURCE>"
                      "$<${optimized}:-D_FORTIFY_SOURCE=${fortify}>")
  add_link_options(${hardenlink})
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  message(STATUS "Hardening from ${CORVANE_HARDENING_SOURCE}, _FORTIFY_SOURCE=${fortify}")
endif()
