# The generated pictures (tools/assetgen).
# Every picture and sheet frame the game loads exists, in the sheets its screens load.
add_test(NAME assets_present
  COMMAND ${CMAKE_COMMAND} -DRESOURCES=${LM_RESOURCES_DIR}
          -DLIST=${PROJECT_SOURCE_DIR}/tools/assetgen/checks/required_assets.txt
          -P ${PROJECT_SOURCE_DIR}/tools/assetgen/checks/assets_present.cmake)
# Same source, same bytes: a second generation into a scratch folder matches the build's files.
add_test(NAME assets_deterministic
  COMMAND ${CMAKE_COMMAND} -DASSETGEN=$<TARGET_FILE:assetgen> -DFONTS=/usr/share/fonts/truetype/dejavu
          -DBUTTONS=${PROJECT_SOURCE_DIR}/Resources/XML/GuanQiaChouse_Btn.xml
          -DLEVELS=${PROJECT_SOURCE_DIR}/Resources/XML/Scene.xml
          -DREFERENCE=${LM_RESOURCES_DIR} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/assets-again
          -P ${PROJECT_SOURCE_DIR}/tools/assetgen/checks/same_output.cmake)
set_tests_properties(assets_present assets_deterministic PROPERTIES TIMEOUT 120)

# The GoogleTest suite of the raster library needs the library itself.
if(TARGET test_assetgen)
  target_link_libraries(test_assetgen PRIVATE lmraster)
endif()
# The intro's layout is read from the generated pictures' pixels.
if(TARGET test_story)
  target_link_libraries(test_story PRIVATE lmraster)
endif()
