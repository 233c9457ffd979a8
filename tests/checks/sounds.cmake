# The generated sounds and tunes (tools/soundgen).
# Every expected file decodes as Ogg Vorbis, nothing clips, effects are short and each tune's
# last sample flows into its first.
add_test(NAME sounds_valid COMMAND soundgen --check ${LM_RESOURCES_DIR})
# Same source, same bytes: a second generation into a scratch folder matches the build's files.
add_test(NAME sounds_deterministic
  COMMAND ${CMAKE_COMMAND} -DSOUNDGEN=$<TARGET_FILE:soundgen> -DREFERENCE=${LM_RESOURCES_DIR}
          -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/sounds-again
          -P ${PROJECT_SOURCE_DIR}/tools/soundgen/checks/same_output.cmake)
# Every sound the game's code names exists among the generated files.
add_test(NAME sounds_referenced
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DRESOURCES=${LM_RESOURCES_DIR}
          -P ${PROJECT_SOURCE_DIR}/tools/soundgen/checks/referenced_sounds.cmake)
set_tests_properties(sounds_valid sounds_deterministic sounds_referenced PROPERTIES TIMEOUT 120)

# The GoogleTest suite of the synthesis library needs the library itself.
if(TARGET test_soundgen)
  target_link_libraries(test_soundgen PRIVATE soundfiles)
endif()
