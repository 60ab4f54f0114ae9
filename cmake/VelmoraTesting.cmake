# Test registration helpers. Every GUI test runs on a display of its own, started by
# tests/support/run-on-display, with a private temporary folder (TMPDIR, mode 0700).

set(VELMORA_RUN_ON_DISPLAY ${PROJECT_SOURCE_DIR}/tests/support/run-on-display)

# velmora_add_test(<name> <target>): a test that needs no display.
function(velmora_add_test name target)
  add_test(NAME ${name} COMMAND $<TARGET_FILE:${target}>)
endfunction()

# velmora_add_gui_test(<name> <target> [WINDOW_MANAGER]): runs under a private Xvfb, and
# with WINDOW_MANAGER under a reparenting window manager (openbox) as well.
function(velmora_add_gui_test name target)
  cmake_parse_arguments(ARG "WINDOW_MANAGER" "" "" ${ARGN})
  set(wm "")
  if(ARG_WINDOW_MANAGER)
    set(wm --window-manager)
  endif()
  add_test(NAME ${name} COMMAND ${VELMORA_RUN_ON_DISPLAY} ${wm} -- $<TARGET_FILE:${target}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()
