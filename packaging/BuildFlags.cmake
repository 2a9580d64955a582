# How the programs are compiled for a package: with the distribution's own
# hardening flags, and so that two builds of one source give the same bytes
# wherever they are built. Included from the top CMakeLists.txt before any
# target, so the programs, their libraries and the tests that link them are
# built alike.
#
# QZ_SOURCE_DATE_EPOCH is the time stamp every tool writes where it would
# write the time of the build: SOURCE_DATE_EPOCH when the environment sets
# it, else the time of the last commit, else the release date.

option(QZ_DISTRIBUTION_FLAGS
  "Build with the hardening flags of the distribution's packages (dpkg-buildflags), where it has them" ON)

# Fortify, the strong stack protector, full RELRO and immediate binding:
# what Debian's own packages are built with ("hardening=+all"). The
# distribution's optimisation and debug flags are left out, as the build
# type sets those, and so is its own path mapping, which names the folder
# cmake was started in; the path mapping below is this build's.
set(QZ_DPKG_OPTIONS "hardening=+all reproducible=-fixfilepath,-fixdebugpath")

function(qz_dpkg_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${QZ_DPKG_OPTIONS}" ${QZ_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-O[0-9sgz]?$|^-g[0-9]?$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(QZ_DISTRIBUTION_FLAGS AND NOT QZ_SANITIZE AND NOT QZ_FUZZ)
  find_program(QZ_DPKG_BUILDFLAGS dpkg-buildflags)
  mark_as_advanced(QZ_DPKG_BUILDFLAGS)
  if(QZ_DPKG_BUILDFLAGS)
    qz_dpkg_flags(CPPFLAGS qz_cppflags)
    qz_dpkg_flags(CXXFLAGS qz_cxxflags)
    qz_dpkg_flags(LDFLAGS qz_ldflags)
    # _FORTIFY_SOURCE needs the optimiser, and warns (an error under
    # QZ_WERROR) without it: a Debug build goes without the compile flags.
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${qz_cppflags};${qz_cxxflags}>")
    add_link_options(${qz_ldflags})
    string(REPLACE ";" " " shown "${qz_cppflags};${qz_cxxflags};${qz_ldflags}")
    message(STATUS "The distribution's hardening flags (but in Debug builds, the link flags only): ${shown}")
  endif()
endif()

# No build folder in the binaries: the source and build folders are named
# "." in file names the compiler writes (debug information, __FILE__), so
# the build ID, and with it the stripped program, does not depend on them.
# The build folder's mapping comes last, as it is the longer prefix when it
# lies inside the source.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(QZ_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE QZ_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT QZ_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    execute_process(COMMAND date -u -d "${QZ_RELEASE_DATE}" +%s
      OUTPUT_VARIABLE QZ_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
endif()
if(NOT QZ_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "No time stamp for the build: SOURCE_DATE_EPOCH is \"${QZ_SOURCE_DATE_EPOCH}\"")
endif()

# The rules that run a tool (the resource compiler among them) run it with
# that time, so file times in the resources are the source's, not the
# checkout's.
set_property(DIRECTORY PROPERTY RULE_LAUNCH_CUSTOM
  "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${QZ_SOURCE_DATE_EPOCH}")
