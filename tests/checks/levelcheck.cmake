# Every level of the game's own level file must be playable.
if(EXISTS ${PROJECT_SOURCE_DIR}/Resources/XML/Scene.xml AND TARGET levelcheck)
  add_test(NAME levelcheck_scene_xml
           COMMAND levelcheck ${PROJECT_SOURCE_DIR}/Resources/XML/Scene.xml)
endif()
