# Runs macrorun with its address space limited (ulimit -v, in KB) and compares its exit code, checks
# that its standard error ends with a text and that its standard output is empty. Arguments: PROGRAM,
# ARGS (a list), LIMIT_KB, RC, ERR_END.
list(JOIN ARGS " " args)
execute_process(COMMAND sh -c "ulimit -v ${LIMIT_KB} && exec \"${PROGRAM}\" ${args}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL RC)
  message(FATAL_ERROR "exit code ${rc}, expected ${RC}; stderr: ${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "unexpected standard output:\n${out}")
endif()
string(LENGTH "${ERR_END}" endLength)
string(LENGTH "${err}" errLength)
if(errLength LESS endLength)
  message(FATAL_ERROR "standard error '${err}' does not end with '${ERR_END}'")
endif()
math(EXPR start "${errLength} - ${endLength}")
string(SUBSTRING "${err}" ${start} ${endLength} tail)
if(NOT tail STREQUAL ERR_END)
  message(FATAL_ERROR "standard error '${err}' does not end with '${ERR_END}'")
endif()
