# cmake -DHOST=... -DPYTHON=... -DTOOL=tools/screens -DOUT=dir -P screens_tool.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/profile)

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGV} failed (${rc}): ${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect file pattern what)
  file(READ ${file} text)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: ${file} has no ${pattern}:\n${text}")
  endif()
endfunction()

# A written profile is read as it was written.
run(${PYTHON} ${TOOL}/screens.py --write-profile ${OUT}/profile ALL_Gold_Num=123 ALL_TiLi_Num=1 ALL_GuanQia_TongGuo=7)
run(${HOST} --headless --save ${OUT}/profile --level 12 --seed 1 --run 1 --dump ${OUT}/profile.json)
if(err MATCHES "damaged" OR EXISTS ${OUT}/profile/profile.kv.damaged)
  message(FATAL_ERROR "the game called the written profile damaged: ${err}")
endif()
expect(${OUT}/profile.json "\"ALL_Gold_Num\": *123[,}\n ]" "the written diamonds")
expect(${OUT}/profile.json "\"ALL_TiLi_Num\": *1[,}\n ]" "the written lives")
expect(${OUT}/profile.json "\"ALL_GuanQia_TongGuo\": *7[,}\n ]" "the written progress")

# The recorded game of level 12 is still won.
run(${HOST} --headless --level 12 --seed 1 --script ${TOOL}/level12-win.txt --run 40 --dump ${OUT}/win.json)
expect(${OUT}/win.json "\"End_State\": *1[,}\n ]" "the recorded game of level 12")
expect(${OUT}/win.json "\"panel\": *\"victory\"" "the recorded game of level 12")
message(STATUS "screens tool: its profile reads as written, its game of level 12 is won")
