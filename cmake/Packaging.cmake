# `make package`: a Debian package of the installed program. Its library dependencies are computed by
# dpkg-shlibdeps from the program file, never typed by hand, so they follow the Qt modules it links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pacewright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_VENDOR "The Pacewright developers")
set(CPACK_PACKAGE_CONTACT "The Pacewright developers <developers@pacewright.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lap timer and logbook for racers")
set(CPACK_PACKAGE_DESCRIPTION
    "Pacewright times up to four drivers at the track, lap by lap and split by split, and keeps each "
    "session with its conditions, notes and the vehicle setup that was used. It calculates with the "
    "setup, keeps a tracks database, wearing parts, a maintenance log and tires, and brings in lap times "
    "from data loggers.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.pacewright.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own catalogues translate its buttons and key names; the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)

include(CPack)
