# Turns a build's compile_commands.json (COMMANDS, of the tree BUILD) into clang syntax checks, one shell
# command a line, written to OUT: each source compiled as that build compiles it, by clang and without
# an output. With OTHER_COMMANDS (of the tree OTHER_BUILD), a source that tree compiles too is left out;
# a file generated in a tree counts as the same file in the other. Used by tools/clangcheck.sh.
cmake_minimum_required(VERSION 3.25)
if(NOT COMMANDS OR NOT OUT OR NOT BUILD)
  message(FATAL_ERROR "usage: cmake -DCOMMANDS=compile_commands.json -DBUILD=DIR -DOUT=FILE "
                      "[-DOTHER_COMMANDS=compile_commands.json -DOTHER_BUILD=DIR] -P clangcheck_commands.cmake")
endif()

# The files the commands of `path` compile, those generated in `tree` named from the tree, in `var`.
function(compiled_files path tree var)
  file(READ "${path}" json)
  string(JSON count LENGTH "${json}")
  set(files "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON source GET "${json}" ${i} file)
      string(REPLACE "${tree}/" "<tree>/" source "${source}")
      list(APPEND files "${source}")
    endforeach()
  endif()
  set(${var} "${files}" PARENT_SCOPE)
endfunction()

set(others "")
if(OTHER_COMMANDS)
  compiled_files("${OTHER_COMMANDS}" "${OTHER_BUILD}" others)
endif()

file(READ "${COMMANDS}" json)
string(JSON count LENGTH "${json}")
set(lines "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON source GET "${json}" ${i} file)
    string(REPLACE "${BUILD}/" "<tree>/" source "${source}")
    if("${source}" IN_LIST others)
      continue()
    endif()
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
