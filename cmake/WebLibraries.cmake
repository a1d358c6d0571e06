# The libraries of the web build: WebAssembly builds of Debian's sources that
# scripts/web-deps installs into HAYRIDE_WEB_DEPS (default build/web-deps/prefix),
# plus what emscripten's own cache holds (OpenAL on WebAudio, WebGL2).
#   include(cmake/WebLibraries.cmake)   -- sets HAYRIDE_PLATFORM_LIBRARIES and HAYRIDE_ASSET_DIR
set(HAYRIDE_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps/prefix CACHE PATH "Where scripts/web-deps installed the web libraries")
if(NOT EXISTS ${HAYRIDE_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "no web libraries in ${HAYRIDE_WEB_DEPS}: run scripts/web-deps first (make web does)")
endif()
# The emscripten toolchain looks for packages inside its sysroot only; the
# prefix joins it as a second root.
list(APPEND CMAKE_FIND_ROOT_PATH ${HAYRIDE_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${HAYRIDE_WEB_DEPS})
set(ZLIB_ROOT ${HAYRIDE_WEB_DEPS})
set(PNG_ROOT ${HAYRIDE_WEB_DEPS})
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
# Named outright: the emscripten sysroot has an SDL2 package of its own, which
# stands for its ports (downloads) and would be found first.
foreach(package box2d SDL2 SDL2_image SDL2_ttf)
  set(${package}_DIR ${HAYRIDE_WEB_DEPS}/lib/cmake/${package})
endforeach()
find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)

# The JSON library is headers only; web-deps copies Debian's.
add_library(hayride_web_json INTERFACE)
target_include_directories(hayride_web_json SYSTEM INTERFACE ${HAYRIDE_WEB_DEPS}/include)

# The emscripten sysroot carries SDL 1's headers under the same names as
# SDL2's; SDL2's folder must come first wherever an SDL header is included.
add_library(hayride_web_sdl_first INTERFACE)
target_include_directories(hayride_web_sdl_first BEFORE INTERFACE ${HAYRIDE_WEB_DEPS}/include/SDL2)

# Exceptions carry content errors to their handlers, as on the desktop.
add_compile_options(-fexceptions)
# libc++ 13 has only the experimental coroutine header, which clang 14 warns will go.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(HAYRIDE_PLATFORM_LIBRARIES hayride_web_sdl_first box2d::box2d SDL2::SDL2-static
  SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static PNG::PNG ZLIB::ZLIB hayride_web_json openal)
# Inside the page's file system, which the asset package fills.
set(HAYRIDE_ASSET_DIR /assets)
