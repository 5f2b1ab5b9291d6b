# SPDX-License-Identifier: GPL-2.0-or-later
# Run by CPack on the files `cmake --install` staged for the package, before
# it packs them. Debian puts the commands of a package of the games section in
# /usr/games; the launchers find the game in ../libexec/kalmo from there as
# from bin/. A local build names no maintainer, and lintian is told so for
# that build alone.
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(RENAME ${usr}/bin ${usr}/games)

if(NOT CPACK_KALMO_MAINTAINER_GIVEN)
  file(WRITE ${usr}/share/lintian/overrides/${CPACK_PACKAGE_NAME}
       "# A local build: no maintainer given (-DKALMO_PACKAGE_MAINTAINER=\"Name <address>\").\n"
       "${CPACK_PACKAGE_NAME}: malformed-contact\n"
       "${CPACK_PACKAGE_NAME}: bogus-mail-host-in-debian-changelog\n")
endif()
