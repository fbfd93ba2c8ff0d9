# The Debian package (cpack -G DEB, run by scripts/package). Its dependencies are worked
# out by dpkg-shlibdeps from what the installed programs link, plus the Qt plugins that are
# loaded at run time and so appear in no link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillion)
set(CPACK_PACKAGE_VENDOR "Quillion Creator")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "events calendar published as a static web site")
set(CPACK_PACKAGE_DESCRIPTION
  "Quillion Creator keeps an events calendar (single events and recurring ones with\n"
  "exception dates) in one encrypted project file, generates a complete static HTML\n"
  "calendar from it (month grids, scrolling month lists and a page for each day with\n"
  "events) and publishes it to a web server by FTP, FTPS or SFTP, uploading only what\n"
  "changed. It imports events from CSV and iCalendar files and runs unattended from\n"
  "cron or a systemd timer.\n"
  "\n"
  "The package holds the desktop program quillion and the command-line program\n"
  "quillion-cli.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillion Creator developers <developers@quillion-creator.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin comes with libqt6gui6 (linked); the other platform plugins and the
# image formats beyond GIF and JPEG are separate packages. Wayland sessions also run the
# program through XWayland, so the Wayland plugin is only recommended.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# The completion of both programs in bash is loaded by bash-completion.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
