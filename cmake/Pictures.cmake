# The shipped SVGs are rasterized at build time, as the sounds are synthesised.
#   include(cmake/Pictures.cmake)   -- after hayride, hayride-tools and hayride_platform exist
# Renders every SVG under assets/resources into ${CMAKE_BINARY_DIR}/pictures whenever
# a picture or the tool changes, and tells the code where with HAYRIDE_PICTURE_DIR.
# The game reads a picture from there only when the entry was made from the very
# bytes of its SVG (PictureCache), so a picture changed after the build is
# rasterized as before.
set(HAYRIDE_PICTURE_DIR ${CMAKE_BINARY_DIR}/pictures)
file(GLOB_RECURSE HAYRIDE_SVG_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/resources/*.svg)

# One stamp, beside the folder (the tool removes what it did not write in it),
# stands for every entry: the tool writes them all at once.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/pictures.stamp
  COMMAND $<TARGET_FILE:hayride-tools> raster ${CMAKE_SOURCE_DIR}/assets ${HAYRIDE_PICTURE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/pictures.stamp
  DEPENDS hayride-tools ${HAYRIDE_SVG_FILES}
  COMMENT "Rasterizing the game's pictures into ${HAYRIDE_PICTURE_DIR}"
  VERBATIM)
add_custom_target(hayride_pictures ALL DEPENDS ${CMAKE_BINARY_DIR}/pictures.stamp)

add_dependencies(hayride hayride_pictures)
target_compile_definitions(hayride_platform PUBLIC HAYRIDE_PICTURE_DIR="${HAYRIDE_PICTURE_DIR}")
