# The public headers and the CMake package of the component library.
#
# Users include the headers as <QorInputTaskDialog/TaskDialog.h>: one folder named after the
# package, holding the headers a program needs and the headers those include, and nothing else
# (the library's internal folders never reach a user's include path). Inside that folder the
# headers keep their paths from the project's top ("taskdialog/qortaskdialog.h"), which is how
# they include each other; the folder itself is on the users' include path for that.

# The headers a program includes, under the names they are included by: each is a forwarding
# header, made here, to the library's header it names.
set(TD_PUBLIC_ENTRY_HEADERS
  TaskDialog.h=taskdialog/taskdialog.h
  QorTranslation.h=taskdialog/qortranslation.h)

# The public interface, by name: the entry headers' targets and the headers they include. The
# dialog form, the command-link button, the canvas, colours, bitmaps, pictures and every other
# part are the library's own and are not installed.
set(TD_PUBLIC_HEADERS
  taskdialog/taskdialog.h
  taskdialog/qortaskdialog.h
  taskdialog/qortranslation.h
  taskdialog/qt/exceptions.h
  taskdialog/qt/tdset.h)

# td_public_header_closure(<out-var>): the entry headers' targets and every library header they
# include, directly or not (paths from the project's top). The export header is generated; any
# other quoted include must be a header of the library.
function(td_public_header_closure out)
  set(pending "")
  foreach(entry ${TD_PUBLIC_ENTRY_HEADERS})
    string(REGEX REPLACE "^[^=]*=" "" path "${entry}")
    list(APPEND pending ${path})
  endforeach()
  set(done "")
  while(pending)
    list(POP_FRONT pending path)
    if(path IN_LIST done OR path STREQUAL "qorinputtaskdialog_export.h")
      continue()
    endif()
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
      message(FATAL_ERROR "Public header ${path} is not among the library's headers")
    endif()
    list(APPEND done ${path})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      list(APPEND pending ${included})
    endforeach()
  endwhile()
  set(${out} ${done} PARENT_SCOPE)
endfunction()

# A public header that starts to include an internal one fails the configuration: the list above
# is the interface, and nothing more may reach a program.
td_public_header_closure(td_included_headers)
foreach(header ${td_included_headers})
  if(NOT header IN_LIST TD_PUBLIC_HEADERS)
    message(FATAL_ERROR "A public header includes ${header}, which is not part of the public interface "
                        "(TD_PUBLIC_HEADERS in cmake/package.cmake)")
  endif()
endforeach()

# The build tree's include folder, for programs that add the project as a subdirectory, laid out
# as the installed one. The copies are remade whenever a header changes (configure_file makes the
# header a configure dependency).
set(TD_PUBLIC_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include/QorInputTaskDialog)
foreach(header ${TD_PUBLIC_HEADERS})
  configure_file(${PROJECT_SOURCE_DIR}/${header} ${TD_PUBLIC_INCLUDE_DIR}/${header} COPYONLY)
endforeach()
set(TD_FORWARDING_HEADERS "")
foreach(entry ${TD_PUBLIC_ENTRY_HEADERS})
  string(REGEX REPLACE "=.*$" "" name "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" path "${entry}")
  file(CONFIGURE OUTPUT ${TD_PUBLIC_INCLUDE_DIR}/${name}
       CONTENT "#pragma once\n#include \"${path}\"\n")
  list(APPEND TD_FORWARDING_HEADERS ${TD_PUBLIC_INCLUDE_DIR}/${name})
endforeach()

if(NOT TD_INSTALL)
  return()
endif()

include(CMakePackageConfigHelpers)
set(TD_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QorInputTaskDialog)

# A shared and a static build may be installed into one prefix: each installs its own targets file
# (QorInputTaskDialogSharedTargets.cmake, …StaticTargets.cmake) and pkg-config file, the package
# configuration picks one (cmake/QorInputTaskDialogConfig.cmake.in). The headers are the same.
if(BUILD_SHARED_LIBS)
  set(TD_LIBRARY_KIND Shared)
  set(TD_PKGCONFIG_NAME QorInputTaskDialog)
else()
  set(TD_LIBRARY_KIND Static)
  set(TD_PKGCONFIG_NAME QorInputTaskDialogStatic)
  # On Windows the shared library's import library would have the static library's name.
  if(WIN32)
    set_target_properties(QorInputTaskDialog PROPERTIES OUTPUT_NAME QorInputTaskDialogStatic)
  endif()
endif()

install(TARGETS QorInputTaskDialog EXPORT QorInputTaskDialog${TD_LIBRARY_KIND}Targets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(header ${TD_PUBLIC_HEADERS})
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QorInputTaskDialog/${folder})
endforeach()
install(FILES ${TD_FORWARDING_HEADERS} ${TD_PUBLIC_INCLUDE_DIR}/qorinputtaskdialog_export.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QorInputTaskDialog)
install(EXPORT QorInputTaskDialog${TD_LIBRARY_KIND}Targets
  NAMESPACE QorInputTaskDialog::
  DESTINATION ${TD_CMAKE_INSTALL_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QorInputTaskDialogConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QorInputTaskDialogConfig.cmake
  INSTALL_DESTINATION ${TD_CMAKE_INSTALL_DIR})
# Until 1.0 a minor release keeps the interface of the earlier ones: a request for 0.y accepts
# every 0.z with z >= y, and no 1.x.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QorInputTaskDialogConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QorInputTaskDialogConfig.cmake
              ${PROJECT_BINARY_DIR}/QorInputTaskDialogConfigVersion.cmake
  DESTINATION ${TD_CMAKE_INSTALL_DIR})

# The pkg-config file, beside the CMake package; its paths are relative to where it is installed,
# so that a prefix given to cmake --install holds as well.
set(TD_PKGCONFIG_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH TD_PKGCONFIG_PREFIX /root/${TD_PKGCONFIG_INSTALL_DIR} /root)
string(REGEX REPLACE "/$" "" TD_PKGCONFIG_PREFIX "\${pcfiledir}/${TD_PKGCONFIG_PREFIX}")
if(BUILD_SHARED_LIBS)
  set(TD_PKGCONFIG_LIBS "-L\${libdir} -l$<TARGET_FILE_BASE_NAME:QorInputTaskDialog>")
  set(TD_PKGCONFIG_CFLAGS "")
else()
  # The archive by its path: beside a shared library of the same name the linker would take that.
  set(TD_PKGCONFIG_LIBS "\${libdir}/$<TARGET_FILE_NAME:QorInputTaskDialog>")
  set(TD_PKGCONFIG_CFLAGS " -DQORINPUTTASKDIALOG_STATIC_DEFINE")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/QorInputTaskDialog.pc.in ${PROJECT_BINARY_DIR}/${TD_PKGCONFIG_NAME}.pc.in @ONLY)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/${TD_PKGCONFIG_NAME}.pc INPUT ${PROJECT_BINARY_DIR}/${TD_PKGCONFIG_NAME}.pc.in)
install(FILES ${PROJECT_BINARY_DIR}/${TD_PKGCONFIG_NAME}.pc DESTINATION ${TD_PKGCONFIG_INSTALL_DIR})
