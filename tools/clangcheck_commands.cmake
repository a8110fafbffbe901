# Turns a build's compile_commands.json (COMMANDS) into clang syntax checks, one shell command a line,
# written to OUT: each source compiled as that build compiles it, by clang and without an output.
# Used by tools/clangcheck.sh.
if(NOT COMMANDS OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DCOMMANDS=compile_commands.json -DOUT=FILE -P clangcheck_commands.cmake")
endif()
file(READ "${COMMANDS}" json)
string(JSON count LENGTH "${json}")
set(lines "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON command GET "${json}" ${i} command)
    string(JSON directory GET "${json}" ${i} directory)
    # The build's compiler becomes clang (clang++ for C++); the object it would write is left out.
    string(REGEX REPLACE "^[^ ]*(c\\+\\+|g\\+\\+)( |$)" "clang++\\2" command "${command}")
    string(REGEX REPLACE "^[^ ]*(cc|gcc)( |$)" "clang\\2" command "${command}")
    string(REGEX REPLACE " -o [^ ]+" "" command "${command}")
    string(APPEND lines "cd '${directory}' && ${command} -fsyntax-only\n")
  endforeach()
endif()
file(WRITE "${OUT}" "${lines}")
