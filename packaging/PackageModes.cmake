# Run by cpack once it has written the package. The ar headers of the
# package's members (debian-binary, control.tar.gz, data.tar.gz) carry the
# modes the builder's umask gave cpack's own files; here they become 0644,
# as dpkg-deb writes them, so the package's bytes do not depend on the
# umask. Only those mode fields change.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "[.]deb$")
    continue()
  endif()
  file(SIZE "${deb}" size)
  file(READ "${deb}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${deb} is no ar archive")
  endif()
  set(at 8)  # each member: a 60-byte header, then its bytes, padded to even
  while(at LESS size)
    file(READ "${deb}" header OFFSET ${at} LIMIT 60)
    string(SUBSTRING "${header}" 58 2 end)
    string(SUBSTRING "${header}" 48 10 length)
    string(STRIP "${length}" length)
    if(NOT end STREQUAL "`\n" OR NOT length MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb} has no ar header at byte ${at}")
    endif()
    math(EXPR mode_at "${at} + 40")
    execute_process(COMMAND printf "100644  "
                    COMMAND dd "of=${deb}" bs=1 seek=${mode_at} conv=notrunc status=none
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cannot write the mode of a member of ${deb}")
    endif()
    math(EXPR at "${at} + 60 + ${length} + ${length} % 2")
  endwhile()
endforeach()
