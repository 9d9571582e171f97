# Checks that the plug-in library defines exactly one dynamic symbol of its
# own, PluginMain. Undefined references (the C++ runtime, the sanitizer
# runtime of a sanitized build) do not count: only what the library defines.
#   cmake -DPLUGIN=<path to Quillmorph3.so> [-DNM=<nm>] -P CheckExports.cmake
if(NOT PLUGIN)
  message(FATAL_ERROR "PLUGIN is not set")
endif()
if(NOT NM)
  set(NM nm)
endif()

execute_process(
  COMMAND ${NM} -D --defined-only ${PLUGIN}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${PLUGIN}: ${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(defined "")
foreach(line IN LISTS lines)
  # "<address> <type> <name>"
  if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] ([^ ]+)$")
    list(APPEND defined "${CMAKE_MATCH_1}")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "unexpected line from ${NM}: '${line}'")
  endif()
endforeach()

if(NOT defined STREQUAL "PluginMain")
  message(FATAL_ERROR "${PLUGIN} must define PluginMain and nothing else; it defines: ${defined}")
endif()
