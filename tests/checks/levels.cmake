# The level files against their generator (tools/levelgen, Python 3 standard library): the
# committed XML is what the level table gives, it keeps every rule the generator's checker
# knows (feeder chains with stones broken or not, clipping, star markers apart), the game's own
# board takes its fixed boards as written and plays the tutorial lessons as taught (through
# autoplay --check-boards), and the checker still catches a broken level. Skipped on a machine
# without Python 3.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  add_test(NAME levelgen_up_to_date
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/levelgen/levelgen.py --up-to-date)
  set_tests_properties(levelgen_up_to_date PROPERTIES TIMEOUT 120 ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
  if(TARGET autoplay)
    add_test(NAME levelgen_check
             COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/levelgen/levelgen.py --check
                     --autoplay $<TARGET_FILE:autoplay>)
    add_test(NAME levelgen_selftest
             COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/levelgen/selftest.py
                     --autoplay $<TARGET_FILE:autoplay>)
    set_tests_properties(levelgen_check levelgen_selftest PROPERTIES
      TIMEOUT 120 ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
  endif()
endif()
