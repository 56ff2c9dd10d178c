# The browser build: the same CMake libraries compiled by Emscripten to WebAssembly (tools/web/build.sh configures it),
# with the libraries of third_party/web. Threads are the browser's workers on shared memory; C++ exceptions are
# WebAssembly's own; coroutines resume one another by tail calls, which WebAssembly has as an extension.
set(VALDRENN_WEB_PREFIX "" CACHE PATH "where third_party/web/build-libraries.sh put the libraries (WORK_DIR/prefix)")
if(NOT EXISTS "${VALDRENN_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "VALDRENN_WEB_PREFIX must name the prefix third_party/web/build-libraries.sh made")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${VALDRENN_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} "${VALDRENN_WEB_PREFIX}/lib/pkgconfig")

# GoogleTest is not built for the browser: the browser build is tested in Chromium (tests/web) and by its battles
# under node (tools/sim/compare-builds.sh).
set(VALDRENN_TESTS OFF CACHE BOOL "" FORCE)

# Tail calls are taken where coroutines must take them, and nowhere else: clang 15 makes other calls that pass a
# struct by value into tail calls, and the struct, copied into the caller's stack frame, is gone by the time the
# callee reads it (a projectile made at x = 0 instead of where it was fired from).
add_compile_options(-pthread -fwasm-exceptions $<$<COMPILE_LANGUAGE:CXX>:-mtail-call> -fno-optimize-sibling-calls
                    # the coroutines of compat/coroutine are the toolchain's experimental ones, which clang 15 warns of
                    $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-pthread -fwasm-exceptions -mtail-call)
# What the toolchain's standard library lacks, filled in beside its own headers (cmake/web/compat).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)

# A program of the browser build: its main is reached through EntryPoint.cpp.
function(valdrenn_web_program target)
  target_sources(${target} PRIVATE ${VALDRENN_ROOT}/cmake/web/EntryPoint.cpp)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()

# A page's program (the game, and the measuring page of tools/web): it runs on the page's thread, where SDL makes its
# WebGL context and its Web Audio; the cloud, the store and the sound synthesizer have workers from a pool made before
# main. The content and the fonts are packed into its .data file, which the page loads with the rest
# (frontend/web/shell/index.html).
set(VALDRENN_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
    "where the page's DejaVuSans.ttf and DejaVuSans-Bold.ttf come from (tools/web/build.sh gives subsets)")
function(valdrenn_web_page target)
  set(shell ${VALDRENN_ROOT}/frontend/web/shell)
  valdrenn_web_program(${target})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web,worker -sPTHREAD_POOL_SIZE=8 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=valdrenn_sdl_audio_helpers
    "SHELL:--pre-js ${shell}/pre.js" "SHELL:--js-library ${shell}/library.js"
    "SHELL:--preload-file ${VALDRENN_ROOT}/content@/content"
    "SHELL:--preload-file ${VALDRENN_WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${VALDRENN_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
  set_target_properties(${target} PROPERTIES LINK_DEPENDS "${shell}/pre.js;${shell}/library.js")
endfunction()

# A program run by node (the simulator): it reaches the machine's files, and exits when main returns. Node's fetch()
# cannot read a file path, so the module is compiled from the file at start.
function(valdrenn_web_node_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node,worker -sNODERAWFS=1 -sEXIT_RUNTIME=1
                      -sALLOW_MEMORY_GROWTH=1 -sPTHREAD_POOL_SIZE=4 -sWASM_ASYNC_COMPILATION=0)
  valdrenn_web_program(${target})
endfunction()
