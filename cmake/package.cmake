# The public headers and the CMake package of the component library.
#
# Users include the headers as <QorInputTaskDialog/TaskDialog.h>: one folder named after the
# package, holding the headers a program needs and the headers those include, and nothing else
# (the library's internal folders never reach a user's include path). The headers include each
# other by bare name, which resolves within that one folder.

# The headers a program includes: the component, its command-link button, the pictures, the
# component's translations.
set(TD_PUBLIC_ENTRY_HEADERS TaskDialog.h TaskDialogButton.h htmlpicture.h picturecache.h QorTranslation.h)
# Where the library's headers are found by bare name.
set(TD_HEADER_DIRS
  ${PROJECT_SOURCE_DIR}/taskdialog ${PROJECT_SOURCE_DIR}/taskdialog/qt ${PROJECT_SOURCE_DIR}/taskdialog/platform
  ${PROJECT_SOURCE_DIR}/taskdialog/markup ${PROJECT_SOURCE_DIR}/picturecontainer)

# td_find_header(<out-var> <name>): the path of the library's header <name>, empty when none.
function(td_find_header out name)
  foreach(dir ${TD_HEADER_DIRS})
    if(EXISTS ${dir}/${name})
      set(${out} ${dir}/${name} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# td_public_header_closure(<out-var>): the entry headers and every library header they include,
# directly or not (paths). The export header is generated; any other quoted include must be found.
function(td_public_header_closure out)
  set(pending ${TD_PUBLIC_ENTRY_HEADERS})
  set(done "")
  set(paths "")
  while(pending)
    list(POP_FRONT pending name)
    if(name IN_LIST done OR name STREQUAL "qorinputtaskdialog_export.h")
      continue()
    endif()
    list(APPEND done ${name})
    td_find_header(path ${name})
    if(NOT path)
      message(FATAL_ERROR "Public header ${name} is not among the library's headers")
    endif()
    list(APPEND paths ${path})
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      list(APPEND pending ${included})
    endforeach()
  endwhile()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

td_public_header_closure(TD_PUBLIC_HEADERS)
# The build tree's include folder, for programs that add the project as a subdirectory. The copies
# are remade whenever a header changes (configure_file makes the header a configure dependency).
foreach(header ${TD_PUBLIC_HEADERS})
  get_filename_component(name ${header} NAME)
  configure_file(${header} ${PROJECT_BINARY_DIR}/include/QorInputTaskDialog/${name} COPYONLY)
endforeach()

if(NOT TD_INSTALL)
  return()
endif()

include(CMakePackageConfigHelpers)
set(TD_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QorInputTaskDialog)

install(TARGETS QorInputTaskDialog EXPORT QorInputTaskDialogTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${TD_PUBLIC_HEADERS} ${PROJECT_BINARY_DIR}/include/QorInputTaskDialog/qorinputtaskdialog_export.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QorInputTaskDialog)
install(EXPORT QorInputTaskDialogTargets
  NAMESPACE QorInputTaskDialog::
  DESTINATION ${TD_CMAKE_INSTALL_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QorInputTaskDialogConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QorInputTaskDialogConfig.cmake
  INSTALL_DESTINATION ${TD_CMAKE_INSTALL_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QorInputTaskDialogConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QorInputTaskDialogConfig.cmake
              ${PROJECT_BINARY_DIR}/QorInputTaskDialogConfigVersion.cmake
  DESTINATION ${TD_CMAKE_INSTALL_DIR})
