# Helpers that keep every module's CMakeLists short and alike.
#
#   korva_module(NAME sources... [DEPS targets...])
#     A static library `korva_<NAME>` (position independent, so it links into the shared
#     library). Its include root is src/, so headers are included as "platform/sql/lexer.h".
#
#   korva_test(NAME sources... [DEPS targets...] [QT] [X_SERVER])
#     A GoogleTest executable registered with ctest, one ctest entry per test case.
#     QT: the test runs with a QApplication on the offscreen platform.
#     X_SERVER: windows the suite shows run once more, the whole suite as one ctest entry
#     `x_server.NAME`, on a private Xvfb server with Qt's xcb platform.
#     POSTGRES: the suite starts a private PostgreSQL server of its own (label `postgres`).
#     BACKENDS: only the suite's cases whose names carry "postgres" (runs on the server) start one
#     and carry that label; the others run on the file as any suite's.
#
#   korva_run_on_x_server(TARGET NAME)
#     Registers the executable TARGET as the ctest entry `x_server.NAME` run on Xvfb.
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
  cmake_parse_arguments(ARG "QT;X_SERVER;POSTGRES;BACKENDS" "" "DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_QT)
    target_link_libraries(test_${name} PRIVATE korva_test_support_qt ${ARG_DEPS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(test_${name} PRIVATE korva_test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  endif()
  set(labels "")
  if(ARG_POSTGRES)
    set(labels postgres)
  endif()
  set(filter "")
  if(ARG_BACKENDS)
    set(filter "-*postgres*")
    gtest_discover_tests(test_${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "*postgres*"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                 TIMEOUT 300
                 LABELS postgres)
  endif()
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_FILTER "${filter}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 300
               LABELS "${labels}")
  if(ARG_X_SERVER)
    korva_run_on_x_server(test_${name} ${name})
  endif()
endfunction()

# Focus, activation, modality and key handling come from a real X server here, not from the
# offscreen platform. The server takes a few seconds to start, so a whole suite shares one.
function(korva_run_on_x_server target name)
  add_test(NAME x_server.${name}
           COMMAND ${PROJECT_SOURCE_DIR}/tests/x_server/run_on_x_server.sh $<TARGET_FILE:${target}>)
  set_tests_properties(x_server.${name} PROPERTIES TIMEOUT 900 LABELS x_server)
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
