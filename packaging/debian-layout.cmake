# Run by CPack in its staging folder before the .deb is made. Debian's policy puts a game's
# program in /usr/games; its data, ../share/lattice-monsters from there, stays where the
# program looks for it. The data carries its own copy of the font, so that an unpacked or
# relocated game is whole: lintian is told that this duplicate of fonts-dejavu-core is meant.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(NOT EXISTS "${root}/bin/lattice-monsters")
  message(FATAL_ERROR "no usr/bin/lattice-monsters in the staging folder ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/lattice-monsters" "${root}/games/lattice-monsters")
file(REMOVE_RECURSE "${root}/bin")
file(MAKE_DIRECTORY "${root}/share/lintian/overrides")
file(COPY_FILE "${CPACK_LM_PACKAGING_DIR}/lintian-overrides" "${root}/share/lintian/overrides/lattice-monsters")
