# Fails when a committed generated file is not what its generator writes now: the generator run
# (its standard output, formatted as .clang-format says when FORMAT is given, as the file was
# committed) and compared byte for byte with the file. Run as a test:
# cmake "-DGENERATOR=<command;args>" -DFILE=<committed file> [-DFORMAT=<clang-format>]
#       -DWORK=<scratch folder> -P check_generated_file.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(name "${FILE}" NAME)
list(JOIN GENERATOR " " command)
file(MAKE_DIRECTORY "${WORK}")
set(output "${WORK}/${name}")
execute_process(COMMAND ${GENERATOR} OUTPUT_FILE "${output}.raw" ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${command} failed (${status}):\n${errors}")
endif()
if(FORMAT)
  execute_process(COMMAND "${FORMAT}" "--assume-filename=${FILE}" INPUT_FILE "${output}.raw"
                  OUTPUT_FILE "${output}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${FORMAT} failed on the output of ${command}")
  endif()
else()
  file(RENAME "${output}.raw" "${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${FILE}" "${output}"
                RESULT_VARIABLE different)
if(different)
  find_program(DIFF diff)
  if(DIFF)
    execute_process(COMMAND "${DIFF}" -u "${FILE}" "${output}" OUTPUT_VARIABLE changes)
    string(SUBSTRING "${changes}" 0 4000 changes)
  endif()
  message(FATAL_ERROR "${FILE} is not what ${command} writes (its output: ${output}):\n"
                      "${changes}")
endif()
message(STATUS "${FILE} is what its generator writes")
