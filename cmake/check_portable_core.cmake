# Fails when a source of the portable core (calc/, its tests aside) includes anything but the C++
# standard library and the core's own headers: no operating-system header, no Qt, no third-party
# library. Run as a test: cmake -DCORE=<calc folder> -P check_portable_core.cmake
cmake_minimum_required(VERSION 3.25)
set(standard_headers
  algorithm any array atomic bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes
  climits clocale cmath compare complex concepts cstddef cstdint cstdio cstdlib cstring ctime
  cwchar deque exception format functional initializer_list iomanip ios iosfwd iostream istream
  iterator limits list locale map memory new numbers numeric optional ostream queue random ranges
  ratio set source_location span sstream stack stdexcept string string_view system_error tuple
  type_traits typeinfo unordered_map unordered_set utility valarray variant vector version)

file(GLOB sources "${CORE}/*.h" "${CORE}/*.cpp")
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
      # Kept before the next MATCHES, which sets CMAKE_MATCH_1 anew. A ".." would leave calc/
      # through its include root.
      set(header "${CMAKE_MATCH_1}")
      if(NOT header MATCHES "^calc/" OR header MATCHES "(^|/)\\.\\.(/|$)")
        list(APPEND offending "${source}: \"${header}\"")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources found in ${CORE}")
endif()
if(offending)
  list(JOIN offending "\n  " text)
  message(FATAL_ERROR "The portable core includes what is not the C++ standard library:\n  ${text}")
endif()
message(STATUS "${count} sources of the portable core include only the standard library and calc/")
