# Sources of platform/headless/.
list(APPEND PLATFORM_HEADLESS_SOURCES
)
