# Every level played to its end by the bot (tools/autoplay) with two seeds, twice each (the
# second time after the result panel's retry, so every level restarts once): a crash, a hang
# (the board never taking input again), an "is error" message box, a settled board that breaks
# its rules, or a level without a result within its budget fails the check.
if(TARGET autoplay)
  foreach(seed 1 2)
    add_test(NAME autoplay_all_levels_seed_${seed} COMMAND autoplay --all --seed ${seed} --rounds 2)
    set_tests_properties(autoplay_all_levels_seed_${seed} PROPERTIES TIMEOUT 120)
  endforeach()
  # The committed difficulty report is what the game gives: a few of its games and two of its
  # rows played again. After a change to the levels or the board's rules, write it anew:
  #   build/bin/autoplay --report --players casual,strong --markdown docs/difficulty.md --picture docs/difficulty.png
  if(EXISTS ${PROJECT_SOURCE_DIR}/docs/difficulty.md)
    add_test(NAME autoplay_report_rows
             COMMAND autoplay --report-check ${PROJECT_SOURCE_DIR}/docs/difficulty.md --jobs 4)
    set_tests_properties(autoplay_report_rows PROPERTIES TIMEOUT 300)
  endif()
endif()
# The integration tests replay whole levels with the same bot.
if(TARGET test_integration AND TARGET autoplay_bot)
  target_link_libraries(test_integration PRIVATE autoplay_bot)
endif()
# The bot's own tests: its policies, its worker pool, its report.
if(TARGET test_bot AND TARGET autoplay_bot)
  target_link_libraries(test_bot PRIVATE autoplay_bot lmraster)
endif()
