# Settings of the build that the game reads at run time, all in this one place:
# the version, the application identifier, the store and social addresses, and
# the ad network's identifiers. Override any of them when configuring, e.g.
#   cmake --preset release -DHAYRIDE_APPLICATION_ID=org.example.farm
# They reach the code as the constants of BuildSettings.h (namespace BuildSettings).
set(HAYRIDE_APPLICATION_ID "org.hayride.game" CACHE STRING "The application identifier in the store")
set(HAYRIDE_STORE_WEB_PAGE "https://play.google.com/store/apps/"
    CACHE STRING "The store's web pages, for market: addresses the desktop cannot open")
set(HAYRIDE_URL_MORE_GAMES "market://search?q=pub:Hayride" CACHE STRING "The store search for the maker's games")
set(HAYRIDE_URL_TWITTER "https://example.org/hayride/twitter" CACHE STRING "The maker's page on Twitter")
set(HAYRIDE_URL_INSTAGRAM "https://example.org/hayride/instagram" CACHE STRING "The maker's page on Instagram")
set(HAYRIDE_URL_FACEBOOK "https://example.org/hayride/facebook" CACHE STRING "The maker's page on Facebook")
set(HAYRIDE_URL_YOUTUBE "https://example.org/hayride/youtube" CACHE STRING "The maker's channel on YouTube")
set(HAYRIDE_AD_TEST_DEVICE "33BE2250B43518CCDA7DE426D04EE231"
    CACHE STRING "The device that receives test ads: 32 hexadecimal digits")
set(HAYRIDE_AD_INTERSTITIAL_ID "ca-app-pub-0000000000000000/0000000001" CACHE STRING "The game's interstitial ad unit")
set(HAYRIDE_AD_BANNER_ID "ca-app-pub-0000000000000000/0000000002" CACHE STRING "The game's banner ad unit")
set(HAYRIDE_AD_REWARDED_ID "ca-app-pub-0000000000000000/0000000003" CACHE STRING "The game's rewarded-video ad unit")

if(NOT HAYRIDE_AD_TEST_DEVICE MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "HAYRIDE_AD_TEST_DEVICE must be 32 hexadecimal digits, not '${HAYRIDE_AD_TEST_DEVICE}'")
endif()
string(LENGTH "${HAYRIDE_AD_TEST_DEVICE}" HAYRIDE_AD_TEST_DEVICE_LENGTH)
if(NOT HAYRIDE_AD_TEST_DEVICE_LENGTH EQUAL 32)
  message(FATAL_ERROR "HAYRIDE_AD_TEST_DEVICE must be 32 hexadecimal digits, not '${HAYRIDE_AD_TEST_DEVICE}'")
endif()

set(HAYRIDE_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in ${HAYRIDE_GENERATED_INCLUDE}/BuildSettings.h @ONLY)
target_include_directories(hayride_platform PUBLIC ${HAYRIDE_GENERATED_INCLUDE})
