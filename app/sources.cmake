# Sources of app/.
list(APPEND GAME_SOURCES
)
