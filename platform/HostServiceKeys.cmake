# The host services' keys and ids are build settings, never sources. An empty setting gets a
# placeholder of the form the host expects, so a build without them still runs.
set(KLONDIKE_UMENG_KEY "" CACHE STRING "Umeng analytics application key (24 lowercase hexadecimal digits)")
set(KLONDIKE_TA_APP_ID "" CACHE STRING "ThinkingData application id (32 lowercase hexadecimal digits)")
set(KLONDIKE_TA_SERVER_URL "" CACHE STRING "ThinkingData receiver address (https, host and root path)")
set(KLONDIKE_BILLING_BASE64_KEY "" CACHE STRING "Google Play billing public key (Base64, 392 characters)")
set(KLONDIKE_ADMOB_APP_ID "" CACHE STRING "AdMob application id")
set(KLONDIKE_ADMOB_INTERSTITIAL_ID "" CACHE STRING "AdMob interstitial unit id")
set(KLONDIKE_ADMOB_VIDEO_ID "" CACHE STRING "AdMob rewarded-video unit id")
set(KLONDIKE_ADMOB_BANNER_ID "" CACHE STRING "AdMob banner unit id")
set(KLONDIKE_AD_IRONSOURCE_APP_KEY "" CACHE STRING "App key of the second ad network (empty in this build)")
set(KLONDIKE_APPLICATION_ID "" CACHE STRING "The game's own application (package) id")

string(REPEAT "0" 10 zeros10)
string(REPEAT "0" 16 zeros16)
string(REPEAT "0" 24 zeros24)
string(REPEAT "0" 32 zeros32)
string(REPEAT "A" 392 base64_392)
set(unit_placeholder "ca-app-pub-${zeros16}/${zeros10}")
set(platform_constants
    UMENG_KEY "${zeros24}"
    TA_APP_ID "${zeros32}"
    TA_SERVER_URL "https://receiver.invalid/"
    BILLING_BASE64_KEY "${base64_392}"
    ADMOB_APP_ID "ca-app-pub-${zeros16}~${zeros10}"
    ADMOB_INTERSTITIAL_ID "${unit_placeholder}"
    ADMOB_VIDEO_ID "${unit_placeholder}"
    ADMOB_BANNER_ID "${unit_placeholder}"
    AD_IRONSOURCE_APP_KEY ""
    APPLICATION_ID "com.example.brindlemoor")
while(platform_constants)
  list(POP_FRONT platform_constants name placeholder)
  set(value "${KLONDIKE_${name}}")
  if(value STREQUAL "")
    set(value "${placeholder}")
  endif()
  # A C string literal: backslashes and quotes escaped.
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(KLONDIKE_${name}_LITERAL "${value}")
endwhile()
