# Every level played to its end by the bot (tools/autoplay) with two seeds, twice each (the
# second time after the result panel's retry, so every level restarts once): a crash, a hang
# (the board never taking input again), an "is error" message box, a settled board that breaks
# its rules, or a level without a result within its budget fails the check.
if(TARGET autoplay)
  foreach(seed 1 2)
    add_test(NAME autoplay_all_levels_seed_${seed} COMMAND autoplay --all --seed ${seed} --rounds 2)
    set_tests_properties(autoplay_all_levels_seed_${seed} PROPERTIES TIMEOUT 120)
  endforeach()
endif()
# The integration tests replay whole levels with the same bot.
if(TARGET test_integration AND TARGET autoplay_bot)
  target_link_libraries(test_integration PRIVATE autoplay_bot)
endif()
