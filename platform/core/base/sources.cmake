# Sources of platform/core/base/.
list(APPEND PLATFORM_CORE_SOURCES
  platform/core/base/utf8_codec.cpp
  platform/core/base/file_stream.cpp
  platform/core/base/byte_stream.cpp
  platform/core/base/path_resolver.cpp
  platform/core/base/filesystem.cpp
)
