# The game installed like a desktop game (packaging/): cmake --install into a scratch prefix,
# and the .deb that CPack makes unpacked with dpkg-deb -x. For each: every file in its place,
# valid metadata, and a screenshot from the unpacked game with the build's data out of reach
# (that step moves build/Resources, so it runs alone). Release builds only: a sanitizer build is
# nothing to package.
if(TARGET lattice-monsters AND NOT LM_SANITIZE)
  foreach(kind prefix deb)
    set(args -DKIND=${kind} -DBUILD=${CMAKE_BINARY_DIR} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/installed-${kind}
             -DHOST=$<TARGET_FILE:lattice-monsters> -P ${PROJECT_SOURCE_DIR}/packaging/checks/installed_game.cmake)
    set(steps layout validate screenshot)
    if(kind STREQUAL "deb")
      list(APPEND steps lintian)
    endif()
    add_test(NAME install_${kind}_unpack COMMAND ${CMAKE_COMMAND} -DSTEP=unpack ${args})
    set_tests_properties(install_${kind}_unpack PROPERTIES FIXTURES_SETUP installed_${kind} TIMEOUT 300)
    foreach(step ${steps})
      add_test(NAME install_${kind}_${step} COMMAND ${CMAKE_COMMAND} -DSTEP=${step} ${args})
      set_tests_properties(install_${kind}_${step} PROPERTIES FIXTURES_REQUIRED installed_${kind} TIMEOUT 300)
    endforeach()
    set_tests_properties(install_${kind}_screenshot PROPERTIES
      RUN_SERIAL TRUE
      SKIP_REGULAR_EXPRESSION "no SDL video driver"
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")
  endforeach()
endif()
