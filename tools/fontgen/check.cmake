# Runs the font generator and fails unless its output equals the committed font byte for byte.
execute_process(COMMAND ${GENERATOR} ${HERSHEY_DIR}/rowmans.jhf ${HERSHEY_DIR}/greeks.jhf ${OUTPUT}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the font generator failed (${result})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${OUTPUT} differs from the committed ${EXPECTED}")
endif()
