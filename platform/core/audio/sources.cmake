# Sources of platform/core/audio/.
list(APPEND PLATFORM_CORE_SOURCES
)
