# Sources of platform/core/.
list(APPEND PLATFORM_CORE_SOURCES
)
