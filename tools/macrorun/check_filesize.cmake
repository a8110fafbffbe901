# Runs a tool with its standard output sent to a file under a file size limit (ulimit -f, in blocks of
# the shell) and the signal of a file too large at the system's default, and compares its exit code and
# its standard error (ERR the whole of it, or ERR_END its end). Arguments: PROGRAM, ARGS (a list), OUT
# (the file), LIMIT_BLOCKS, RC, ERR or ERR_END.
include(${CMAKE_CURRENT_LIST_DIR}/expect_error_end.cmake)

list(JOIN ARGS " " args)
file(REMOVE ${OUT})
execute_process(COMMAND sh -c "trap - XFSZ; ulimit -f ${LIMIT_BLOCKS} && exec \"${PROGRAM}\" ${args} > \"${OUT}\""
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc STREQUAL RC)
  message(FATAL_ERROR "exit code ${rc}, expected ${RC}; stderr: ${err}")
endif()
if(DEFINED ERR_END)
  expect_error_end("${err}" "${ERR_END}")
elseif(NOT err STREQUAL ERR)
  message(FATAL_ERROR "standard error '${err}', expected '${ERR}'")
endif()
