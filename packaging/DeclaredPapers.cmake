# Run at install time (and so when cpack installs into its staging root):
# the papers that name the maintainer, made with the one declared then
# (Maintainer.cmake). The metainfo's update contact is that address; the
# changelog is signed by that name. A plain install with no maintainer
# declared installs the metainfo without a contact and leaves the
# changelog, which would carry no signature, out; making the package has
# stopped before this point (PackageSettings.cmake).
#
# Set by the install rule that includes this file: QZ_PAPERS_MAINTAINER
# (the build's QZ_MAINTAINER), QZ_PAPERS_MAKE (the folder to write in),
# QZ_PAPERS_METAINFO (the metainfo, all but its contact filled in),
# QZ_PAPERS_METAINFO_NAME, QZ_PAPERS_CHANGELOG (changelog.in),
# QZ_PAPERS_SHARE (the data folder under the prefix).
include(${CMAKE_CURRENT_LIST_DIR}/Maintainer.cmake)

qz_declared_maintainer("${QZ_PAPERS_MAINTAINER}" QZ_PACKAGE_MAINTAINER)
set(QZ_METAINFO_CONTACT "")
if(QZ_PACKAGE_MAINTAINER)
  qz_maintainer_address("${QZ_PACKAGE_MAINTAINER}" address)
  set(QZ_METAINFO_CONTACT "\n  <update_contact>${address}</update_contact>")
endif()

file(MAKE_DIRECTORY "${QZ_PAPERS_MAKE}")
configure_file("${QZ_PAPERS_METAINFO}" "${QZ_PAPERS_MAKE}/${QZ_PAPERS_METAINFO_NAME}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${QZ_PAPERS_SHARE}/metainfo" TYPE FILE
     FILES "${QZ_PAPERS_MAKE}/${QZ_PAPERS_METAINFO_NAME}")

if(NOT QZ_PACKAGE_MAINTAINER)
  message(STATUS "Left out: the Debian changelog, as no maintainer is declared (QZ_MAINTAINER, or DEBFULLNAME and DEBEMAIL)")
  return()
endif()
# Compressed as Debian keeps it: the best ratio, no name or time in the
# header, so two builds agree.
configure_file("${QZ_PAPERS_CHANGELOG}" "${QZ_PAPERS_MAKE}/changelog" @ONLY)
execute_process(COMMAND gzip -9 -n -c "${QZ_PAPERS_MAKE}/changelog"
                OUTPUT_FILE "${QZ_PAPERS_MAKE}/changelog.gz" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress the changelog")
endif()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${QZ_PAPERS_SHARE}/doc/qzpp" TYPE FILE
     FILES "${QZ_PAPERS_MAKE}/changelog.gz")
