#!/usr/bin/env bash
# The real game's first start, in full screen (the settings' default), under
# an X server without a window manager, whose screen (1280x1024) is larger
# than the game: the whole 1024x768 picture shows, scaled to the screen's
# width and centred between black bars. The screen's pixels near the
# picture's four corners must match a headless capture of the same splash
# page.
#
# Usage: tests/smoke/sdl_fullscreen.sh BUILD_DIR
# Exit 0 on success; otherwise a message on stderr and a non-zero code.
set -u
test_name="sdl full screen"
source "$(dirname "$0")/xvfb_game.sh"
xvfb_game_setup "$@"

# patch MODE FILE X Y R...: the mean colour of the square of half-size R
# around (X, Y), of a PNG file (MODE png) or of the X server's root window
# (MODE root, FILE unused), as "R G B", one line per square.
cat >"$work/patch.c" <<'CODE'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
int main(int argc, char** argv) {
    if (argc < 6 || (argc - 3) % 3 != 0) return 2;
    int png = strcmp(argv[1], "png") == 0;
    png_image image;
    unsigned char* pixels = NULL;
    XImage* root = NULL;
    if (png) {
        memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, argv[2])) return 3;
        image.format = PNG_FORMAT_RGB;
        pixels = malloc(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, NULL, pixels, 0, NULL)) return 3;
    } else {
        Display* d = XOpenDisplay(NULL);
        if (!d) return 4;
        Window w = DefaultRootWindow(d);
        XWindowAttributes a;
        XGetWindowAttributes(d, w, &a);
        root = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!root) return 4;
    }
    for (int i = 3; i + 2 < argc; i += 3) {
        int cx = atoi(argv[i]), cy = atoi(argv[i + 1]), r = atoi(argv[i + 2]);
        long sum[3] = {0, 0, 0}, n = 0;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                int c[3];
                if (png) {
                    if (x < 0 || y < 0 || x >= (int)image.width || y >= (int)image.height) continue;
                    unsigned char* p = pixels + (y * image.width + x) * 3;
                    c[0] = p[0], c[1] = p[1], c[2] = p[2];
                } else {
                    if (x < 0 || y < 0 || x >= root->width || y >= root->height) continue;
                    unsigned long v = XGetPixel(root, x, y);
                    c[0] = (v >> 16) & 255, c[1] = (v >> 8) & 255, c[2] = v & 255;
                }
                for (int k = 0; k < 3; ++k) sum[k] += c[k];
                ++n;
            }
        if (n == 0) return 5;
        printf("%ld %ld %ld\n", sum[0] / n, sum[1] / n, sum[2] / n);
    }
    return 0;
}
CODE
cc -o "$work/patch" "$work/patch.c" -lX11 -lpng || fail "cannot build the pixel helper"

# The same splash page from the headless back end.
headless_splash

# The picture scaled to the screen alike in both directions, centred.
read -r rootW rootH < <(xwininfo -root | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}')
read -r boxX boxY boxW boxH < <(awk -v W="$rootW" -v H="$rootH" 'BEGIN {
    s = W / 1024 < H / 768 ? W / 1024 : H / 768
    w = int(1024 * s); h = int(768 * s)
    print int((W - w) / 2), int((H - h) / 2), w, h }')

# Squares near the four corners and the middle, in picture pixels, and where
# they lie on the screen.
corners=(8 8 1015 8 8 759 1015 759 512 600)
pictureArgs=() screenArgs=()
for ((i = 0; i < ${#corners[@]}; i += 2)); do
    x=${corners[i]} y=${corners[i + 1]}
    pictureArgs+=("$x" "$y" 4)
    screenArgs+=($(awk -v x="$x" -v y="$y" -v bx="$boxX" -v by="$boxY" -v bw="$boxW" -v bh="$boxH" \
        'BEGIN { print int(bx + (x + 0.5) * bw / 1024), int(by + (y + 0.5) * bh / 768), int(4 * bw / 1024) }'))
done
mapfile -t expected < <("$work/patch" png "$work/headless/out/splash.png" "${pictureArgs[@]}")
[ ${#expected[@]} -eq 5 ] || fail "could not read the capture's pixels"

# The screen while the first splash page shows, the game held still.
on_page_one "$work/patch" root - "${screenArgs[@]}"
mapfile -t shown <<<"$screen_read"
[ ${#shown[@]} -eq 5 ] || fail "could not read the screen while the first page showed"
alive || died "on the splash page"

# The capture's corners are not alike (sky above, snow below), so a picture
# shifted or cut would not match by chance.
[ "${expected[0]}" != "${expected[2]}" ] || fail "the capture's top and bottom corners look alike"
close() {
    local a b
    read -r -a a <<<"$1"
    read -r -a b <<<"$2"
    for k in 0 1 2; do
        local d=$((a[k] - b[k]))
        [ ${d#-} -le 16 ] || return 1
    done
}
names=("top left" "top right" "bottom left" "bottom right" "middle")
for i in 0 1 2 3 4; do
    close "${expected[i]}" "${shown[i]}" ||
        fail "the ${names[i]} of the picture shows ${shown[i]} on the screen, the capture has ${expected[i]} (picture at $boxX,$boxY ${boxW}x$boxH)"
done
# Black bars where the picture does not reach.
if [ "$boxY" -gt 4 ]; then
    bars=$("$work/patch" root - $((rootW / 2)) 1 1 $((rootW / 2)) $((rootH - 2)) 1 | tr '\n' ' ')
    [ "$bars" = "0 0 0 0 0 0 " ] || fail "the bars above and below the picture are not black: $bars"
fi

echo "$test_name: OK (${rootW}x$rootH screen, picture at $boxX,$boxY ${boxW}x$boxH)"
exit 0
