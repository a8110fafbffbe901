# Runs lwdicons on IN and checks its exit code; on success OUT must equal IN byte for byte (the
# committed file already holds the icons its masks draw), on failure no OUT may be written and a
# message must be on standard error.
# Arguments: PROGRAM, MASKS, IN, OUT, RC.
file(REMOVE ${OUT})
execute_process(COMMAND ${PROGRAM} ${MASKS} ${IN} ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc STREQUAL RC)
  message(FATAL_ERROR "exit code ${rc}, expected ${RC}; stderr: ${err}")
endif()
if(NOT RC STREQUAL "0")
  if(err STREQUAL "" OR EXISTS ${OUT})
    message(FATAL_ERROR "a failure must leave a message and no ${OUT}")
  endif()
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${IN} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${IN} does not hold the icons of ${MASKS}: run lwdicons on it")
endif()
