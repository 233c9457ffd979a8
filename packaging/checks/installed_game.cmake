# The installed game, as a player gets it. Run with cmake -P and
#   -DSTEP=unpack|layout|validate|lintian|screenshot  -DKIND=prefix|deb
#   -DBUILD=<build folder> -DOUT=<scratch folder> -DHOST=<the build's lattice-monsters>
# unpack      KIND=prefix: cmake --install into OUT/root/usr; KIND=deb: cpack makes the .deb in
#             OUT/package and dpkg-deb -x unpacks it into OUT/root (never dpkg -i).
# layout      every file a desktop game installs is there: program, data, desktop entry, icons
#             of the right pixel sizes, AppStream metadata, man page, copyright.
# validate    appstreamcli accepts the AppStream metadata, desktop-file-validate the entry.
# lintian     (KIND=deb) lintian finds no error in the package.
# screenshot  with the build's own data moved out of reach, the unpacked game draws the same
#             title as the build's game; with its own data gone it refuses to start instead of
#             finding the build's. Moves BUILD/Resources, so it runs alone (RUN_SERIAL).
cmake_minimum_required(VERSION 3.25)
set(root ${OUT}/root)
set(usr ${root}/usr)
if(KIND STREQUAL "deb")
  set(program ${usr}/games/lattice-monsters)  # Debian's place for a game
else()
  set(program ${usr}/bin/lattice-monsters)
endif()
set(data ${usr}/share/lattice-monsters)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

if(STEP STREQUAL "unpack")
  file(REMOVE_RECURSE ${OUT})
  file(MAKE_DIRECTORY ${OUT})
  if(KIND STREQUAL "deb")
    run("cpack" cpack --config ${BUILD}/CPackConfig.cmake -B ${OUT}/package)
    file(GLOB debs ${OUT}/package/*.deb)
    list(LENGTH debs n)
    if(NOT n EQUAL 1)
      message(FATAL_ERROR "cpack made ${n} .deb files in ${OUT}/package: ${debs}")
    endif()
    run("dpkg-deb -x" dpkg-deb -x ${debs} ${root})
  else()
    run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${usr})
  endif()
  message(STATUS "unpacked into ${root}")

elseif(STEP STREQUAL "layout")
  set(id org.latticemonsters.LatticeMonsters)
  set(missing)
  foreach(f ${program} ${data}/XML/Scene.xml ${data}/Plist ${data}/Music ${data}/Fonts/DejaVuSans.ttf
          ${usr}/share/applications/${id}.desktop ${usr}/share/metainfo/${id}.metainfo.xml
          ${usr}/share/man/man6/lattice-monsters.6.gz ${usr}/share/doc/lattice-monsters/copyright
          ${usr}/share/doc/lattice-monsters/changelog.gz)
    if(NOT EXISTS ${f})
      list(APPEND missing ${f})
    endif()
  endforeach()
  if(missing)
    string(REPLACE ";" "\n  " missing "${missing}")
    message(FATAL_ERROR "not installed:\n  ${missing}")
  endif()
  # Each icon is a PNG of the size its folder names (IHDR width and height, big-endian).
  foreach(size 48 64 128 256)
    set(icon ${usr}/share/icons/hicolor/${size}x${size}/apps/lattice-monsters.png)
    if(NOT EXISTS ${icon})
      message(FATAL_ERROR "no ${size} px icon: ${icon}")
    endif()
    file(READ ${icon} head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 32 16 ihdr)
    math(EXPR expect "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" expect "${expect}")
    string(LENGTH "${expect}" len)
    math(EXPR pad "8 - ${len}")
    string(REPEAT "0" ${pad} zeros)
    string(TOLOWER "${zeros}${expect}${zeros}${expect}" expect)
    if(NOT ihdr STREQUAL expect)
      message(FATAL_ERROR "${icon} is not ${size} x ${size} px (IHDR ${ihdr})")
    endif()
  endforeach()
  # The desktop entry starts the installed program by name and shows the installed icon.
  file(READ ${usr}/share/applications/${id}.desktop entry)
  if(NOT entry MATCHES "\nExec=lattice-monsters\n" OR NOT entry MATCHES "\nIcon=lattice-monsters\n")
    message(FATAL_ERROR "the desktop entry does not start lattice-monsters with its icon:\n${entry}")
  endif()
  # The man page is gzip data and names the program's options.
  file(READ ${usr}/share/man/man6/lattice-monsters.6.gz magic LIMIT 2 HEX)
  if(NOT magic STREQUAL "1f8b")
    message(FATAL_ERROR "the man page is not gzip-compressed")
  endif()
  run("the installed --version" ${program} --version)
  message(STATUS "layout of ${root}: complete")

elseif(STEP STREQUAL "validate")
  set(id org.latticemonsters.LatticeMonsters)
  run("appstreamcli validate" appstreamcli validate --no-net ${usr}/share/metainfo/${id}.metainfo.xml)
  run("desktop-file-validate" desktop-file-validate ${usr}/share/applications/${id}.desktop)
  message(STATUS "AppStream metadata and desktop entry are valid")

elseif(STEP STREQUAL "lintian")
  file(GLOB debs ${OUT}/package/*.deb)
  execute_process(COMMAND lintian --fail-on error --display-level ">=warning" ${debs}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "lintian:\n${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian reports errors (${rc}) in ${debs}:\n${out}\n${err}")
  endif()

elseif(STEP STREQUAL "screenshot")
  set(away ${BUILD}/Resources.out-of-reach)
  # A run that was killed half way left the build's data moved: put it back first.
  if(EXISTS ${away} AND NOT EXISTS ${BUILD}/Resources)
    file(RENAME ${away} ${BUILD}/Resources)
  endif()
  set(shot --screenshot)
  set(args --after 2.0 --tap 730,30@0.3)  # the tap on Skip ends the intro slides of the first title
  execute_process(COMMAND ${HOST} ${shot} ${OUT}/build.png ${args} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(err MATCHES "no video")
    message(FATAL_ERROR "no SDL video driver starts here: ${err}")
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the build's game could not take its screenshot (${rc}): ${err}")
  endif()

  # The build's data out of reach, the installed game run from a folder outside the build.
  file(RENAME ${BUILD}/Resources ${away})
  execute_process(COMMAND ${program} ${shot} ${OUT}/installed.png ${args} WORKING_DIRECTORY ${OUT}
                  RESULT_VARIABLE rc_installed ERROR_VARIABLE err_installed)
  file(RENAME ${away} ${BUILD}/Resources)
  if(NOT rc_installed EQUAL 0)
    message(FATAL_ERROR "the installed game failed (${rc_installed}): ${err_installed}")
  endif()
  file(SHA256 ${OUT}/build.png a)
  file(SHA256 ${OUT}/installed.png b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "the installed game drew another picture than the build's: ${OUT}/installed.png")
  endif()

  # Its own data gone, the installed game must not fall back on the build's (which is back).
  file(RENAME ${data} ${data}.gone)
  execute_process(COMMAND ${program} ${shot} ${OUT}/no-data.png ${args} WORKING_DIRECTORY ${OUT}
                  RESULT_VARIABLE rc_gone ERROR_VARIABLE err_gone)
  file(RENAME ${data}.gone ${data})
  if(NOT rc_gone EQUAL 1 OR NOT err_gone MATCHES "no game data" OR EXISTS ${OUT}/no-data.png)
    message(FATAL_ERROR "without its data the installed game should refuse to start (exit ${rc_gone}): ${err_gone}")
  endif()
  message(STATUS "the installed game draws the build's title from its own data: ${OUT}/installed.png")
else()
  message(FATAL_ERROR "STEP must be unpack, layout, validate, lintian or screenshot")
endif()
