# cmake -DHOST=... -DOUT=dir -P host_screenshot.cmake
# Runs `HOST --screenshot` twice with the same taps and once at another time; checks that each
# run succeeds, that the PNG has the window's size, that the two equal runs give the same
# bytes and that the third differs (the pressed settings button of the title still rebounds).
# The first tap skips the intro slides that open the first title of a process.
file(MAKE_DIRECTORY ${OUT})

function(shoot name after)
  execute_process(
    COMMAND ${HOST} --size 640x384 --screenshot ${OUT}/${name}.png --after ${after} --tap 730,30@0.3 --tap 30,30@0.8
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(err MATCHES "no video")
    message(FATAL_ERROR "no SDL video driver starts here: ${err}")
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lattice-monsters --screenshot failed (${rc}): ${err}")
  endif()
  if(NOT EXISTS ${OUT}/${name}.png)
    message(FATAL_ERROR "lattice-monsters reported success but wrote no ${name}.png")
  endif()
endfunction()

shoot(first 1.0)
shoot(again 1.0)
shoot(later 1.7)

# PNG: 8-byte signature, then the IHDR chunk with width and height as 32-bit big-endian.
file(READ ${OUT}/first.png head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
string(SUBSTRING "${head}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "first.png is no PNG (${signature})")
endif()
if(NOT size STREQUAL "0000028000000180")
  message(FATAL_ERROR "first.png is not 640 x 384 (IHDR ${size})")
endif()

file(SHA256 ${OUT}/first.png a)
file(SHA256 ${OUT}/again.png b)
file(SHA256 ${OUT}/later.png c)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the same command gave two different pictures")
endif()
if(a STREQUAL c)
  message(FATAL_ERROR "the picture did not change between 1.0 s and 1.7 s of game time")
endif()
message(STATUS "host screenshots: same command, same bytes; ${OUT}")
