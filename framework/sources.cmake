# Sources of framework/.
list(APPEND GAME_SOURCES
  framework/language_file.cpp
  framework/screenshot.cpp
  framework/bild.cpp
  framework/vector2.cpp
  framework/conversions.cpp
  framework/rgb.cpp
  framework/entity2d.cpp
  framework/version.cpp
  framework/scene.cpp
  framework/layer2d.cpp
  framework/fps.cpp
)
