# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian package of everything `cmake --install` installs, laid out as
# Debian wants it (debian_layout.cmake): `cpack -G DEB` in the build folder,
# or the `package` target.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalmo)
set(CPACK_PACKAGE_CONTACT ${maintainer})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block game for 1-4 players at one keyboard, and a catalogue viewer")
set(CPACK_PACKAGE_DESCRIPTION "kalmo drops pieces into wells side by side on one text screen: one to four
players share the keyboard, in one common well, in wells of their own or two
against two. Starting speed, garbage rows and punishment rows shape the game;
four highscore tables keep the best results. It runs in a terminal of 80 x 25
and keeps its settings and highscores in a per-user folder, in the file
formats of the DOS original.

catview shows the product catalogue built into it, with a contents list,
search, printing through lp and writing the text as a DOS file.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies come from the libraries the programs are linked with
# (dpkg-shlibdeps, of dpkg-dev); lp only matters to catview's printing.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
# The window programs read the VGA font of console-data when they start;
# dpkg-shlibdeps adds the libraries to this.
if(TARGET kalmo-window OR TARGET catview-window)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS console-data)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The package follows Debian's layout whatever prefix `make install` uses.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/debian_layout.cmake)
set(CPACK_KALMO_MAINTAINER_GIVEN "${KALMO_PACKAGE_MAINTAINER}")
include(CPack)
