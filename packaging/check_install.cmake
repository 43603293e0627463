# cmake --install with DESTDIR and a prefix of its own: exactly these files,
# and the installed program answers --version.
#   cmake -DBUILD_DIR=<build> -DDESTDIR=<empty folder> -DVERSION=<x.y.z> -P check_install.cmake
set(prefix /opt/quadratic)
file(REMOVE_RECURSE "${DESTDIR}")
set(ENV{DESTDIR} "${DESTDIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(id org.quadratic.Quadratic)
set(expected
    bin/quadratic
    share/applications/${id}.desktop
    share/doc/quadratic/LICENSE
    share/icons/hicolor/scalable/apps/${id}.svg
    share/man/man1/quadratic.1
    share/metainfo/${id}.metainfo.xml)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
list(SORT expected)
file(GLOB_RECURSE found RELATIVE "${DESTDIR}${prefix}" "${DESTDIR}${prefix}/*")
list(SORT found)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "installed:\n  ${found}\nexpected:\n  ${expected}")
endif()

execute_process(COMMAND "${DESTDIR}${prefix}/bin/quadratic" --version
                OUTPUT_VARIABLE answer RESULT_VARIABLE status)
if(status OR NOT answer STREQUAL "quadratic ${VERSION}\n")
  message(FATAL_ERROR "installed quadratic --version: ${status}, '${answer}'")
endif()
