# Helpers that keep every module's CMakeLists short and alike.
#
#   korva_module(NAME sources... [DEPS targets...])
#     A static library `korva_<NAME>` (position independent, so it links into the shared
#     library). Its include root is src/, so headers are included as "platform/sql/lexer.h".
#
#   korva_test(NAME sources... [DEPS targets...] [QT])
#     A GoogleTest executable registered with ctest, one ctest entry per test case.
#     QT: the test runs with a QApplication on the offscreen platform.
#
#   korva_bench(NAME sources... [DEPS targets...])
#     A Google Benchmark executable (not run by ctest).

set(KORVA_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)

function(korva_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(korva_${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(korva_${name} PUBLIC ${KORVA_SOURCE_ROOT})
  target_link_libraries(korva_${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY KORVA_MODULES korva_${name})
endfunction()

function(korva_test name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_QT)
    target_link_libraries(test_${name} PRIVATE korva_test_support_qt ${ARG_DEPS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(test_${name} PRIVATE korva_test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  endif()
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 300)
endfunction()

function(korva_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# Adds every listed sub-folder that has a CMakeLists.txt, in the order given (lower layers first).
macro(korva_add_existing_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
