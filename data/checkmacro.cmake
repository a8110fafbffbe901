# Writes the macro of PROJECT with the widget packages of DEFS (lwdump --macro) and checks that it was
# written without a message, that it holds the code of the packages (the texts POINT_CODE and
# MEASURE_CODE) and that it parses (macrorun --tree).
# Arguments: LWDUMP, MACRORUN, PROJECT, DEFS, OUT, POINT_CODE, MEASURE_CODE.
file(REMOVE ${OUT})
execute_process(COMMAND ${LWDUMP} --macro ${PROJECT} ${OUT} --defs ${DEFS} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "lwdump --macro: exit code ${rc}; stderr: ${err}")
endif()
file(READ ${OUT} macro)
foreach(code "${POINT_CODE}" "${MEASURE_CODE}")
  string(FIND "${macro}" "${code}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the macro ${OUT} does not hold: ${code}")
  endif()
endforeach()
execute_process(COMMAND ${MACRORUN} --tree ${OUT} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the macro ${OUT} does not parse: ${err}")
endif()
