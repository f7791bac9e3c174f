# The Debian package of this build, made by CPack into PACKAGE_DIR (emptied
# first, so the tests find this build's package and no other), for the tests
# that install it. Those run as root only; elsewhere nothing is made.
#   cmake -DBUILD_DIR=... -DPACKAGE_DIR=... -P MakePackage.cmake
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT uid STREQUAL "0")
  message("[  SKIPPED ] the package is installed by root only")
  return()
endif()
file(REMOVE_RECURSE "${PACKAGE_DIR}")
file(MAKE_DIRECTORY "${PACKAGE_DIR}")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake"
                WORKING_DIRECTORY "${PACKAGE_DIR}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cpack failed: ${failed}")
endif()
file(GLOB debs "${PACKAGE_DIR}/lexomancer_*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages: ${debs}")
endif()
# What CPack left beside the package.
file(REMOVE_RECURSE "${PACKAGE_DIR}/_CPack_Packages")
message("made ${debs}")
