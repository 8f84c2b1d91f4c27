# hl_module(<name> DEPS <targets...> [SYSTEM <imported targets...>] [ONE_PROCESS <test suites...>])
#
# Builds every .cpp of the calling folder (and its sub-folders) but main.cpp into the static library hl_<name>,
# with src/ on the include path, so includes read "frame/world.h". When tests/<same path>/ holds
# .cpp files they become the GoogleTest executable test_<name>, registered with CTest, one CTest test per
# GoogleTest case so that each runs in a fresh process.
#
# ONE_PROCESS names suites whose cases share an expensive set-up (every clip rendered, the whole art library
# built): each such suite is one CTest test, named "<suite>.*", that runs all its cases in one process and so
# pays the set-up once. A failing case still shows by name in the output.
function(hl_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM;ONE_PROCESS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")  # an executable's main stays out of its library
  add_library(hl_${name} STATIC ${sources})
  target_include_directories(hl_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(hl_${name} PRIVATE ${HL_WARNINGS})
  target_link_libraries(hl_${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM})

  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(test_dir ${PROJECT_SOURCE_DIR}/tests/${rel})
  file(GLOB test_sources CONFIGURE_DEPENDS ${test_dir}/*.cpp)
  if(test_sources AND HEARTLEAP_TESTS)
    add_executable(test_${name} ${test_sources})
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(test_${name} PRIVATE ${HL_WARNINGS})
    target_link_libraries(test_${name} PRIVATE hl_${name} GTest::gtest GTest::gtest_main Threads::Threads)
    target_compile_definitions(test_${name} PRIVATE HEARTLEAP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    set(env "HEARTLEAP_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
    set(filter)
    if(ARG_ONE_PROCESS)
      list(TRANSFORM ARG_ONE_PROCESS APPEND ".*" OUTPUT_VARIABLE whole)
      list(JOIN whole ":" excluded)
      set(filter TEST_FILTER "-${excluded}")
      foreach(suite ${ARG_ONE_PROCESS})
        add_test(NAME ${suite}.* COMMAND test_${name} --gtest_filter=${suite}.*)
        # A renamed suite would otherwise pass by running nothing.
        set_tests_properties(${suite}.* PROPERTIES ENVIRONMENT "${env}"
          FAIL_REGULAR_EXPRESSION "Running 0 tests")
      endforeach()
    endif()
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 ${filter} PROPERTIES ENVIRONMENT "${env}")
  endif()
endfunction()
