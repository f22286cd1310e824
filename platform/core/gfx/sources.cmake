# Sources of platform/core/gfx/.
list(APPEND PLATFORM_CORE_SOURCES
)
