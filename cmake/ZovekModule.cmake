# One static library per folder of src/: every .cpp/.h in the folder belongs to it.
#   zovek_module(NAME core DEPS zovek_platform Qt6::Sql)
# RECURSE takes the sources of the folder's sub-folders too (common keeps its pieces in folders by
# concern, still one library).
function(zovek_module)
  cmake_parse_arguments(M "RECURSE" "NAME" "DEPS" ${ARGN})
  set(_glob GLOB)
  if(M_RECURSE)
    set(_glob GLOB_RECURSE)
  endif()
  file(${_glob} _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT _src)
    # A module folder that has no screens yet still takes part in linking.
    add_library(zovek_${M_NAME} INTERFACE)
    target_include_directories(zovek_${M_NAME} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(zovek_${M_NAME} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(zovek_${M_NAME} STATIC ${_src})
  target_include_directories(zovek_${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(zovek_${M_NAME} PUBLIC ${M_DEPS})
  target_compile_options(zovek_${M_NAME} PRIVATE -Wall -Wextra -Wshadow -Wsuggest-override)
endfunction()

# One test executable per module folder of tests/: every .cpp in it.
#   zovek_test(NAME core DEPS zovek_core)
function(zovek_test)
  cmake_parse_arguments(T "" "NAME" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return() # a module whose tests are not written yet
  endif()
  add_executable(test_${T_NAME} ${_src})
  zovek_link_modules(test_${T_NAME} ${T_DEPS})
  target_link_libraries(test_${T_NAME} PRIVATE zovek_testsupport)
  # The test files themselves are not optimised: they drive the program's modules, which are,
  # and a cold build of the tests takes a quarter less time on a small machine.
  target_compile_options(test_${T_NAME} PRIVATE -Wall -Wextra -Wshadow -O0)
  # Most of a test file's compile time is reading the Qt and GoogleTest headers, so the files are
  # compiled ZOVEK_TEST_UNITY_BATCH to a unit: a cold build of the tests on a small machine takes
  # far less time. The names a test file keeps to itself are therefore its own across its folder.
  # ZOVEK_TEST_UNITY=OFF compiles them one by one, which rebuilds a single changed file sooner.
  # In a unit GCC takes each test file for a header, where a test class deriving from its file's
  # own fixture (kept in the file's anonymous namespace) would be warned of: no fault here.
  if(ZOVEK_TEST_UNITY)
    set_target_properties(test_${T_NAME} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZOVEK_TEST_UNITY_BATCH})
    target_compile_options(test_${T_NAME} PRIVATE -Wno-subobject-linkage)
  endif()
  gtest_discover_tests(test_${T_NAME}
    DISCOVERY_MODE PRE_TEST
    # The test main sets the offscreen platform and the fixture knows the cache folder, so the
    # only property is the label: a list value here would be split into separate properties.
    PROPERTIES LABELS ${T_NAME}
    DISCOVERY_TIMEOUT 60)
endfunction()

# Links module libraries whole, so that the screens they register by static objects are kept.
function(zovek_link_modules target)
  foreach(_dep ${ARGN})
    set(_type "")
    if(TARGET ${_dep})
      get_target_property(_type ${_dep} TYPE)
    endif()
    if(_type STREQUAL "STATIC_LIBRARY")
      # One option group per library: separate options would be merged as duplicates, leaving
      # every library after the first outside --whole-archive.
      target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive $<TARGET_FILE:${_dep}> -Wl,--no-whole-archive")
    endif()
    target_link_libraries(${target} PRIVATE ${_dep})
  endforeach()
endfunction()
