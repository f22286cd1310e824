# Sources of platform/core/base/.
list(APPEND PLATFORM_CORE_SOURCES
  platform/core/base/utf8_codec.cpp
  platform/core/base/text_ops.cpp
  platform/core/base/number_text.cpp
  platform/core/base/degree_math.cpp
  platform/core/base/random.cpp
  platform/core/base/textmap.cpp
  platform/core/base/file_stream.cpp
  platform/core/base/byte_stream.cpp
  platform/core/base/path_resolver.cpp
  platform/core/base/filesystem.cpp
)
