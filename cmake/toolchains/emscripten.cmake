# WebAssembly with Debian's emscripten (3.1.6): emcc and em++ from PATH,
# tests run by node through ctest. The top-level CMakeLists.txt turns off the
# Qt program and the benches and forces the software extended type here.
set(QUADRATIC_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "emscripten's installation")
# emscripten calls itself x86 by default; nothing of the x87 applies here.
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)

# The conversion error must be caught: C++ exceptions on, at compile and link.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")

# emcc runs its JavaScript optimiser under node, which must find Debian's
# acorn among the shared node modules; the loader it writes fetches the .wasm
# when fetch exists, which node's fetch cannot do for a file.
find_program(QUADRATIC_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${QUADRATIC_NODE};--no-experimental-fetch" CACHE STRING "Runs a built program")
set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

include(${QUADRATIC_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
