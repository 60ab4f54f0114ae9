# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# CPack settings: one Debian package, "velmora", holding every program of the family. Its
# maintainer, section, description and run-time needs are those of debian/control (read by
# cmake/VelmoraIdentity.cmake), so that both packages say the same.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${VELMORA_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VELMORA_PACKAGE_SUMMARY}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELMORA_SITE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs are installed stripped already (velmora_installable_program): stripping them
# again would make them differ from the tools Velmora carries.
set(CPACK_STRIP_FILES OFF)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "${VELMORA_PACKAGE_SECTION}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "${VELMORA_PACKAGE_PRIORITY}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMORA_SITE}")
# The summary is the first line of the package description; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${VELMORA_PACKAGE_DESCRIPTION}")

# The shared libraries come from dpkg-shlibdeps, and with them what the programs load at
# run time from those libraries' own packages: Qt's xcb platform plugin and its image format
# plugins for PNG, JPEG and GIF are part of libqt6gui6; Qt WebEngine's process
# (libqt6webenginecore6-bin) is named by the shared library's own dependency information,
# and its resources come with libqt6webenginecore6. debian/control names by hand only what
# no library names: the faces the windows are measured in, xdg-open for web pages and the
# text editor, and as recommendations a graphical text editor and a web browser for it to
# start.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN VELMORA_RUNTIME_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
list(JOIN VELMORA_RUNTIME_RECOMMENDS ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)

include(CPack)
