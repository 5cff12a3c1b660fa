# cmake -DREADME=<README.md> -DSNIPPET=<examples/readme/snippet.cpp> -P readme_snippet.cmake
# Fails unless the first C++ block under "## Using the component" in the README is the snippet's
# source, line for line (the snippet is what the tests compile).
file(READ ${README} readme)
string(FIND "${readme}" "## Using the component" section)
if(section EQUAL -1)
  message(FATAL_ERROR "${README} has no section \"Using the component\"")
endif()
string(SUBSTRING "${readme}" ${section} -1 readme)
string(FIND "${readme}" "```cpp\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "The section \"Using the component\" of ${README} has no C++ block")
endif()
math(EXPR start "${start} + 7")
string(SUBSTRING "${readme}" ${start} -1 readme)
string(FIND "${readme}" "```" end)
string(SUBSTRING "${readme}" 0 ${end} quoted)
file(READ ${SNIPPET} snippet)
if(NOT quoted STREQUAL snippet)
  message(FATAL_ERROR "The README's example differs from ${SNIPPET}; quote the file as it stands.\n"
                      "--- README:\n${quoted}--- ${SNIPPET}:\n${snippet}")
endif()
