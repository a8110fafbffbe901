# Runs lwdump --macro on a project whose measurement Bust has the picture "bust", and checks that the
# tool writes only its output: the picture and note beside the macro, nothing in the working folder,
# and no file replaced that was there before.
# Arguments: PROGRAM, IN (the project), WORK (a folder of the test's own, made anew).
file(REMOVE_RECURSE ${WORK})
set(pictures "${WORK}/documents/Cutwright/Personal Files/MeasurePictures")
file(WRITE "${pictures}/bust.jpg" "the picture")
file(WRITE "${pictures}/bust.txt" "the note")
set(ENV{LOOMWISE_DOCUMENTS} ${WORK}/documents)

# Fails unless the file holds exactly the text.
function(expect_file path text)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is missing")
  endif()
  file(READ ${path} held)
  if(NOT held STREQUAL text)
    message(FATAL_ERROR "${path} holds \"${held}\", expected \"${text}\"")
  endif()
endfunction()

# Runs the tool in the folder `here` with the macro at `out`; sets err in the caller. The project's own
# declarations do not parse, which the tool says with exit 1 (the macro is written all the same).
function(run here out)
  execute_process(COMMAND ${PROGRAM} --macro ${IN} ${out} WORKING_DIRECTORY ${here} RESULT_VARIABLE rc
                  OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc STREQUAL "1" OR NOT err MATCHES "Syntax error in line")
    message(FATAL_ERROR "exit code ${rc}; stderr: ${err}")
  endif()
  if(NOT EXISTS ${out})
    message(FATAL_ERROR "${out} was not written")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

# Run in a folder holding a file named like the picture: it stays as it was, and nothing else is
# written there; the picture and the note go beside the macro.
file(WRITE ${WORK}/here/bust.jpg "the user's own file")
run(${WORK}/here ${WORK}/out/made.mac)
expect_file(${WORK}/here/bust.jpg "the user's own file")
file(GLOB written ${WORK}/here/*)
if(NOT written STREQUAL "${WORK}/here/bust.jpg")
  message(FATAL_ERROR "written in the working folder: ${written}")
endif()
expect_file(${WORK}/out/bust.jpg "the picture")
expect_file(${WORK}/out/bust.txt "the note")
if(err MATCHES "not replaced")
  message(FATAL_ERROR "a file said to be kept where none was: ${err}")
endif()

# The macro beside a different file of the picture's name: that file stays and is said; one that holds
# what the copy would be (the note here) is nothing to say.
file(WRITE ${WORK}/beside/bust.jpg "another picture")
file(WRITE ${WORK}/beside/bust.txt "the note")
run(${WORK}/beside ${WORK}/beside/made.mac)
expect_file(${WORK}/beside/bust.jpg "another picture")
expect_file(${WORK}/beside/bust.txt "the note")
string(FIND "${err}" "lwdump: ${WORK}/beside/bust.jpg is there already and was not replaced\n" at)
if(at EQUAL -1 OR err MATCHES "bust.txt")
  message(FATAL_ERROR "standard error: ${err}")
endif()
