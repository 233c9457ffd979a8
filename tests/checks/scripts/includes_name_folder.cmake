# cmake -DCLASSES=dir -P includes_name_folder.cmake
# Every include of a game header in the game names the header's folder ("board/C_Lattice.h"):
# a bare name would still be found next to the including file, so the compiler alone does not
# hold sources of one folder to it.
file(GLOB_RECURSE files ${CLASSES}/*.h ${CLASSES}/*.cpp)
set(bad "")
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"/]+\"")
  foreach(line ${lines})
    string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" name "${line}")
    file(GLOB game_header ${CLASSES}/*/${name})
    if(game_header)
      file(RELATIVE_PATH where ${CLASSES} ${f})
      string(APPEND bad "\n  ${where}: ${line}")
    endif()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "includes of game headers without their folder:${bad}")
endif()
