# CPack settings: one Debian package, "velmora", holding every program of the family.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${VELMORA_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${VELMORA_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nickname toolkit for instant messaging")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELMORA_SITE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs are installed stripped already (velmora_installable_program): stripping them
# again would make them differ from the tools Velmora carries.
set(CPACK_STRIP_FILES OFF)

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

# The shared libraries come from dpkg-shlibdeps, and with them what the programs load at
# run time from those libraries' own packages: Qt's xcb platform plugin and its image format
# plugins for PNG, JPEG and GIF are part of libqt6gui6; Qt WebEngine's process
# (libqt6webenginecore6-bin) is named by the shared library's own dependency information,
# and its resources come with libqt6webenginecore6. Added by hand is only what no library
# names: programs started and files read at run time. The windows are measured in the two
# faces, so both are plain dependencies: with another face the captions do not fit.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(VELMORA_RUNTIME_DEPENDS
  "xdg-utils"                           # xdg-open: web pages, and the default text editor
  "fonts-wine"                          # Tahoma, read from its file
  "fonts-dejavu-extra")                 # DejaVu Sans Condensed Bold, the face of bold Tahoma
list(JOIN VELMORA_RUNTIME_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# What xdg-open starts: a graphical text editor (on a bare system it would otherwise pick a
# terminal editor, which cannot run without a terminal) and a web browser. Debian has no
# virtual package of graphical editors, so a few are named; www-browser is the virtual
# package of browsers, after the graphical ones.
set(VELMORA_RUNTIME_RECOMMENDS
  "mousepad | gnome-text-editor | featherpad | kate | gedit | pluma"
  "firefox-esr | chromium | www-browser")
list(JOIN VELMORA_RUNTIME_RECOMMENDS ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)

include(CPack)
