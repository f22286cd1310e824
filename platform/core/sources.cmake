# Sources of platform/core/.
list(APPEND PLATFORM_CORE_SOURCES
  platform/core/alert.cpp
  platform/core/backend.cpp
  platform/core/display.cpp
  platform/core/input.cpp
  platform/core/posix_services.cpp
  platform/core/runtime.cpp
  platform/core/system.cpp
  platform/core/timer.cpp
)
