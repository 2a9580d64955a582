# Who maintains the package: its Maintainer field, the changelog's
# signature and the metainfo's update contact. Someone declares it, never
# a guess: QZ_MAINTAINER as the build was configured, else DEBFULLNAME and
# DEBEMAIL as the environment holds them when the package is made (as
# Debian's own tools take them). Not the login, the host's name or git's
# identity, which would put whoever built the package in it.
#
# Read by cpack before it packs (PackageSettings.cmake) and by the install
# of the papers that carry the name (DeclaredPapers.cmake), so both agree.

# The line that stops a package no one declared.
set(QZ_NO_MAINTAINER_LINE
  "No maintainer is declared for the package: configure the build with -DQZ_MAINTAINER=\"NAME <EMAIL>\", or set DEBFULLNAME and DEBEMAIL when making it")

# NAME <EMAIL>, one address, nothing around it.
set(QZ_MAINTAINER_FORM "^[^<>\"]+ <[^<>@ ]+@[^<>@ ]+[.][^<>@ .]+>$")

# Sets OUT to the declared maintainer, CONFIGURED (the build's setting)
# first; empty when no one declared one. A declaration not of the form
# NAME <EMAIL> stops with a line naming it.
function(qz_declared_maintainer configured out)
  if(NOT configured STREQUAL "")
    set(maintainer "${configured}")
    set(source "QZ_MAINTAINER")
  elseif(NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
    set(source "DEBFULLNAME and DEBEMAIL")
  else()
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  if(NOT maintainer MATCHES "${QZ_MAINTAINER_FORM}")
    message(FATAL_ERROR " ${source} give \"${maintainer}\" as the maintainer, not NAME <EMAIL>")
  endif()
  set(${out} "${maintainer}" PARENT_SCOPE)
endfunction()

# Sets OUT to the address alone of MAINTAINER (NAME <EMAIL>).
function(qz_maintainer_address maintainer out)
  string(REGEX REPLACE "^.*<([^<>]+)>$" "\\1" address "${maintainer}")
  set(${out} "${address}" PARENT_SCOPE)
endfunction()
