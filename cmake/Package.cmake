# The Debian package: `cpack -G DEB` in the build folder. The programs and
# what they read go to /usr/lib/lexomancer, the programs are on the PATH,
# and the desktop entry, icon and AppStream metainfo go where desktops look.
# A learner's files then live in ~/.local/share/Lexomancer (uUserFolder.h).
set(LEX_PACKAGE_PREFIX "/usr/lib/lexomancer")

# The manual pages, with the version of the build.
foreach(_page lexomancer lexmigrate)
  configure_file("${CMAKE_SOURCE_DIR}/packaging/man/${_page}.1.in" "${CMAKE_BINARY_DIR}/man/${_page}.1" @ONLY)
endforeach()

# Installed only for the package's prefix: a portable folder needs none of it.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"${LEX_PACKAGE_PREFIX}\")
    set(_root \"\$ENV{DESTDIR}\")
    file(MAKE_DIRECTORY \"\${_root}/usr/bin\")
    foreach(_program Lexomancer Lexmigrate)
      file(CREATE_LINK \"../lib/lexomancer/\${_program}\" \"\${_root}/usr/bin/\${_program}\" SYMBOLIC)
    endforeach()
    # file(INSTALL) puts DESTDIR before its destination itself.
    file(INSTALL \"${CMAKE_SOURCE_DIR}/dist/share/lexomancer.desktop\"
                 \"${CMAKE_SOURCE_DIR}/dist/share/lexmigrate.desktop\"
         DESTINATION \"/usr/share/applications\")
    file(INSTALL \"${CMAKE_SOURCE_DIR}/dist/share/lexomancer.png\"
         DESTINATION \"/usr/share/icons/hicolor/256x256/apps\")
    foreach(_size 32 48 64 128)
      file(INSTALL \"${CMAKE_SOURCE_DIR}/packaging/icons/lexomancer-\${_size}.png\"
           DESTINATION \"/usr/share/icons/hicolor/\${_size}x\${_size}/apps\"
           RENAME lexomancer.png)
    endforeach()
    file(INSTALL \"${CMAKE_SOURCE_DIR}/packaging/io.github.lexomancer.Lexomancer.metainfo.xml\"
         DESTINATION \"/usr/share/metainfo\")
    file(INSTALL \"${CMAKE_BINARY_DIR}/man/lexomancer.1\" \"${CMAKE_BINARY_DIR}/man/lexmigrate.1\"
         DESTINATION \"/usr/share/man/man1\")
    # The licence of the programs and of every source of the word database.
    file(INSTALL \"${CMAKE_SOURCE_DIR}/packaging/copyright\"
         DESTINATION \"/usr/share/doc/lexomancer\")
  endif()")

set(CPACK_PACKAGE_NAME "lexomancer")
set(CPACK_PACKAGE_VENDOR "Lexomancer")
set(CPACK_PACKAGE_CONTACT "Lexomancer <lexomancer@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vocabulary trainer: English words by their roots, sounds and use")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${LEX_PACKAGE_PREFIX}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What runs without being linked: playback of recordings, speech, a font
# for Chinese text (the X platform plugin comes with libqt6gui6).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, qt6-speech-flite-plugin, fonts-noto-cjk")
# Pictures come over https, checked against the system's certificates; help
# pages and folders open in the desktop's own programs through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates, xdg-utils")
# The programs and the browser module without their debugging symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
include(CPack)
