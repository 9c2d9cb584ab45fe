# Fails when the committed table TABLE is not what the script SCRIPT writes today (run with
# cmake -DPYTHON=... -DSCRIPT=... -DTABLE=... -P generated_table_test.cmake).
execute_process(COMMAND ${PYTHON} ${SCRIPT} OUTPUT_VARIABLE made RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (${status})")
endif()
file(READ ${TABLE} committed)
if(NOT made STREQUAL committed)
  message(FATAL_ERROR "${TABLE} is not what ${SCRIPT} makes: run it again")
endif()
