# WebAssembly with Debian's emscripten (3.1.6): emcc and em++ from PATH,
# tests run by node through ctest. The top-level CMakeLists.txt turns off the
# Qt program and the benches and forces the software extended type here.
set(QUADRATIC_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "emscripten's installation")
# emscripten calls itself x86 by default; nothing of the x87 applies here.
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)

# The conversion error must be caught: C++ exceptions on, at compile and
# link. "wasm": WebAssembly's own exceptions, which cost nothing until one is
# thrown (Chrome 95, Firefox 100, Safari 15.2 and later). "js": emscripten's
# exceptions in JavaScript, for older browsers too, but every call that has
# something to clean up goes through a JavaScript trampoline: Solve and both
# reports take a third longer, and the module is 20 KB larger.
#
# With "wasm", bulk memory too (older in every browser than WebAssembly's
# exceptions): copies become memory.copy instead of emscripten's memcpy loop.
# And in either mode std::string's members are compiled with our code, not
# called in libc++ (its extern templates off), so short appends inline: with
# bulk memory, Solve and both reports take a fifth less time.
set(QUADRATIC_WEB_EXCEPTIONS wasm CACHE STRING "C++ exceptions in WebAssembly: wasm or js")
set_property(CACHE QUADRATIC_WEB_EXCEPTIONS PROPERTY STRINGS wasm js)
if(QUADRATIC_WEB_EXCEPTIONS STREQUAL "wasm")
  set(quadratic_web_flags "-fwasm-exceptions -mbulk-memory")
elseif(QUADRATIC_WEB_EXCEPTIONS STREQUAL "js")
  set(quadratic_web_flags "-fexceptions")
else()
  message(FATAL_ERROR "QUADRATIC_WEB_EXCEPTIONS is wasm or js, not ${QUADRATIC_WEB_EXCEPTIONS}")
endif()
set(CMAKE_CXX_FLAGS_INIT "${quadratic_web_flags} -D_LIBCPP_DISABLE_EXTERN_TEMPLATE")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${quadratic_web_flags} -sALLOW_MEMORY_GROWTH=1")

# emcc runs its JavaScript optimiser under node, which must find Debian's
# acorn among the shared node modules; the loader it writes fetches the .wasm
# when fetch exists, which node's fetch cannot do for a file.
find_program(QUADRATIC_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${QUADRATIC_NODE};--no-experimental-fetch" CACHE STRING "Runs a built program")
set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

include(${QUADRATIC_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
