# Sources of platform/core/audio/.
list(APPEND PLATFORM_CORE_SOURCES
  platform/core/audio/audio_channel.cpp
  platform/core/audio/audio_out.cpp
  platform/core/audio/clip_prefetch.cpp
  platform/core/audio/frame_source.cpp
  platform/core/audio/mixer.cpp
  platform/core/audio/ogg_decoder.cpp
  platform/core/audio/sound_clip.cpp
  platform/core/audio/wav_decoder.cpp
)
