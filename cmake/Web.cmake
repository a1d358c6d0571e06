# The web page: the game compiled to WebAssembly, with its asset package, the
# page around it and the committed replays, all in HAYRIDE_WEB_OUT (build/web).
#   include(cmake/Web.cmake)   -- in an emscripten configure, after the layers exist
set(HAYRIDE_WEB_OUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page is written")
set(HAYRIDE_WEB_TOOLS ${CMAKE_SOURCE_DIR}/build/release/hayride-tools CACHE FILEPATH
  "A desktop build's hayride-tools, which synthesises the page's clips")
# Half the desktop's rate: half the download, and the clips are sounds of a phone's speaker.
set(HAYRIDE_WEB_SOUND_RATE 22050 CACHE STRING "The sample rate of the page's clips")
set(HAYRIDE_WEB_FONT /usr/share/fonts/truetype/dejavu CACHE PATH "The folder of the game's default font")
if(NOT EXISTS ${HAYRIDE_WEB_TOOLS})
  message(FATAL_ERROR "no ${HAYRIDE_WEB_TOOLS}: build the desktop game first (make web does)")
endif()
set(HAYRIDE_WEB_SOUNDS ${CMAKE_BINARY_DIR}/sounds)
file(GLOB HAYRIDE_WEB_RECIPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/recipes/*.json)
add_custom_command(
  OUTPUT ${HAYRIDE_WEB_SOUNDS}/sounds.stamp
  COMMAND ${HAYRIDE_WEB_TOOLS} synth --rate ${HAYRIDE_WEB_SOUND_RATE} ${CMAKE_SOURCE_DIR}/assets/sounds/recipes
          ${HAYRIDE_WEB_SOUNDS}
  COMMAND ${CMAKE_COMMAND} -E touch ${HAYRIDE_WEB_SOUNDS}/sounds.stamp
  DEPENDS ${HAYRIDE_WEB_TOOLS} ${HAYRIDE_WEB_RECIPES}
  COMMENT "Synthesising the page's sounds at ${HAYRIDE_WEB_SOUND_RATE} Hz"
  VERBATIM)
add_custom_target(hayride_web_sounds DEPENDS ${HAYRIDE_WEB_SOUNDS}/sounds.stamp)

target_compile_definitions(hayride_platform PUBLIC HAYRIDE_SOUND_DIR="/sounds")

# The pictures rasterized by the desktop's tool, deflated for the download (PictureCache).
set(HAYRIDE_WEB_PICTURES ${CMAKE_BINARY_DIR}/pictures)
file(GLOB_RECURSE HAYRIDE_WEB_SVGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/resources/*.svg)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/pictures.stamp
  COMMAND ${HAYRIDE_WEB_TOOLS} raster --deflate ${CMAKE_SOURCE_DIR}/assets ${HAYRIDE_WEB_PICTURES}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/pictures.stamp
  DEPENDS ${HAYRIDE_WEB_TOOLS} ${HAYRIDE_WEB_SVGS}
  COMMENT "Rasterizing the page's pictures"
  VERBATIM)
add_custom_target(hayride_web_pictures DEPENDS ${CMAKE_BINARY_DIR}/pictures.stamp)
target_compile_definitions(hayride_platform PUBLIC HAYRIDE_PICTURE_DIR="/pictures")

add_executable(hayride src/main.cpp)
target_link_libraries(hayride PRIVATE hayride_runhooks)
set_target_properties(hayride PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${HAYRIDE_WEB_OUT})
# emcc's JavaScript optimiser needs Debian's acorn, which a node from elsewhere
# does not look for where Debian keeps its node modules.
set_target_properties(hayride PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
# The font sits in the page's file system where the desktop looks for it first.
# (SHELL: keeps cmake from folding the repeated --preload-file words into one.)
target_link_options(hayride PRIVATE
  -fexceptions -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sTOTAL_STACK=1MB -lidbfs.js -lopenal
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${HAYRIDE_WEB_SOUNDS}@/sounds"
  "SHELL:--preload-file ${HAYRIDE_WEB_PICTURES}@/pictures"
  "SHELL:--preload-file ${HAYRIDE_WEB_FONT}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${HAYRIDE_WEB_FONT}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "SHELL:--exclude-file *.md" "SHELL:--exclude-file sounds.stamp")
# The package is made at link time: a changed asset links the page again.
file(GLOB_RECURSE HAYRIDE_WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET hayride APPEND PROPERTY LINK_DEPENDS ${HAYRIDE_WEB_ASSET_FILES} ${HAYRIDE_WEB_SOUNDS}/sounds.stamp
  ${CMAKE_BINARY_DIR}/pictures.stamp)
add_dependencies(hayride hayride_web_sounds hayride_web_pictures)

# The page around the program, and tests/replays/ at replays/ for the query string's replay=.
file(GLOB HAYRIDE_WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
file(GLOB HAYRIDE_WEB_REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/replays/*.json)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/page.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HAYRIDE_WEB_OUT}/replays
  COMMAND ${CMAKE_COMMAND} -E copy ${HAYRIDE_WEB_PAGE_FILES} ${HAYRIDE_WEB_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${HAYRIDE_WEB_REPLAYS} ${HAYRIDE_WEB_OUT}/replays
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/page.stamp
  DEPENDS ${HAYRIDE_WEB_PAGE_FILES} ${HAYRIDE_WEB_REPLAYS}
  COMMENT "Copying the page and the replays into ${HAYRIDE_WEB_OUT}"
  VERBATIM)
add_custom_target(hayride_web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/page.stamp)

# The home-screen icon: the splash logo on a square of the loading screen's green.
set(HAYRIDE_WEB_LOGO ${CMAKE_SOURCE_DIR}/assets/resources/Pictures/Splash/Logo.svg)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HAYRIDE_WEB_LOGO})
file(READ ${HAYRIDE_WEB_LOGO} HAYRIDE_WEB_LOGO_TEXT)
file(WRITE ${HAYRIDE_WEB_OUT}/icon.svg "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"800\" \
viewBox=\"0 0 800 800\"><rect width=\"800\" height=\"800\" rx=\"120\" fill=\"#8bc34a\"/>\
<g transform=\"translate(0 240)\">${HAYRIDE_WEB_LOGO_TEXT}</g></svg>\n")
