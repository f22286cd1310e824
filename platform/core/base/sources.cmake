# Sources of platform/core/base/.
list(APPEND PLATFORM_CORE_SOURCES
)
