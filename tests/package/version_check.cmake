# cmake -DVERSION_FILE=<QorInputTaskDialogConfigVersion.cmake> -DVERSION=<project version> -P version_check.cmake
# The package's version file answers find_package's requests as the README says: until 1.0 a
# request for 0.y accepts every 0.z with z >= y; a later minor, another major and a range that
# leaves the version out are refused.
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
math(EXPR next_minor "${minor} + 1")
math(EXPR next_major "${major} + 1")

# request|expected
set(cases
  "${major}.${minor}|TRUE"
  "${major}.0|TRUE"
  "${major}|TRUE"
  "${VERSION}|TRUE"
  "${major}.${next_minor}|FALSE"
  "${next_major}.0|FALSE"
  "${major}.0...<${next_major}|TRUE"
  "${major}.${next_minor}...<${next_major}|FALSE")

set(failures "")
foreach(case IN LISTS cases)
  string(REGEX REPLACE "\\|.*$" "" request "${case}")
  string(REGEX REPLACE "^.*\\|" "" expected "${case}")
  # What find_package sets before it reads the version file.
  foreach(var PACKAGE_FIND_VERSION PACKAGE_FIND_VERSION_RANGE PACKAGE_FIND_VERSION_MIN PACKAGE_FIND_VERSION_MAX
              PACKAGE_FIND_VERSION_RANGE_MIN PACKAGE_FIND_VERSION_RANGE_MAX PACKAGE_VERSION_COMPATIBLE
              PACKAGE_VERSION_EXACT PACKAGE_VERSION_UNSUITABLE)
    unset(${var})
  endforeach()
  foreach(part MAJOR MINOR PATCH TWEAK)
    unset(PACKAGE_FIND_VERSION_${part})
    unset(PACKAGE_FIND_VERSION_MIN_${part})
    unset(PACKAGE_FIND_VERSION_MAX_${part})
  endforeach()
  if(request MATCHES "^([^.]+(\\.[^.]+)*)\\.\\.\\.<(.+)$")
    set(PACKAGE_FIND_VERSION_RANGE "${request}")
    set(PACKAGE_FIND_VERSION_RANGE_MIN INCLUDE)
    set(PACKAGE_FIND_VERSION_RANGE_MAX EXCLUDE)
    set(PACKAGE_FIND_VERSION_MIN "${CMAKE_MATCH_1}")
    set(PACKAGE_FIND_VERSION_MAX "${CMAKE_MATCH_3}")
    set(PACKAGE_FIND_VERSION "${CMAKE_MATCH_1}")
    foreach(bound MIN MAX)
      string(REPLACE "." ";" numbers "${PACKAGE_FIND_VERSION_${bound}}")
      list(APPEND numbers 0 0 0)
      list(GET numbers 0 PACKAGE_FIND_VERSION_${bound}_MAJOR)
      list(GET numbers 1 PACKAGE_FIND_VERSION_${bound}_MINOR)
      list(GET numbers 2 PACKAGE_FIND_VERSION_${bound}_PATCH)
    endforeach()
  else()
    set(PACKAGE_FIND_VERSION "${request}")
  endif()
  string(REPLACE "." ";" numbers "${PACKAGE_FIND_VERSION}")
  list(LENGTH numbers PACKAGE_FIND_VERSION_COUNT)
  list(APPEND numbers 0 0 0)
  list(GET numbers 0 PACKAGE_FIND_VERSION_MAJOR)
  list(GET numbers 1 PACKAGE_FIND_VERSION_MINOR)
  list(GET numbers 2 PACKAGE_FIND_VERSION_PATCH)
  include(${VERSION_FILE})
  if(PACKAGE_VERSION_UNSUITABLE)
    set(PACKAGE_VERSION_COMPATIBLE FALSE)
  endif()
  if(NOT PACKAGE_VERSION STREQUAL VERSION)
    message(FATAL_ERROR "The version file gives ${PACKAGE_VERSION}, the project is ${VERSION}")
  endif()
  if((PACKAGE_VERSION_COMPATIBLE AND NOT expected) OR (NOT PACKAGE_VERSION_COMPATIBLE AND expected))
    string(APPEND failures "  a request for ${request}: compatible ${PACKAGE_VERSION_COMPATIBLE}, expected ${expected}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "Version ${VERSION} answers find_package wrongly:\n${failures}")
endif()
