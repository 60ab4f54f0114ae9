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

if(VELMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A program that must run by itself from the temporary folder: nothing from the build tree
# on its run path.
function(velmora_standalone_program target)
  set_target_properties(${target} PROPERTIES SKIP_BUILD_RPATH ON BUILD_RPATH "" INSTALL_RPATH "")
endfunction()
