#!/usr/bin/env bash
# The real game's picture in a window shown 1:1 (a screen of the game's own
# size) on each render path, against a headless capture of the same splash
# page. The software paths draw straight into the window's surface, so every
# pixel of the screen must equal the capture's; on OpenGL the GPU renderer
# draws, and each pixel may differ by a little.
#
# Usage: tests/smoke/sdl_window_picture.sh BUILD_DIR
# Exit 0 on success; otherwise a message on stderr and a non-zero code.
set -u
test_name="sdl window picture"
xvfb_screen=1024x768x24
source "$(dirname "$0")/xvfb_game.sh"
xvfb_game_setup "$@"

# compare FILE: the screen (the root window) against a 1024x768 PNG file,
# as "PIXELS_THAT_DIFFER LARGEST_DIFFERENCE LIT_PIXELS" (lit: not black on
# the screen).
cat >"$work/compare.c" <<'CODE'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) return 3;
    image.format = PNG_FORMAT_RGB;
    unsigned char* pixels = malloc(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, NULL, pixels, 0, NULL)) return 3;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 4;
    XImage* root = XGetImage(d, DefaultRootWindow(d), 0, 0, image.width, image.height, AllPlanes,
                             ZPixmap);
    if (!root) return 4;
    long differ = 0, lit = 0;
    int largest = 0;
    for (int y = 0; y < (int)image.height; ++y)
        for (int x = 0; x < (int)image.width; ++x) {
            unsigned long v = XGetPixel(root, x, y);
            int shown[3] = {(int)(v >> 16) & 255, (int)(v >> 8) & 255, (int)v & 255};
            unsigned char* p = pixels + (y * image.width + x) * 3;
            int worst = 0;
            for (int k = 0; k < 3; ++k) {
                int diff = abs(shown[k] - p[k]);
                if (diff > worst) worst = diff;
            }
            if (worst) ++differ;
            if (worst > largest) largest = worst;
            if (shown[0] | shown[1] | shown[2]) ++lit;
        }
    printf("%ld %d %ld\n", differ, largest, lit);
    return 0;
}
CODE
cc -o "$work/compare" "$work/compare.c" -lX11 -lpng || fail "cannot build the pixel helper"

headless_splash
capture="$work/headless/out/splash.png"

# shown_on PATH LARGEST_ALLOWED: runs the game on one render path and
# compares the screen on the first splash page.
shown_on() {
    local path=$1 allowed=$2 envs=()
    case $path in
    surface) envs=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
    software) envs=(SDL_RENDER_DRIVER=software) ;;
    opengl) envs=(SDL_RENDER_DRIVER=opengl) ;;
    esac
    rm -rf "$work/data-home"
    mkdir -p "$work/data-home"
    on_page_one "$work/compare" "$capture" -- "${envs[@]}"
    local result=$screen_read
    end_game
    local differ largest lit
    read -r differ largest lit <<<"$result"
    # A screen that shows next to nothing proves nothing.
    [ "$lit" -gt $((1024 * 768 / 2)) ] || fail "$path: only $lit pixels of the screen are lit"
    [ "$largest" -le "$allowed" ] ||
        fail "$path: $differ pixels differ from the capture, by up to $largest (allowed $allowed)"
    echo "$test_name: $path: $differ pixels differ, by up to $largest"
}

shown_on surface 0
shown_on software 0
shown_on opengl 8
echo "$test_name: OK"
exit 0
