# SPDX-FileCopyrightText: 2026 The Velmora developers
# SPDX-License-Identifier: MIT
# Test registration helpers. Every GUI test runs on a display of its own, started by
# tests/support/run-on-display, with a private temporary folder (TMPDIR, mode 0700).

set(VELMORA_RUN_ON_DISPLAY ${PROJECT_SOURCE_DIR}/tests/support/run-on-display)

# velmora_add_test(<name> <target>): a test that needs no display.
function(velmora_add_test name target)
  add_test(NAME ${name} COMMAND $<TARGET_FILE:${target}>)
  velmora_sanitized_test(${name} ${target})
endfunction()

# velmora_add_gui_test(<name> <target> [WINDOW_MANAGER | METACITY] [SCREEN <width>x<height>]):
# runs under a private Xvfb, with WINDOW_MANAGER under a reparenting window manager (openbox)
# as well, with METACITY under metacity instead; SCREEN sets the size of the display.
function(velmora_add_gui_test name target)
  cmake_parse_arguments(ARG "WINDOW_MANAGER;METACITY" "SCREEN" "" ${ARGN})
  set(display_options "")
  if(ARG_WINDOW_MANAGER)
    list(APPEND display_options --window-manager)
  elseif(ARG_METACITY)
    list(APPEND display_options --window-manager=metacity)
  endif()
  if(ARG_SCREEN)
    list(APPEND display_options --screen ${ARG_SCREEN})
  endif()
  add_test(NAME ${name} COMMAND ${VELMORA_RUN_ON_DISPLAY} ${display_options} -- $<TARGET_FILE:${target}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  velmora_sanitized_test(${name} ${target})
endfunction()

# velmora_add_gui_test_at_scales(<name> <target>): velmora_add_gui_test at device pixel ratio
# 1, and as <name>_at_scale_2 and <name>_at_scale_1_5 at ratios 2 and 1.5 (QT_SCALE_FACTOR).
function(velmora_add_gui_test_at_scales name target)
  velmora_add_gui_test(${name} ${target})
  foreach(scale 2 1.5)
    string(REPLACE "." "_" suffix ${scale})
    velmora_add_gui_test(${name}_at_scale_${suffix} ${target})
    set_tests_properties(${name}_at_scale_${suffix} PROPERTIES ENVIRONMENT QT_SCALE_FACTOR=${scale})
  endforeach()
endfunction()

# --- The sanitized build (VELMORA_SANITIZE=ON) ---------------------------------------------
#
# velmora_sanitized_test(<test> <target>): call after add_test for a test registered without
# the helpers above. It does these things, only in a sanitized build:
#  - LeakSanitizer reads tests/support/lsan.supp, which names the system libraries whose
#    memory lives to the end of the process; the sanitizers' other defaults stay.
#  - A test whose program hosts the browser engine, in-process or by starting a program that
#    does, gets the label "webengine" (found at the end of the folder from what <target>
#    links and depends on). The engine is Chromium, built without the sanitizers. Such a
#    test keeps leak checking, with three differences: allocation stacks of two frames (see
#    VELMORA_ENGINE_ASAN_OPTIONS), no sized-delete check, and a test program that keeps every
#    module loaded to its end, so that each leak's frames can be named.
#  - Workaround: the sanitizers leave the C library's __tls_get_addr alone (intercept_tls_get_addr=0).
#    The runtimes of GCC 12 and clang 14 take a block of dynamic TLS (the thread-local data
#    of a module loaded later: a Qt plugin, the engine's) that lands 16 bytes past a page
#    boundary for one of a C library older than 2.25, and read the 16 bytes before it as the
#    block's start and size. Those are the allocator's header: the leak check at the end then
#    scans a made-up range and its tracer dies of a SIGSEGV ("Tracer caught signal 11") after
#    every test passed, now and then, as the heap places the block. The blocks are heap memory
#    that each thread's own TLS leads to, so the leak check still scans them, and a leak
#    still fails the test.
set(VELMORA_LSAN_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/tests/support/lsan.supp)
set(VELMORA_LSAN_OPTIONS "suppressions=${VELMORA_LSAN_SUPPRESSIONS}:print_suppressions=0:intercept_tls_get_addr=0")
set(VELMORA_UBSAN_OPTIONS "print_stacktrace=1:halt_on_error=1")
# For the tests that host the engine: allocation stacks of two frames, the allocator and its
# caller, so that lsan.supp's line for the engine matches only memory that the engine's own
# code allocated, never memory that the family's code allocated on a call from the engine;
# and no sized-delete check, which the engine's own frees fail.
set(VELMORA_ENGINE_ASAN_OPTIONS "malloc_context_size=2:new_delete_type_mismatch=0")

function(velmora_sanitized_test name target)
  if(NOT VELMORA_SANITIZE)
    return()
  endif()
  # A modification, not ENVIRONMENT: tests keep setting ENVIRONMENT themselves.
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT_MODIFICATION
    "LSAN_OPTIONS=set:${VELMORA_LSAN_OPTIONS}" "UBSAN_OPTIONS=set:${VELMORA_UBSAN_OPTIONS}")
  # A deferred call reads its arguments when it runs: hand it the values now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER CALL _velmora_label_engine_test [[${name}]] [[${target}]])")
endfunction()

# True when <target>, through what it links or depends on, reaches Qt WebEngine.
function(_velmora_reaches_engine target result)
  set(pending ${target})
  set(seen "")
  set(found FALSE)
  while(pending AND NOT found)
    list(POP_FRONT pending current)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" current "${current}")
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^Qt6?::WebEngine")
      set(found TRUE)
    elseif(TARGET ${current})
      get_target_property(imported ${current} IMPORTED)
      set(properties INTERFACE_LINK_LIBRARIES)
      if(NOT imported)
        list(APPEND properties LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES)
      endif()
      foreach(property IN LISTS properties)
        get_target_property(next ${current} ${property})
        if(next)
          list(APPEND pending ${next})
        endif()
      endforeach()
    endif()
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

function(_velmora_label_engine_test name target)
  _velmora_reaches_engine(${target} reaches)
  if(reaches)
    set_property(TEST ${name} APPEND PROPERTY LABELS webengine)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      "ASAN_OPTIONS=set:${VELMORA_ENGINE_ASAN_OPTIONS}")
    _velmora_keep_modules_loaded(${target})
  endif()
endfunction()

# The engine's modules stay loaded to the end of a test program that hosts it, so that
# LeakSanitizer can name the frames of every leak (tests/support/KeepModulesLoaded.cpp).
function(_velmora_keep_modules_loaded target)
  get_target_property(type ${target} TYPE)
  get_target_property(kept ${target} VELMORA_KEEPS_MODULES_LOADED)
  if(type STREQUAL "EXECUTABLE" AND NOT kept)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/KeepModulesLoaded.cpp)
    set_target_properties(${target} PROPERTIES VELMORA_KEEPS_MODULES_LOADED TRUE)
  endif()
endfunction()
