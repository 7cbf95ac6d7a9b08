# Helpers that keep every subsystem's CMakeLists.txt to a line or two.

set(MORV_WARNINGS -Wall -Wextra)

# Adds a subsystem folder when it holds a CMakeLists.txt; its tests join in tests/.
function(morv_add_subsystem dir)
  if(EXISTS "${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory("${dir}")
    set_property(GLOBAL APPEND PROPERTY MORV_SUBSYSTEMS "${dir}")
  endif()
endfunction()

# morv_library(<target> [DEPS <earlier subsystem targets and libraries>...])
# One static library from the sources of the calling folder. Includes are written from the
# project root ("framework/core/cStr.h"), and a subsystem may include only what it links.
function(morv_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_compile_options(${target} PRIVATE ${MORV_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} Threads::Threads)
  else()
    add_library(${target} INTERFACE ${headers})
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} Threads::Threads)
  endif()
  set_property(GLOBAL APPEND PROPERTY MORV_LIBRARIES ${target})
endfunction()

# Sets `out` to TRUE when linking the targets `libs` brings in `wanted`, directly or through the
# libraries they link.
function(morv_links_target out wanted)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(lib STREQUAL wanted)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET "${lib}" OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${lib}")
    get_target_property(deps "${lib}" INTERFACE_LINK_LIBRARIES)
    if(deps)
      list(APPEND pending ${deps})
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# morv_tests(<name> LIBS <targets>... [SOURCES <files>...] [LABELS <labels>...])
# One GoogleTest program from the *.cpp files of the calling test folder (or the given files),
# registered with CTest test by test. Discovery runs when the tests run, under the test display.
# Every program has the one test main of tests/support/: each test process works in a fresh folder
# of its own (tests/support/ProcessFolder.h).
# Labels: i386_ci for the programs that CI builds and runs in 32 bits too (scripts/build32 lists
# them), x86_64_only for tests that cannot run in 32 bits (the reason goes beside the label).
function(morv_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES;LABELS" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(NOT sources)
    return()  # a test folder whose first test has not landed yet
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${MORV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock test_main)
  morv_links_target(links_platform framework_platform ${ARG_LIBS})
  if(links_platform)
    target_link_libraries(${name} PRIVATE test_main_program_folders)
  endif()
  target_compile_definitions(${name} PRIVATE MORV_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  # The sanitizers slow the program down about threefold: tests that drive a running program wait
  # that much longer for it (tests/app/ProgramDriver.h), and every test may take that much longer.
  # The instrumentation also makes g++ see uninitialised members inside libstdc++'s <regex>,
  # which some tests use; the plain build keeps that warning for every test.
  # A test's own sources, long runs of assertions, cost the instrumented optimiser four times
  # what a source of the code under test costs: they are built at -Og, and the code under test
  # keeps the build's -O2.
  # ctest's timeout only ends a test that hangs: a test's own waits bound each of its steps, and
  # the longest walks through the program (every button of a room, each step a wait) take several
  # times their idle length on a machine busy with a second suite.
  set(timeout 900)
  if(MORV_SANITIZE)
    target_compile_definitions(${name} PRIVATE MORV_TEST_WAIT_SCALE=3)
    target_compile_options(${name} PRIVATE -Wno-maybe-uninitialized -Og)
    set(timeout 2700)
  endif()
  set(properties TIMEOUT ${timeout})
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
                       PROPERTIES ${properties})
endfunction()
