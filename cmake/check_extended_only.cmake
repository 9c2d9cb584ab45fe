# Fails when a source of a computing floor (its tests aside) computes on long double or with the
# C library's functions on it, outside the files that hold them for the two arithmetics:
# everything else goes through `Extended` and its helpers (arithmetic/extended.h), so that every
# floor builds the same on the software arithmetic. Run as a test:
# cmake -DSOURCE=<source folder> "-DFLOORS=arithmetic;text;calc;datum" -P check_extended_only.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/elementary_functions.cmake)
# The x87 helpers themselves, the software arithmetic, and the numeric environment's set-up.
set(allowed arithmetic/x87_extended.h arithmetic/soft_extended.h arithmetic/soft_extended.cpp
    arithmetic/extended.cpp)
# The elementary functions, and the exact ones that the x87 helpers wrap.
set(functions ${kmscale_elementary_functions}
    sqrt trunc nearbyint rint fabs frexp ldexp scalbn round fmod fmax fmin remainder)
list(JOIN functions "|" alternatives)
set(pattern "long double|[0-9.]L[^A-Za-z0-9_]|(^|[^A-Za-z0-9_])(${alternatives})[fl]?[ ]*\\(|std::(isnan|isinf|isfinite|signbit|nextafter)")

set(sources "")
foreach(floor IN LISTS FLOORS)
  file(GLOB floor_sources RELATIVE "${SOURCE}" "${SOURCE}/${floor}/*.h" "${SOURCE}/${floor}/*.cpp")
  list(APPEND sources ${floor_sources})
endforeach()
set(offending "")
foreach(source IN LISTS sources)
  set(name "${source}")
  if(name IN_LIST allowed)
    continue()
  endif()
  # One list item per line; a semicolon of the code would split a line.
  file(READ "${SOURCE}/${source}" content)
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "[" "(" content "${content}")
  string(REPLACE "]" ")" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # Comments say what they like.
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(code MATCHES "${pattern}")
      list(APPEND offending "${name}:${number}: ${line}")
    endif()
  endforeach()
endforeach()
if(offending)
  list(JOIN offending "\n  " text)
  message(FATAL_ERROR "Computing on long double outside arithmetic/x87_extended.h:\n  ${text}")
endif()
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources found in ${SOURCE} for ${FLOORS}")
endif()
message(STATUS "${count} sources of ${FLOORS} compute on Extended only")
