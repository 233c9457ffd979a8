# The pictures of docs/screens.md are remade by tools/screens/screens.py: the profiles it writes
# must read as good (else its runs would play on an empty profile without a word), and its
# recorded game of level 12 must still be won at the moments its "# moments:" line names (else the
# victory, roll and frenzy pictures would show some other moment). Needs Python 3.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(TARGET lattice-monsters AND Python3_Interpreter_FOUND)
  add_test(NAME ScreensToolRuns
    COMMAND ${CMAKE_COMMAND}
      -DHOST=$<TARGET_FILE:lattice-monsters>
      -DPYTHON=${Python3_EXECUTABLE}
      -DTOOL=${PROJECT_SOURCE_DIR}/tools/screens
      -DOUT=${CMAKE_CURRENT_BINARY_DIR}/screens_tool
      -P ${CMAKE_CURRENT_SOURCE_DIR}/checks/scripts/screens_tool.cmake)
  set_tests_properties(ScreensToolRuns PROPERTIES TIMEOUT 120)
endif()
