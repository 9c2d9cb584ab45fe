# Fails when the portable core's library calls an elementary function of the C library (logarithms,
# exponentials, powers, trigonometric and hyperbolic functions and their inverses) in any precision:
# their last bits differ between C libraries and processors, and the core has functions of its own
# for the ones it needs. Square root and truncation stay (IEEE square root and truncation are exact,
# the same bits everywhere). Reads the library's undefined symbols with the tool chain's nm.
# Run as a test: cmake -DNM=<nm> -DLIBRARY=<libkmscale_calc.a> -P check_own_elementary_functions.cmake
cmake_minimum_required(VERSION 3.25)
set(functions
  log log2 log10 log1p logb exp exp2 expm1 exp10 pow sin cos tan sincos asin acos atan atan2 sinh cosh
  tanh asinh acosh atanh cbrt hypot lgamma tgamma erf erfc)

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
  message(FATAL_ERROR "no undefined symbols read from ${LIBRARY}: is it the calc library?")
endif()
if(offending)
  list(REMOVE_DUPLICATES offending)
  list(JOIN offending " " text)
  message(FATAL_ERROR "The portable core calls elementary functions of the C library: ${text}")
endif()
message(STATUS "${undefined} undefined symbols in the portable core, no C library elementary function")
