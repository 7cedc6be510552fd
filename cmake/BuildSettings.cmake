# Everything that differs from one publisher's build to another's. Set with `cmake --preset release -DNAME=value`;
# the game reads them through session/BuildSettings.h.
set(EMBERLINE_WEB_SITE "https://www.example.org" CACHE STRING "Where the privacy policy and the terms of service are")
set(EMBERLINE_JOURNAL_ENDPOINT "" CACHE STRING "Where the event journal goes; with none, nothing leaves the machine")
set(EMBERLINE_JOURNAL_MIRROR "" CACHE STRING "The event journal's mirror")
set(EMBERLINE_ATTRIBUTION_TOKEN "z3nf8kcr1wvu" CACHE STRING "The install-attribution service's name for the game")
set(EMBERLINE_ATTRIBUTION_TOKEN_GREEN "q7hw2mxe9tpa" CACHE STRING "The same for the green skin")
set(EMBERLINE_ADS_GAME_ID "0000000" CACHE STRING "The advertisement service's name for the game")

configure_file(src/session/BuildSettings.cpp.in BuildSettings.cpp @ONLY ESCAPE_QUOTES)
target_sources(emberline_session PRIVATE ${PROJECT_BINARY_DIR}/BuildSettings.cpp)
