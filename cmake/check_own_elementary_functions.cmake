# Fails when the library of a computing floor calls an elementary function of the C library
# (cmake/elementary_functions.cmake). Square root and truncation stay (IEEE square root and
# truncation are exact, the same bits everywhere). Reads the library's undefined symbols with the
# tool chain's nm. Run as a test, once for each library:
# cmake -DNM=<nm> -DLIBRARY=<libkmscale_calc.a> -P check_own_elementary_functions.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/elementary_functions.cmake)
set(functions ${kmscale_elementary_functions})

execute_process(COMMAND "${NM}" -u "${LIBRARY}" OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(offending "")
set(undefined 0)
foreach(line IN LISTS lines)
  # "U name", "U name@VERSION" or, where C names carry a leading underscore, "U _name".
  if(line MATCHES "^[ \t]*U[ \t]+_?([A-Za-z0-9_]+)")
    math(EXPR undefined "${undefined} + 1")
    set(symbol "${CMAKE_MATCH_1}")
    foreach(function IN LISTS functions)
      if(symbol STREQUAL function OR symbol STREQUAL "${function}f" OR symbol STREQUAL "${function}l"
         OR symbol STREQUAL "__${function}_finite" OR symbol STREQUAL "__${function}l_finite")
        list(APPEND offending "${symbol}")
      endif()
    endforeach()
  endif()
endforeach()

if(undefined EQUAL 0)
  message(FATAL_ERROR "no undefined symbols read from ${LIBRARY}: is it a library of a computing floor?")
endif()
if(offending)
  list(REMOVE_DUPLICATES offending)
  list(JOIN offending " " text)
  message(FATAL_ERROR "${LIBRARY} calls elementary functions of the C library: ${text}")
endif()
message(STATUS "${undefined} undefined symbols in ${LIBRARY}, no C library elementary function")
