# Sources of framework/.
list(APPEND GAME_SOURCES
)
