# CPack settings: one Debian package, "velmora", holding every program of the family.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${VELMORA_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${VELMORA_PUBLISHER} <packages@${VELMORA_SITE_DOMAIN}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nickname toolkit for instant messaging")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELMORA_SITE}")
# The package is installed under /usr; the fontconfig link goes to /etc (see CMakeLists.txt),
# which needs the installation to run with DESTDIR and the real prefix.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMORA_SITE}")
# The summary is the first line of the package description; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Velmora shows pages of funny, cool, love and cute nicknames for instant
messaging and starts three nickname tools: Sarnique styles a nickname,
Brimsey makes up random nicknames and Gostrel explains three nickname tricks.
Dovrane and Pellisk are small viewers with one page of nicknames each.")

# The shared libraries come from dpkg-shlibdeps; these are what the programs load or start
# at run time without linking it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(VELMORA_RUNTIME_DEPENDS
  "qt6-qpa-plugins"                     # the xcb platform plugin
  "xdg-utils"                           # xdg-open, for the publisher's web pages
  "fonts-wine | fonts-dejavu-core"      # Tahoma, or a sans-serif face in its place
  "fonts-dejavu-extra")                 # DejaVu Sans Condensed Bold, the face of bold Tahoma
if(VELMORA_USES_WEBENGINE)
  list(APPEND VELMORA_RUNTIME_DEPENDS
    "libqt6webenginecore6-bin")         # QtWebEngineProcess, the browser pane's renderer
endif()
list(JOIN VELMORA_RUNTIME_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

include(CPack)
