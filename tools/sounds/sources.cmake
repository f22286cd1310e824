# The sound synthesiser and its Ogg Vorbis writer.
set(SOUNDS_LIB_SOURCES
  tools/sounds/effects.cpp
  tools/sounds/music.cpp
  tools/sounds/ogg_writer.cpp
  tools/sounds/synth.cpp
)
set(SOUNDS_TOOL_SOURCES
  tools/sounds/main.cpp
)
