# Fails when a source of a computing floor (the number system, the texts, the chart and the exact
# ellipsoids, their tests aside) includes anything but the C++ standard library and the computing
# floors' own headers: no operating-system header, no Qt, no third-party library. Run as a test:
# cmake -DSOURCE=<source folder> "-DFLOORS=arithmetic;text;calc;datum" -P check_portable_core.cmake
cmake_minimum_required(VERSION 3.25)
set(standard_headers
  algorithm any array atomic bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes
  climits clocale cmath compare complex concepts cstddef cstdint cstdio cstdlib cstring ctime
  cwchar deque exception format functional initializer_list iomanip ios iosfwd iostream istream
  iterator limits list locale map memory new numbers numeric optional ostream queue random ranges
  ratio set source_location span sstream stack stdexcept string string_view system_error tuple
  type_traits typeinfo unordered_map unordered_set utility valarray variant vector version)

set(sources "")
set(floor_pattern "")
foreach(floor IN LISTS FLOORS)
  file(GLOB floor_sources "${SOURCE}/${floor}/*.h" "${SOURCE}/${floor}/*.cpp")
  list(APPEND sources ${floor_sources})
  if(floor_pattern)
    string(APPEND floor_pattern "|")
  endif()
  string(APPEND floor_pattern "${floor}")
endforeach()
set(offending "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "<([^>]+)>")
      set(header "${CMAKE_MATCH_1}")
      if(NOT header IN_LIST standard_headers)
        list(APPEND offending "${source}: <${header}>")
      endif()
    elseif(line MATCHES "\"([^\"]+)\"")
      # Kept before the next MATCHES, which sets CMAKE_MATCH_1 anew. A ".." would leave a floor
      # through its include root.
      set(header "${CMAKE_MATCH_1}")
      if(NOT header MATCHES "^(${floor_pattern})/" OR header MATCHES "(^|/)\\.\\.(/|$)")
        list(APPEND offending "${source}: \"${header}\"")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources found in ${SOURCE} for ${FLOORS}")
endif()
if(offending)
  list(JOIN offending "\n  " text)
  message(FATAL_ERROR "The portable core includes what is not the C++ standard library:\n  ${text}")
endif()
message(STATUS "${count} sources of ${FLOORS} include only the standard library and those floors")
