# Feeds INPUT to macrorun --tree through a pipe on its standard input, named as /dev/stdin, and
# compares the parsed program with OUT_FILE. Arguments: PROGRAM, INPUT, OUT_FILE.
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${INPUT}
                COMMAND ${PROGRAM} --tree /dev/stdin
                RESULTS_VARIABLE results OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT results STREQUAL "0;0")
  message(FATAL_ERROR "exit codes ${results}, expected 0;0; stderr: ${err}")
endif()
file(READ ${OUT_FILE} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "standard output differs from ${OUT_FILE}:\n${out}")
endif()
