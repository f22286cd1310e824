# Sources of match3/.
list(APPEND GAME_SOURCES
)
