# Fails when a source of the portable core (calc/, its tests aside) computes on long double or
# with the C library's functions on it, outside the one header that holds them for the x87
# arithmetic: everything else goes through `Extended` and its helpers (calc/extended.h), so that
# the core builds the same on the software arithmetic. Run as a test:
# cmake -DCORE=<calc folder> -P check_extended_only.cmake
cmake_minimum_required(VERSION 3.25)
# The x87 helpers themselves, the software arithmetic, and the logarithm taken from the x87 unit.
set(allowed x87_extended.h soft_extended.h soft_extended.cpp extended.cpp)
set(pattern "long double|[0-9.]L[^A-Za-z0-9_]|[^A-Za-z0-9_](sqrt|trunc|nearbyint|fabs|frexp|ldexp|log|sin|cos|exp|pow|atan|round|fmod|fmax|fmin)l?[ ]*\\(|std::(isnan|isinf|isfinite|signbit|nextafter)")

file(GLOB sources "${CORE}/*.h" "${CORE}/*.cpp")
set(offending "")
foreach(source IN LISTS sources)
  get_filename_component(name "${source}" NAME)
  if(name IN_LIST allowed)
    continue()
  endif()
  # One list item per line; a semicolon of the code would split a line.
  file(READ "${source}" content)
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
  message(FATAL_ERROR "The core computes on long double outside calc/x87_extended.h:\n  ${text}")
endif()
message(STATUS "The core computes on Extended only")
