# Tests of a Windows cross build: GoogleTest built for the target from
# Debian's sources, every test run under wine.
# The project's one way of bringing GoogleTest to a cross build.
include(${PROJECT_SOURCE_DIR}/cmake/QuadraticGTest.cmake)
# Tests are listed when ctest runs, not when they are built: a build needs
# no wine, and one whose programs this machine cannot run still builds.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  # wine64 in a prefix of its own (WINEPREFIX, or one in the temporary folder).
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run)
endif()
