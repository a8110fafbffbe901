# Helpers that give every subsystem, test folder, fuzz target and benchmark the same shape.

# Warnings and sanitizer flags for every target of ours.
add_library(lw_options INTERFACE)
target_compile_options(lw_options INTERFACE -Wall -Wextra)
if(LW_SANITIZE)
  target_compile_options(lw_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                              -fno-omit-frame-pointer)
  target_link_options(lw_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(LW_TSAN)
  target_compile_options(lw_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(lw_options INTERFACE -fsanitize=thread)
endif()
# jemalloc in place of the C library's allocator wherever no sanitizer brings its own. It keeps blocks of
# one size together, so the many small records, strings and parse trees of a large project lie on fewer
# cache lines: a redraw of a project eight times the large one takes about a quarter less time, the large
# project's an eighth less, macro writing a third less and opening a tenth less.
if(LW_JEMALLOC AND NOT LW_SANITIZE AND NOT LW_TSAN)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(JEMALLOC REQUIRED IMPORTED_TARGET jemalloc)
  target_link_libraries(lw_options INTERFACE PkgConfig::JEMALLOC)
  # The one file that asks jemalloc itself for freed pages back (src/foundation) is told it is there.
  set(LW_JEMALLOC_LINKED ON)
  # Its settings are read from the program itself, so every program compiles them in.
  target_sources(lw_options INTERFACE
                 $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${PROJECT_SOURCE_DIR}/src/foundation/allocatorsettings.c>)
endif()
if(LW_FUZZ)
  # Coverage feedback for the libraries too, not only for the fuzz entry points.
  target_compile_options(lw_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# lw_add_subsystem(<folder> DEPS <targets...>): static library lw_<folder> from every .cpp of the folder.
function(lw_add_subsystem folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXTRA_SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources AND NOT ARG_EXTRA_SOURCES)
    # A folder that holds only headers so far.
    add_library(lw_${folder} INTERFACE)
    target_include_directories(lw_${folder} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(lw_${folder} INTERFACE lw_options ${ARG_DEPS})
    return()
  endif()
  add_library(lw_${folder} STATIC ${sources} ${ARG_EXTRA_SOURCES})
  target_include_directories(lw_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(lw_${folder} PUBLIC lw_options ${ARG_DEPS})
endfunction()

# The headers LW_PCH precompiles (CMakeLists.txt tells why only where clang compiles).
set(LW_PCH_QT <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout>
              <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMdiArea> <QMdiSubWindow> <QMenu> <QPainter>
              <QPlainTextEdit> <QPushButton> <QSignalBlocker> <QTimer> <QVBoxLayout>)
set(LW_PCH_STD <algorithm> <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string>
               <vector>)
set(LW_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)

# lw_precompile(<target> <lists...>): with LW_PCH, the target's files are compiled with the headers of the
# named lists (QT, STD, GTEST above, and QTEST for <QTest>) precompiled.
function(lw_precompile target)
  if(NOT LW_PCH)
    return()
  endif()
  set(headers)
  foreach(list ${ARGN})
    if(list STREQUAL "QTEST")
      list(APPEND headers <QTest>)
    else()
      list(APPEND headers ${LW_PCH_${list}})
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
  # No time stamps in the precompiled header, so a fresh configure finds it in the compiler cache.
  target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  if(CCACHE_PROGRAM)
    # A precompiled header names the build folder's header it was made from and refuses to load without
    # it, so the cache keeps these targets' results per build folder (absolute paths, the folder hashed),
    # not shared between clones; it keeps them at all only when told not to check the header's macros
    # and the time macros, so in these trees the build day the About box shows
    # (src/app/programversion.cpp) may be that of the compile the cache kept.
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "env;CCACHE_BASEDIR=;CCACHE_HASHDIR=1;CCACHE_DEPEND=1;CCACHE_SLOPPINESS=pch_defines,time_macros;${CCACHE_PROGRAM}")
  endif()
endfunction()

# lw_unity_tests(<target> [SEPARATE <files...>]): compiles a test program's files a batch at a time, so
# the headers they share (GoogleTest's, the subsystems') are read and their code made once per batch, not
# once per file. The files of one batch share their anonymous namespace: a file whose helpers would meet
# a namesake there, or that defines macros, is listed in SEPARATE and compiled on its own.
function(lw_unity_tests target)
  cmake_parse_arguments(ARG "" "" "SEPARATE" ${ARGN})
  if(NOT LW_UNITY_TESTS)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LW_UNITY_BATCH})
  foreach(file ${ARG_SEPARATE})
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${file} TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# lw_add_tests(<folder> LIBS <targets...> [LABELS ...] [SEPARATE <files...>]): one GoogleTest program for
# tests/<folder>, built in batches (lw_unity_tests).
function(lw_add_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS;SEPARATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(lw_${folder}_tests ${sources})
  lw_unity_tests(lw_${folder}_tests SEPARATE ${ARG_SEPARATE})
  target_link_libraries(lw_${folder}_tests PRIVATE ${ARG_LIBS} lw_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  lw_precompile(lw_${folder}_tests GTEST STD)
  add_test(NAME ${folder} COMMAND lw_${folder}_tests)
  set(labels core)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  set_tests_properties(${folder} PROPERTIES LABELS "${labels}"
                       ENVIRONMENT "LW_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# lw_add_fuzzer(<name> SOURCE <file> LIBS <targets...>): a replay program that ctest runs over
# fuzz/corpus/<name>/, and with LW_FUZZ a libFuzzer binary of the same entry point.
function(lw_add_fuzzer name)
  cmake_parse_arguments(ARG "" "SOURCE" "LIBS" ${ARGN})
  add_executable(${name}_replay ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS})
  add_test(NAME fuzz_replay_${name}
           COMMAND ${name}_replay ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  set_tests_properties(fuzz_replay_${name} PROPERTIES LABELS core)
  if(LW_FUZZ)
    add_executable(${name}_fuzz ${ARG_SOURCE})
    target_link_libraries(${name}_fuzz PRIVATE ${ARG_LIBS})
    target_compile_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()

# lw_add_benchmark(<name> SOURCE <file> LIBS <targets...>)
function(lw_add_benchmark name)
  cmake_parse_arguments(ARG "" "SOURCE" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
