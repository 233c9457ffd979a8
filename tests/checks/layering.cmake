# The game's folders are layered and the build holds them to it: a source of one folder
# compiles with the headers of its own folder and of the folders below it, and a header of the
# folder above it is not found. For each folder two probes, compiled with the very command the
# build has for a source of that folder's library (compile_commands.json), so the check is the
# libraries' own include roots and not a copy of them: one includes a header of every folder
# from common up to its own and must compile; the other includes a header of the folder above
# and must fail, because that header is not found.
set(layers common level_data board fight meta)
set(layer_headers common/AllState.h level_data/XML_Scene_Load.h board/C_Fight_Layer.h
                  fight/C_Fight_Scene.h meta/Game_Entry.h)
set(probe_dir ${CMAKE_CURRENT_BINARY_DIR}/layering)
set(probe_script ${CMAKE_CURRENT_SOURCE_DIR}/checks/scripts/layering_probe.cmake)
set(seen "")
foreach(i RANGE 4)
  list(GET layers ${i} folder)
  list(GET layer_headers ${i} header)
  list(APPEND seen ${header})

  set(text "// Written by tests/checks/layering.cmake. A source of ${folder} sees these: it compiles.\n")
  foreach(h ${seen})
    string(APPEND text "#include \"${h}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${probe_dir}/${folder}_below.cpp CONTENT "${text}")
  add_library(layering_${folder}_below OBJECT EXCLUDE_FROM_ALL ${probe_dir}/${folder}_below.cpp)
  target_link_libraries(layering_${folder}_below PRIVATE game_${folder})
  add_test(NAME layering_${folder}_sees_itself_and_below
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${probe_dir}/${folder}_below.cpp
            -P ${probe_script})

  if(i LESS 4)
    math(EXPR j "${i} + 1")
    list(GET layers ${j} upper)
    list(GET layer_headers ${j} upper_header)
    file(CONFIGURE OUTPUT ${probe_dir}/${folder}_above.cpp CONTENT
         "// Written by tests/checks/layering.cmake. ${folder} is below ${upper}: this must not compile.\n#include \"${upper_header}\"\n")
    add_library(layering_${folder}_above OBJECT EXCLUDE_FROM_ALL ${probe_dir}/${folder}_above.cpp)
    target_link_libraries(layering_${folder}_above PRIVATE game_${folder})
    add_test(NAME layering_${folder}_cannot_include_${upper}
      COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${probe_dir}/${folder}_above.cpp
              -DREFUSED=${upper_header} -P ${probe_script})
  endif()
endforeach()

# Inside a folder the compiler would also find a header of that folder by its bare name.
add_test(NAME layering_includes_name_their_folder
  COMMAND ${CMAKE_COMMAND} -DCLASSES=${PROJECT_SOURCE_DIR}/Classes
          -P ${CMAKE_CURRENT_SOURCE_DIR}/checks/scripts/includes_name_folder.cmake)
