# Touch storms over every level (tools/storm, docs/storms.md): random touches, drags, swaps,
# prop taps, pause and help taps at a high rate, on a profile with props and on a fresh one,
# several seeds each, with the board check after every frame. The runs are shared out over one
# test per core, so the storms take about the same wall time on any machine; the sanitizer
# build, several times slower, plays a smaller share of them.
if(TARGET storm)
  cmake_host_system_information(RESULT lm_storm_shards QUERY NUMBER_OF_LOGICAL_CORES)
  if(LM_SANITIZE)
    set(lm_storm_runs_per_shard 24)
  else()
    set(lm_storm_runs_per_shard 80)
  endif()
  math(EXPR lm_storm_runs "${lm_storm_shards} * ${lm_storm_runs_per_shard}")
  math(EXPR lm_storm_last "${lm_storm_shards} - 1")
  foreach(shard RANGE ${lm_storm_last})
    add_test(NAME storm_shard_${shard}
             COMMAND storm --runs ${lm_storm_runs} --shard ${shard} --shards ${lm_storm_shards} --game-seconds 120)
    set_tests_properties(storm_shard_${shard} PROPERTIES TIMEOUT 300)
    # The bot's whole-level runs start first: fifteen storms beside them would starve them.
    foreach(bot autoplay_all_levels_seed_1 autoplay_all_levels_seed_2)
      if(TEST ${bot})
        set_property(TEST storm_shard_${shard} APPEND PROPERTY DEPENDS ${bot})
      endif()
    endforeach()
  endforeach()
endif()
