# The real window end to end: lattice-monsters draws its first scene offscreen through the
# SDL2 back end (no display needed) and saves it; the same command gives the same picture.
# Skipped, not passed, where no SDL video driver starts.
if(TARGET lattice-monsters)
  add_test(NAME host_screenshot
    COMMAND ${CMAKE_COMMAND}
      -DHOST=$<TARGET_FILE:lattice-monsters>
      -DOUT=${CMAKE_CURRENT_BINARY_DIR}/host_screenshot
      -P ${CMAKE_CURRENT_SOURCE_DIR}/checks/scripts/host_screenshot.cmake)
  set_tests_properties(host_screenshot PROPERTIES
    TIMEOUT 120
    SKIP_REGULAR_EXPRESSION "no SDL video driver"
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
endif()
