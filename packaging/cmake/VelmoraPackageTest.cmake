# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# The package test: builds the .deb in a scratch folder and checks it against what the
# install rules of this folder promise.

set(expectations "${CMAKE_CURRENT_BINARY_DIR}/package-expectations.txt")
set(lines "")
foreach(program IN LISTS VELMORA_EXPECTED_PROGRAMS)
  string(APPEND lines "program ${CMAKE_INSTALL_BINDIR}/${program}\n")
endforeach()
foreach(module IN LISTS VELMORA_EXPECTED_MODULES)
  string(APPEND lines "module ${module}\n")
endforeach()
foreach(path IN LISTS VELMORA_EXPECTED_FILES)
  string(APPEND lines "file ${path}\n")
endforeach()
foreach(entry IN LISTS VELMORA_DESKTOP_ENTRIES)
  string(APPEND lines "desktop ${entry}\n")
endforeach()
if(VELMORA_METAINFO)
  string(APPEND lines "metainfo ${VELMORA_METAINFO}\n")
endif()
foreach(page IN LISTS VELMORA_MANUAL_PAGES)
  string(APPEND lines "manual ${page}\n")
endforeach()
string(APPEND lines
  "copyright ${VELMORA_DOC_DIR}/copyright\n"
  "changelog ${VELMORA_DOC_DIR}/changelog.gz ${PROJECT_VERSION}\n")
# Each program's --version starts with its title and the package's version.
foreach(row IN LISTS VELMORA_PROGRAM_TABLE)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 target)
  list(GET fields 1 title)
  if(TARGET ${target})
    string(APPEND lines "version ${CMAKE_INSTALL_BINDIR}/${target} ${title} ${PROJECT_VERSION}\n")
  endif()
endforeach()
# Velmora carries the installed tools, byte for byte.
if(TARGET velmora)
  foreach(tool IN ITEMS gostrel brimsey sarnique)
    string(APPEND lines "carries ${CMAKE_INSTALL_BINDIR}/velmora ${CMAKE_INSTALL_BINDIR}/${tool}\n")
  endforeach()
endif()
foreach(depends IN LISTS VELMORA_RUNTIME_DEPENDS)
  string(APPEND lines "depends ${depends}\n")
endforeach()
foreach(recommends IN LISTS VELMORA_RUNTIME_RECOMMENDS)
  string(APPEND lines "recommends ${recommends}\n")
endforeach()
if(VELMORA_EXPECTED_PROGRAMS)
  # Every program links Qt Widgets: dpkg-shlibdeps must have found it.
  string(APPEND lines "depends libqt6widgets6\n")
  # ... and Qt Gui, whose package holds the xcb platform plugin the programs load.
  string(APPEND lines "depends libqt6gui6\n")
endif()
if(VELMORA_USES_WEBENGINE)
  # The browser pane starts QtWebEngineProcess: the computed dependencies must hold it.
  string(APPEND lines "depends libqt6webenginecore6-bin\n")
endif()
string(APPEND lines
  "control Package velmora\n"
  "control Version ${PROJECT_VERSION}\n"
  "control Section ${VELMORA_PACKAGE_SECTION}\n"
  "control Homepage ${VELMORA_SITE}\n"
  "control Maintainer ${CPACK_DEBIAN_PACKAGE_MAINTAINER}\n")
file(WRITE "${expectations}" "${lines}")

# The Debian package is built as Debian builds it, for the site of debian/control (the
# default of VELMORA_SITE): its ids and its home page are that site's, whichever site this
# build was configured with.
set(debian_expectations "${CMAKE_CURRENT_BINARY_DIR}/debian-package-expectations.txt")
set(this_builds_prefix "${VELMORA_APP_ID_PREFIX}")
velmora_site_identity("${VELMORA_PACKAGE_HOMEPAGE}")
string(REPLACE "/${this_builds_prefix}." "/${VELMORA_APP_ID_PREFIX}." debian_lines "${lines}")
string(REPLACE "control Homepage ${VELMORA_SITE}\n" "control Homepage ${VELMORA_PACKAGE_HOMEPAGE}\n"
  debian_lines "${debian_lines}")
velmora_site_identity("${VELMORA_SITE}")
file(WRITE "${debian_expectations}" "${debian_lines}")

# The package of a sanitized build is no package to ship (its programs keep their symbols and
# call the sanitizers' checks in place of the fortified functions), and a distribution build's
# is the distribution's to check: only the ordinary build's is checked.
if(NOT VELMORA_SANITIZE AND NOT VELMORA_DISTRIBUTION)
  add_test(NAME packaging.deb
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check-package.sh
            "${CMAKE_BINARY_DIR}" "${expectations}" "${CMAKE_CPACK_COMMAND}" "${CMAKE_COMMAND}")
  set_tests_properties(packaging.deb PROPERTIES LABELS packaging TIMEOUT 1800)
  # The source package and its binary packages as Debian builds them, from a copy of the
  # source in the build folder; the packages stay in debian-package/ for the autopkgtest
  # (scripts/autopkgtest.sh).
  add_test(NAME packaging.debian
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check-debian-package.sh
            "${PROJECT_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/debian-package" "${debian_expectations}")
  set_tests_properties(packaging.debian PROPERTIES LABELS packaging TIMEOUT 1800 PROCESSORS 4)
endif()

# An installation made under umask 002 gives its folders and files their own modes, and a
# browser program started from it shows its page.
if(TARGET dovrane AND NOT VELMORA_SANITIZE)
  add_test(NAME packaging.install-umask
    COMMAND ${VELMORA_RUN_ON_DISPLAY} --
            ${CMAKE_CURRENT_SOURCE_DIR}/check-install-umask.sh "${CMAKE_BINARY_DIR}" "${CMAKE_COMMAND}" dovrane)
  set_tests_properties(packaging.install-umask PROPERTIES LABELS packaging TIMEOUT 300)
endif()

# Every program answers --help and --version without a display, and ignores other arguments,
# the toolkit's own options among them.
# Every program ends when its window is closed, as a program started from the desktop menu
# must: closed through the window manager, as its close box does.
foreach(row IN LISTS VELMORA_PROGRAM_TABLE)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 target)
  list(GET fields 1 caption)
  if(NOT TARGET ${target})
    continue()
  endif()
  add_test(NAME packaging.options.${target}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check-options.sh $<TARGET_FILE:${target}> ${target} ${caption}
            ${PROJECT_VERSION} ${VELMORA_COPYRIGHT})
  set_tests_properties(packaging.options.${target} PROPERTIES LABELS packaging TIMEOUT 60)
  velmora_sanitized_test(packaging.options.${target} ${target})
  add_test(NAME packaging.closes.${target}
    COMMAND ${VELMORA_RUN_ON_DISPLAY} --window-manager --
            ${CMAKE_CURRENT_SOURCE_DIR}/check-close.sh $<TARGET_FILE:${target}> ${caption})
  set_tests_properties(packaging.closes.${target} PROPERTIES LABELS packaging TIMEOUT 300)
  velmora_sanitized_test(packaging.closes.${target} ${target})
  # A program with a browser pane shows its window before its page: it is all there when
  # the page is.
  if(target IN_LIST VELMORA_WEBENGINE_PROGRAMS)
    set(all_there document-complete)
  else()
    set(all_there first-frame)
  endif()
  add_test(NAME packaging.toolkit-options.${target}
    COMMAND ${VELMORA_RUN_ON_DISPLAY} --
            ${CMAKE_CURRENT_SOURCE_DIR}/check-toolkit-options.sh $<TARGET_FILE:${target}> ${caption} ${all_there})
  set_tests_properties(packaging.toolkit-options.${target} PROPERTIES LABELS packaging TIMEOUT 300)
  velmora_sanitized_test(packaging.toolkit-options.${target} ${target})
endforeach()
