# The check, shared by the scripts that run a tool under a limit, that its standard error ends with a
# text (what comes before it is the system's or the sanitizers' and varies).

# Fails the script unless `err` ends with `ending`.
function(expect_error_end err ending)
  string(LENGTH "${ending}" endLength)
  string(LENGTH "${err}" errLength)
  if(errLength LESS endLength)
    message(FATAL_ERROR "standard error '${err}' does not end with '${ending}'")
  endif()
  math(EXPR start "${errLength} - ${endLength}")
  string(SUBSTRING "${err}" ${start} ${endLength} tail)
  if(NOT tail STREQUAL ending)
    message(FATAL_ERROR "standard error '${err}' does not end with '${ending}'")
  endif()
endfunction()
