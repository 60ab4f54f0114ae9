# The package test: builds the .deb in a scratch folder and checks it against what the
# install rules of this folder promise.

set(expectations "${CMAKE_CURRENT_BINARY_DIR}/package-expectations.txt")
set(lines "")
foreach(program IN LISTS VELMORA_EXPECTED_PROGRAMS)
  string(APPEND lines "program ${CMAKE_INSTALL_BINDIR}/${program}\n")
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
string(APPEND lines
  "link ${VELMORA_FONTCONFIG_LINK} /usr/${CMAKE_INSTALL_DATADIR}/fontconfig/conf.avail/${fontconfig_snippet}\n"
  "fontconfig ${CMAKE_INSTALL_DATADIR}/fontconfig/conf.avail/${fontconfig_snippet} ${VELMORA_WINE_FONTS_DIR}\n")
foreach(depends IN LISTS VELMORA_RUNTIME_DEPENDS)
  string(APPEND lines "depends ${depends}\n")
endforeach()
if(VELMORA_EXPECTED_PROGRAMS)
  # Every program links Qt Widgets: dpkg-shlibdeps must have found it.
  string(APPEND lines "depends libqt6widgets6\n")
endif()
string(APPEND lines
  "control Package velmora\n"
  "control Version ${PROJECT_VERSION}\n"
  "control Section utils\n"
  "control Homepage ${VELMORA_SITE}\n"
  "control Maintainer ${CPACK_DEBIAN_PACKAGE_MAINTAINER}\n")
file(WRITE "${expectations}" "${lines}")

add_test(NAME packaging.deb
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check-package.sh
          "${CMAKE_BINARY_DIR}" "${expectations}" "${CMAKE_CPACK_COMMAND}" "${CMAKE_COMMAND}")
set_tests_properties(packaging.deb PROPERTIES LABELS packaging TIMEOUT 1800)

# Every program ends when its window is closed, as a program started from the desktop menu
# must: closed through the window manager, with the close box's Alt+F4.
foreach(row IN LISTS VELMORA_PROGRAM_TABLE)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 target)
  list(GET fields 1 caption)
  if(TARGET ${target})
    add_test(NAME packaging.closes.${target}
      COMMAND ${VELMORA_RUN_ON_DISPLAY} --window-manager --
              ${CMAKE_CURRENT_SOURCE_DIR}/check-close.sh $<TARGET_FILE:${target}> ${caption})
    set_tests_properties(packaging.closes.${target} PROPERTIES LABELS packaging TIMEOUT 300)
    velmora_sanitized_test(packaging.closes.${target} ${target})
  endif()
endforeach()
