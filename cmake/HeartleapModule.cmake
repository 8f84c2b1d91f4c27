# hl_module(<name> DEPS <targets...> [SYSTEM <imported targets...>])
#
# Builds every .cpp of the calling folder (and its sub-folders) but main.cpp into the static library hl_<name>,
# with src/ on the include path, so includes read "frame/world.h". When tests/<same path>/ holds
# .cpp files they become the GoogleTest executable test_<name>, registered with CTest.
function(hl_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")  # an executable's main stays out of its library
  add_library(hl_${name} STATIC ${sources})
  target_include_directories(hl_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(hl_${name} PRIVATE ${HL_WARNINGS})
  target_link_libraries(hl_${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM})

  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(test_dir ${PROJECT_SOURCE_DIR}/tests/${rel})
  file(GLOB test_sources CONFIGURE_DEPENDS ${test_dir}/*.cpp)
  if(test_sources)
    add_executable(test_${name} ${test_sources})
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(test_${name} PRIVATE ${HL_WARNINGS})
    target_link_libraries(test_${name} PRIVATE hl_${name} GTest::gtest GTest::gtest_main Threads::Threads)
    target_compile_definitions(test_${name} PRIVATE HEARTLEAP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "HEARTLEAP_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endif()
endfunction()
