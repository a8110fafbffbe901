# Runs a tool with its standard output sent to a file under a file size limit (ulimit -f, in blocks of
# the shell) and the signal of a file too large at the system's default, and compares its exit code and
# its standard error (ERR the whole of it, or ERR_END its end). Arguments: PROGRAM, ARGS (a list), OUT
# (the file), LIMIT_BLOCKS, RC, ERR or ERR_END.
list(JOIN ARGS " " args)
file(REMOVE ${OUT})
execute_process(COMMAND sh -c "trap - XFSZ; ulimit -f ${LIMIT_BLOCKS} && exec \"${PROGRAM}\" ${args} > \"${OUT}\""
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc STREQUAL RC)
  message(FATAL_ERROR "exit code ${rc}, expected ${RC}; stderr: ${err}")
endif()
if(DEFINED ERR_END)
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
elseif(NOT err STREQUAL ERR)
  message(FATAL_ERROR "standard error '${err}', expected '${ERR}'")
endif()
