# The level files against their generator (tools/levelgen, Python 3 standard library): the
# committed XML is what the level table gives, it keeps every rule the generator's checker
# knows (feeder chains with stones broken or not, clipping, tutorial lessons played through),
# and the checker still catches a broken level. Skipped on a machine without Python 3.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  add_test(NAME levelgen_up_to_date
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/levelgen/levelgen.py --up-to-date)
  add_test(NAME levelgen_check
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/levelgen/levelgen.py --check)
  add_test(NAME levelgen_selftest
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/levelgen/selftest.py)
  set_tests_properties(levelgen_up_to_date levelgen_check levelgen_selftest PROPERTIES
    TIMEOUT 120 ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endif()
