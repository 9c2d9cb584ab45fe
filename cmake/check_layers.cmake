# Fails when a source includes, by a quoted name, a header of a layer it is not allowed to see:
# each layer sees only itself and the layers below it (the targets it links), its tests and
# benchmarks the fixtures too, and each backend only the shared parts of its layer; a name without
# a folder is a file beside the source. A name with
# "..", "." or an absolute path is refused everywhere: through a layer's include root,
# "calc/../platform/x.h" would reach a layer above. Run as a test:
# cmake -DSOURCE=<source folder> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)

# A folder, the folders its includes may name, and those of them it may not; the longest folder
# that holds a source decides for it.
set(rules
  "arithmetic|arithmetic"
  "arithmetic/tests|arithmetic"
  "text|arithmetic text"
  "text/tests|arithmetic text"
  "calc|arithmetic text calc"
  "calc/tests|arithmetic text calc fixtures"
  "datum|arithmetic text calc datum"
  "datum/tests|arithmetic text calc datum fixtures"
  "platform|arithmetic text platform"
  "platform/posix|arithmetic text platform|platform/windows"
  "platform/windows|arithmetic text platform|platform/posix"
  "platform/tests|arithmetic text calc platform fixtures"
  "cli|arithmetic text calc datum platform cli packaging"
  "cli/tests|arithmetic text calc datum platform cli packaging fixtures"
  "ui|arithmetic text calc datum platform ui packaging"
  "ui/toolkit|arithmetic text calc platform packaging ui/toolkit"
  "ui/toolkit/qt|arithmetic text calc platform packaging ui/toolkit|ui/toolkit/win32"
  "ui/toolkit/win32|arithmetic text calc platform packaging ui/toolkit|ui/toolkit/qt"
  "ui/tests|arithmetic text calc datum platform ui packaging fixtures"
  "ui/bench|arithmetic text calc datum platform ui packaging fixtures"
  "fixtures|arithmetic text calc fixtures"
  "bench|arithmetic text calc datum platform fixtures bench"
  "fuzz|arithmetic text calc datum platform cli fixtures fuzz"
  "packaging|packaging")

# Whether `name` lies in one of the folders of the list `folders`.
function(in_folders name folders result)
  set(${result} FALSE PARENT_SCOPE)
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${name}" 0 ${length} start)
    if(start STREQUAL "${folder}/")
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

set(offending "")
set(count 0)
foreach(top arithmetic text calc datum platform cli ui fixtures bench fuzz packaging)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE}"
       "${SOURCE}/${top}/*.h" "${SOURCE}/${top}/*.cpp" "${SOURCE}/${top}/*.c"
       "${SOURCE}/${top}/*.inc")
  foreach(source IN LISTS sources)
    math(EXPR count "${count} + 1")
    set(best "")
    set(allowed "")
    set(denied "")
    foreach(rule IN LISTS rules)
      string(REPLACE "|" ";" parts "${rule}")
      list(GET parts 0 folder)
      in_folders("${source}" "${folder}" inside)
      string(LENGTH "${folder}" length)
      string(LENGTH "${best}" bestLength)
      if(inside AND length GREATER bestLength)
        set(best "${folder}")
        list(GET parts 1 allowed)
        string(REPLACE " " ";" allowed "${allowed}")
        set(denied "")
        list(LENGTH parts partCount)
        if(partCount GREATER 2)
          list(GET parts 2 denied)
          string(REPLACE " " ";" denied "${denied}")
        endif()
      endif()
    endforeach()
    file(STRINGS "${SOURCE}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "\"([^\"]+)\"")
        continue()
      endif()
      set(header "${CMAKE_MATCH_1}")
      # A name without a folder is a file beside the source (or generated for it there).
      if(NOT header MATCHES "/")
        continue()
      endif()
      in_folders("${header}" "${allowed}" seen)
      in_folders("${header}" "${denied}" hidden)
      if(header MATCHES "(^|/)\\.\\.?(/|$)" OR header MATCHES "^/" OR NOT seen OR hidden)
        list(APPEND offending "${source}: \"${header}\"")
      endif()
    endforeach()
  endforeach()
endforeach()

if(count EQUAL 0)
  message(FATAL_ERROR "no sources found in ${SOURCE}")
endif()
if(offending)
  list(JOIN offending "\n  " text)
  message(FATAL_ERROR "Includes of a layer that the source may not see:\n  ${text}")
endif()
message(STATUS "${count} sources include only the layers they may see")
