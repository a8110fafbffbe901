# Runs macrorun with its address space limited (ulimit -v, in KB) and compares its exit code, checks
# that its standard error ends with a text and that its standard output is empty. Arguments: PROGRAM,
# ARGS (a list), LIMIT_KB, RC, ERR_END, and ERR_MAX (optional: the most bytes standard error may hold);
# with NESTED_FILE and DEPTH, a valid macro whose expression nests DEPTH parentheses deep is first
# written to NESTED_FILE, with LITERAL_FILE and LENGTH one that assigns a text literal of LENGTH
# letters, with NAME_FILE and LENGTH one that assigns to a variable named by LENGTH letters that is not
# declared (files too large to keep).
include(${CMAKE_CURRENT_LIST_DIR}/expect_error_end.cmake)

if(DEFINED NESTED_FILE)
  string(REPEAT "(" ${DEPTH} open)
  string(REPEAT ")" ${DEPTH} close)
  file(WRITE ${NESTED_FILE} "main() { x = ${open}1${close}; }\n")
endif()
if(DEFINED LITERAL_FILE)
  string(REPEAT "a" ${LENGTH} letters)
  file(WRITE ${LITERAL_FILE} "main() { string s;\n  s = \"${letters}\";\n}\n")
endif()
if(DEFINED NAME_FILE)
  string(REPEAT "n" ${LENGTH} letters)
  file(WRITE ${NAME_FILE} "main() {\n  ${letters} = 1;\n}\n")
endif()

list(JOIN ARGS " " args)
execute_process(COMMAND sh -c "ulimit -v ${LIMIT_KB} && exec \"${PROGRAM}\" ${args}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL RC)
  message(FATAL_ERROR "exit code ${rc}, expected ${RC}; stderr: ${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "unexpected standard output:\n${out}")
endif()
expect_error_end("${err}" "${ERR_END}")
if(DEFINED ERR_MAX)
  string(LENGTH "${err}" errLength)
  if(errLength GREATER ERR_MAX)
    message(FATAL_ERROR "standard error holds ${errLength} bytes, more than ${ERR_MAX}")
  endif()
endif()
