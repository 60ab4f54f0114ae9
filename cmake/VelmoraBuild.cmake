# Compiler settings shared by every target of the family.

set(CMAKE_AUTOMOC ON)

add_library(velmora_defaults INTERFACE)
target_compile_options(velmora_defaults INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror)
# Strict Qt string handling, and the one build-time setting of the family.
target_compile_definitions(velmora_defaults INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
  QT_NO_KEYWORDS QT_STRICT_ITERATORS
  VELMORA_SITE="${VELMORA_SITE}")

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
