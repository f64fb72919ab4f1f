# Run by cpack before it makes the package: the Depends field, from what
# dpkg-shlibdeps finds that the program and its driver link. CPack's own
# dpkg-shlibdeps step is not used because it also gives the package
# maintainer scripts that run ldconfig for any shared object below
# /usr/lib, which a driver loaded by its full path does not need.
set(work "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps")
file(MAKE_DIRECTORY "${work}/debian")
# dpkg-shlibdeps reads the control file of a source package; an empty one
# will do.
file(WRITE "${work}/debian/control" "")
execute_process(
    COMMAND dpkg-shlibdeps -O ${CPACK_BODELOG_LINKED_FILES}
    WORKING_DIRECTORY "${work}"
    OUTPUT_VARIABLE depends
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT depends MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps failed: ${errors}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" depends "${depends}")
string(STRIP "${depends}" CPACK_DEBIAN_PACKAGE_DEPENDS)
