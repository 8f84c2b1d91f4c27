# The browser build (emscripten; tools/web sets it up). Read before the packages are looked for: it points
# CMake at the SDL2, Box2D, libpng and zlib that tools/web_deps built from Debian's sources, and sets the
# flags every part of the game is compiled with there. The page itself is made in src/app/CMakeLists.txt.
set(HEARTLEAP_WEB_DEPS "" CACHE PATH "Folder of tools/web_deps (its paths.cmake names the libraries)")
if(NOT EXISTS "${HEARTLEAP_WEB_DEPS}/paths.cmake")
  message(FATAL_ERROR "the browser build needs HEARTLEAP_WEB_DEPS, the folder tools/web_deps built; use tools/web")
endif()
include("${HEARTLEAP_WEB_DEPS}/paths.cmake")
# The emscripten toolchain looks for libraries only below its find roots.
list(APPEND CMAKE_FIND_ROOT_PATH ${HEARTLEAP_WEB_PREFIXES})
list(APPEND CMAKE_PREFIX_PATH ${HEARTLEAP_WEB_PREFIXES})
# emscripten's sysroot has an SDL2 package of its own that turns on its SDL port, which downloads SDL; ours
# is named outright.
set(SDL2_DIR "${HEARTLEAP_WEB_SDL2}/lib/cmake/SDL2" CACHE PATH "SDL2 built by tools/web_deps" FORCE)

# <coroutine> and the floating-point from_chars that emscripten's libc++ lacks (see the headers).
set(HL_WEB_COMPAT ${PROJECT_SOURCE_DIR}/src/platform/web/include)
# The services read their configuration with nlohmann/json, a header-only library: its Debian headers serve
# the browser build as they are, without the rest of the host's /usr/include.
set(HL_WEB_JSON ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${HL_WEB_JSON})
file(CREATE_LINK /usr/include/nlohmann ${HL_WEB_JSON}/nlohmann SYMBOLIC)

# Exceptions are off by default in emscripten; the game's error paths throw and catch. A sequence that
# ends hands control straight to the one awaiting it (symmetric transfer), which clang 14 compiles to a
# WebAssembly tail call; every browser with WebAssembly tail calls (Chrome 112, Firefox 121, Safari 18.2)
# runs the page. clang 14 warns that the experimental coroutine names go away in LLVM 15; this build is
# pinned to Debian's clang 14.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine
  "SHELL:-isystem ${HL_WEB_COMPAT}" "SHELL:-isystem ${HL_WEB_JSON}")
add_link_options(-fexceptions -mtail-call)

# Makes the game executable `target` the page: heartleap.js and heartleap.wasm, the assets and levels packed
# into heartleap.data, and index.html beside them, all in the build folder's page/.
function(hl_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/src/platform/web)
  set(page ${CMAKE_BINARY_DIR}/page)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS']"
    # SDL's audio resumes its context at the first gesture with the first and calls back with the second;
    # saves.js sets the game's environment. (A file, as CMake's link scripts would double a '$'.)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_funcs.json"
    # The frames of main and RunGame stay where they are while the browser runs the loop (see run()).
    -sEXIT_RUNTIME=0
    "SHELL:--js-library ${web}/page_library.js"
    "SHELL:--pre-js ${web}/saves.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content")
  file(WRITE ${CMAKE_BINARY_DIR}/web_library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\", \"$ENV\"]\n")
  target_sources(${target} PRIVATE ${web}/single_thread_posix.cpp)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web}/page_library.js ${web}/saves.js)
  # The packed files change with any asset; a relink reads them all again.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/* ${PROJECT_SOURCE_DIR}/content/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed})
  configure_file(${web}/index.html ${page}/index.html COPYONLY)
endfunction()
