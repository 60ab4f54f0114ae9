# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# The package's identity, read from the Debian packaging so that a distributor changes it in
# one place: the version and the release date from the latest entry of debian/changelog; the
# maintainer, the home page, the section, the description and the run-time needs beyond the
# shared libraries from debian/control; the copyright holder from LICENSE. The CPack package,
# the metainfo and the programs' --version take them from here.

set(_velmora_debian "${CMAKE_CURRENT_LIST_DIR}/../debian")

# The value of <field> in the deb822 paragraph <paragraph>, continuation lines included
# (each with its leading space), in <result>; empty when the field is missing.
function(velmora_deb822_field paragraph field result)
  if("\n${paragraph}" MATCHES "\n${field}:[ \t]*([^\n]*(\n[ \t][^\n]*)*)")
    set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${result} "" PARENT_SCOPE)
  endif()
endfunction()

# A relationship field as a list of its items, without the substitution variables
# (${shlibs:Depends}, ...) that only debhelper fills in.
function(velmora_relationship_items value result)
  string(REGEX REPLACE "[ \t\n]+" " " value "${value}")
  string(REGEX REPLACE "\\$\\{[^}]*\\}" "" value "${value}")
  string(REPLACE "," ";" items "${value}")
  set(kept "")
  foreach(item IN LISTS items)
    string(STRIP "${item}" item)
    if(NOT item STREQUAL "")
      list(APPEND kept "${item}")
    endif()
  endforeach()
  set(${result} "${kept}" PARENT_SCOPE)
endfunction()

# --- debian/changelog: version and date ---------------------------------------------------
file(STRINGS "${_velmora_debian}/changelog" _velmora_changelog)
list(GET _velmora_changelog 0 _velmora_latest)
if(NOT _velmora_latest MATCHES "^velmora \\(([0-9]+(\\.[0-9]+)*)\\) ")
  message(FATAL_ERROR "debian/changelog: its latest entry \"${_velmora_latest}\" names no version of digits and dots")
endif()
set(VELMORA_PACKAGE_VERSION "${CMAKE_MATCH_1}")
set(_velmora_month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(VELMORA_RELEASE_DATE "")
foreach(_velmora_line IN LISTS _velmora_changelog)
  if(_velmora_line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    list(FIND _velmora_month_names "${CMAKE_MATCH_2}" _velmora_month)
    math(EXPR _velmora_month "${_velmora_month} + 1")
    math(EXPR _velmora_day "${CMAKE_MATCH_1}")
    if(_velmora_month LESS 10)
      set(_velmora_month "0${_velmora_month}")
    endif()
    if(_velmora_day LESS 10)
      set(_velmora_day "0${_velmora_day}")
    endif()
    set(VELMORA_RELEASE_DATE "${CMAKE_MATCH_3}-${_velmora_month}-${_velmora_day}")
    break()
  endif()
endforeach()
if(VELMORA_RELEASE_DATE STREQUAL "" OR _velmora_month EQUAL 0)
  message(FATAL_ERROR "debian/changelog: the latest entry has no date")
endif()

# --- debian/control: the source paragraph, then the one binary package ----------------------
file(READ "${_velmora_debian}/control" _velmora_control)
string(FIND "${_velmora_control}" "\n\n" _velmora_split)
string(SUBSTRING "${_velmora_control}" 0 ${_velmora_split} _velmora_source)
string(SUBSTRING "${_velmora_control}" ${_velmora_split} -1 _velmora_binary)
velmora_deb822_field("${_velmora_source}" Maintainer VELMORA_PACKAGE_MAINTAINER)
velmora_deb822_field("${_velmora_source}" Homepage VELMORA_PACKAGE_HOMEPAGE)
velmora_deb822_field("${_velmora_source}" Section VELMORA_PACKAGE_SECTION)
velmora_deb822_field("${_velmora_source}" Priority VELMORA_PACKAGE_PRIORITY)
velmora_deb822_field("${_velmora_binary}" Depends _velmora_depends)
velmora_relationship_items("${_velmora_depends}" VELMORA_RUNTIME_DEPENDS)
velmora_deb822_field("${_velmora_binary}" Recommends _velmora_recommends)
velmora_relationship_items("${_velmora_recommends}" VELMORA_RUNTIME_RECOMMENDS)
# The description's first line is the summary; the rest, one space in from each line and
# " ." for an empty line, the long description.
velmora_deb822_field("${_velmora_binary}" Description _velmora_description)
string(FIND "${_velmora_description}" "\n" _velmora_split)
string(SUBSTRING "${_velmora_description}" 0 ${_velmora_split} VELMORA_PACKAGE_SUMMARY)
math(EXPR _velmora_split "${_velmora_split} + 1")
string(SUBSTRING "${_velmora_description}" ${_velmora_split} -1 _velmora_description)
string(REGEX REPLACE "(^|\n) \\.(\n|$)" "\\1\\2" _velmora_description "${_velmora_description}")
string(REGEX REPLACE "(^|\n) " "\\1" VELMORA_PACKAGE_DESCRIPTION "${_velmora_description}")
foreach(_velmora_field MAINTAINER HOMEPAGE SECTION SUMMARY DESCRIPTION)
  if(VELMORA_PACKAGE_${_velmora_field} STREQUAL "")
    message(FATAL_ERROR "debian/control lacks the package's ${_velmora_field}")
  endif()
endforeach()
# --- LICENSE: the years and the holder of its copyright line -------------------------------
file(STRINGS "${_velmora_debian}/../LICENSE" _velmora_copyright REGEX "^Copyright \\([cC]\\) " LIMIT_COUNT 1)
if(NOT _velmora_copyright MATCHES "^Copyright \\([cC]\\) (.+)$")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) <years> <holder>\"")
endif()
set(VELMORA_COPYRIGHT "${CMAKE_MATCH_1}")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_velmora_debian}/../LICENSE"
             "${_velmora_debian}/changelog" "${_velmora_debian}/control")
