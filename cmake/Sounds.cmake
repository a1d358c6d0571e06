# Game sounds are synthesised from recipes at build time; no sound files live in git.
#   include(cmake/Sounds.cmake)   -- after hayride, hayride-tools and hayride_platform exist
# Renders assets/sounds/recipes/*.json into ${CMAKE_BINARY_DIR}/sounds whenever a
# recipe or the synthesiser changes, and tells the code where with HAYRIDE_SOUND_DIR.
set(HAYRIDE_SOUND_DIR ${CMAKE_BINARY_DIR}/sounds)
set(HAYRIDE_SOUND_RECIPES ${CMAKE_SOURCE_DIR}/assets/sounds/recipes)
file(GLOB HAYRIDE_SOUND_RECIPE_FILES CONFIGURE_DEPENDS ${HAYRIDE_SOUND_RECIPES}/*.json)

# One stamp stands for the whole folder of clips: the tool writes them all at once.
add_custom_command(
  OUTPUT ${HAYRIDE_SOUND_DIR}/sounds.stamp
  COMMAND $<TARGET_FILE:hayride-tools> synth ${HAYRIDE_SOUND_RECIPES} ${HAYRIDE_SOUND_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${HAYRIDE_SOUND_DIR}/sounds.stamp
  DEPENDS hayride-tools ${HAYRIDE_SOUND_RECIPE_FILES}
  COMMENT "Synthesising game sounds into ${HAYRIDE_SOUND_DIR}"
  VERBATIM)
add_custom_target(hayride_sounds ALL DEPENDS ${HAYRIDE_SOUND_DIR}/sounds.stamp)

# The game needs its sounds; every test program already depends on the game.
add_dependencies(hayride hayride_sounds)
target_compile_definitions(hayride_platform PUBLIC HAYRIDE_SOUND_DIR="${HAYRIDE_SOUND_DIR}")
