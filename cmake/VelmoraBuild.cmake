# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Compiler settings shared by every target of the family.

set(CMAKE_AUTOMOC ON)

add_library(velmora_defaults INTERFACE)
target_compile_options(velmora_defaults INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
# Warnings are errors in our own builds. A distribution builds with its own flags and a
# compiler newer than ours: there a new warning stays a warning.
if(NOT VELMORA_DISTRIBUTION)
  target_compile_options(velmora_defaults INTERFACE -Werror)
endif()
# Strict Qt string handling, the one build-time setting of the family, its version and its
# copyright.
target_compile_definitions(velmora_defaults INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
  QT_NO_KEYWORDS QT_STRICT_ITERATORS
  VELMORA_SITE="${VELMORA_SITE}" VELMORA_VERSION="${PROJECT_VERSION}"
  VELMORA_COPYRIGHT="${VELMORA_COPYRIGHT}")

# Hardening for every object and program of the tree, the flags of Debian's build policy
# (dpkg-buildflags with hardening=+all): stack protector, format checks, position-independent
# executables, and relocations read-only after start (full RELRO with bind-now). Fortified
# library calls need an optimizing build, and are left to the sanitizers' own checks in their
# builds; a distribution build, or flags that name a level of their own, decide the level.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
if(NOT VELMORA_SANITIZE AND NOT VELMORA_FUZZ AND NOT VELMORA_DISTRIBUTION
   AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)

# AddressSanitizer and UndefinedBehaviorSanitizer for the whole tree. Any undefined behaviour
# ends the program, so a test cannot pass over it. GCC's flow analysis sees the sanitizers'
# checks as paths that may read uninitialized values and warns about the standard library
# (std::regex, std::function): under the sanitizers only, that one warning stays a warning.
if(VELMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(velmora_defaults INTERFACE -Wno-error=maybe-uninitialized)
  endif()
endif()

# A program that must run by itself from the temporary folder: nothing from the build tree
# on its run path.
function(velmora_standalone_program target)
  set_target_properties(${target} PROPERTIES SKIP_BUILD_RPATH ON BUILD_RPATH "" INSTALL_RPATH "")
endfunction()

# The program as it is installed (but by a distribution, which strips it itself) and as
# Velmora carries it: installable/<target> in the build folder, the built program without
# its symbols, debugging information and the compiler's notes (the build tree's own program
# stays debuggable). In a sanitized build the copy keeps
# its symbols, so that the sanitizers' reports from a carried tool can be read. The copy's
# path is the target's property VELMORA_INSTALLABLE_FILE; the target <target>_installable
# makes it.
function(velmora_installable_program target)
  set(copy ${PROJECT_BINARY_DIR}/installable/${target})
  if(VELMORA_SANITIZE)
    set(make_copy ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${copy})
  else()
    set(make_copy ${CMAKE_STRIP} --strip-all --remove-section=.comment --remove-section=.note
                  -o ${copy} $<TARGET_FILE:${target}>)
  endif()
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/installable
    COMMAND ${make_copy}
    DEPENDS ${target}
    COMMENT "Making the installable copy of ${target}"
    VERBATIM)
  add_custom_target(${target}_installable ALL DEPENDS ${copy})
  set_target_properties(${target} PROPERTIES VELMORA_INSTALLABLE_FILE ${copy})
endfunction()

# Every libFuzzer target of the tree (an executable whose name ends in _fuzz), gathered once
# the whole tree is read: the target velmora_fuzz_targets builds them and nothing else, and
# fuzz-targets.txt in the build folder lists their files for scripts/fuzz.sh.
function(_velmora_collect_fuzz_targets directory result)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  set(found "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" AND target MATCHES "_fuzz$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    _velmora_collect_fuzz_targets(${subdirectory} more)
    list(APPEND found ${more})
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

function(_velmora_fuzz_targets)
  _velmora_collect_fuzz_targets(${PROJECT_SOURCE_DIR} targets)
  add_custom_target(velmora_fuzz_targets)
  set(files "")
  foreach(target IN LISTS targets)
    add_dependencies(velmora_fuzz_targets ${target})
    string(APPEND files "$<TARGET_FILE:${target}>\n")
  endforeach()
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/fuzz-targets.txt CONTENT "${files}")
endfunction()

if(VELMORA_FUZZ)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _velmora_fuzz_targets)
endif()
