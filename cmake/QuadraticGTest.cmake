# GoogleTest for the test targets: the installed package on the build
# machine; for a cross build (aarch64, mingw-w64) Debian's googletest sources
# from /usr/src/googletest, built with the cross compiler. Either way the
# targets are GTest::gtest and GTest::gtest_main.
#   include(${PROJECT_SOURCE_DIR}/cmake/QuadraticGTest.cmake)
#   quadratic_add_gtest(<target>)  # discovered natively, one ctest entry when cross
include_guard(GLOBAL)

if(CMAKE_CROSSCOMPILING)
  set(QUADRATIC_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
  if(NOT EXISTS ${QUADRATIC_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "cross builds need GoogleTest's sources in ${QUADRATIC_GTEST_SOURCE} (package googletest)")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${QUADRATIC_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  if(WIN32)
    # mingw-w64's win32 thread model has no std::mutex: GoogleTest's port
    # hook brings the one class of GoogleTest made of it, before GoogleTest's own.
    foreach(library gtest gtest_main)
      target_include_directories(${library} BEFORE PUBLIC ${CMAKE_CURRENT_LIST_DIR}/gtest-win32-threads)
    endforeach()
  endif()
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Natively each test is its own ctest entry; a cross-built binary is run
# whole, through CMAKE_CROSSCOMPILING_EMULATOR, since listing its tests at
# build time would need the emulator too.
function(quadratic_add_gtest target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
