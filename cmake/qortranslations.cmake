# Translations of a target: Qt's LinguistTools compile its .ts files into .qm files, which are
# embedded in the target as a Qt resource of their own.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

# qor_add_translations(<target> RESOURCE <name> TS_FILES <ts...> SOURCE_DIRS <dirs...>)
#   Embeds the compiled TS_FILES in <target> as resource <name>, at ":/<name>/<file>.qm"; the code
#   calls Q_INIT_RESOURCE(<name>) before loading them. The target update_translations_<target>
#   refreshes the TS files from the texts found in SOURCE_DIRS (without line numbers, so that the
#   files change only when texts do). Both lists are kept as target properties for the tests.
function(qor_add_translations target)
  cmake_parse_arguments(ARG "" "RESOURCE" "TS_FILES;SOURCE_DIRS" ${ARGN})
  foreach(list_name ARG_TS_FILES ARG_SOURCE_DIRS)
    set(absolute "")
    foreach(path IN LISTS ${list_name})
      cmake_path(ABSOLUTE_PATH path NORMALIZE)
      string(REGEX REPLACE "/$" "" path "${path}")
      list(APPEND absolute "${path}")
    endforeach()
    set(${list_name} "${absolute}")
  endforeach()

  qt_add_lrelease(${target} TS_FILES ${ARG_TS_FILES} QM_FILES_OUTPUT_VARIABLE qm_files NO_GLOBAL_TARGET)
  set(entries "")
  foreach(qm IN LISTS qm_files)
    get_filename_component(qm_name "${qm}" NAME)
    string(APPEND entries "    <file alias=\"${qm_name}\">${qm}</file>\n")
  endforeach()
  set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${ARG_RESOURCE}.qrc")
  file(CONFIGURE OUTPUT "${qrc}"
       CONTENT "<RCC>\n  <qresource prefix=\"/${ARG_RESOURCE}\">\n${entries}  </qresource>\n</RCC>\n")
  qt_add_resources(resource_sources "${qrc}")
  target_sources(${target} PRIVATE ${resource_sources})

  add_custom_target(update_translations_${target}
    COMMAND Qt6::lupdate -silent -locations none -no-obsolete ${ARG_SOURCE_DIRS} -ts ${ARG_TS_FILES}
    COMMENT "Updating the translations of ${target}"
    VERBATIM)
  set_target_properties(${target} PROPERTIES
    QOR_TRANSLATION_TS_FILES "${ARG_TS_FILES}"
    QOR_TRANSLATION_SOURCE_DIRS "${ARG_SOURCE_DIRS}")
endfunction()
