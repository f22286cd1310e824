/* The screen's pixels for the window tests, as raw files: two ints (width,
 * height), then one 0xRRGGBB word a pixel, row by row.
 *   screen_pixels grab OUT          the X server's root window
 *   screen_pixels png IN OUT [W H X Y BW BH]
 *                                   a PNG file; with the numbers, scaled
 *                                   (bilinear) into the box BWxBH at X,Y of
 *                                   a black WxH picture
 *   screen_pixels diff A B X Y W H  how many pixels of the box differ by
 *                                   more than a little (48 in a channel)
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
    int w, h;
    unsigned* px;
} Picture;

static int save(const char* path, const Picture* p) {
    FILE* f = fopen(path, "wb");
    if (!f) return 5;
    int size[2] = {p->w, p->h};
    fwrite(size, sizeof size, 1, f);
    fwrite(p->px, 4, (size_t)p->w * p->h, f);
    return fclose(f) == 0 ? 0 : 5;
}

static int load(const char* path, Picture* p) {
    FILE* f = fopen(path, "rb");
    int size[2];
    if (!f || fread(size, sizeof size, 1, f) != 1) return 3;
    p->w = size[0], p->h = size[1];
    size_t n = (size_t)p->w * p->h;
    p->px = malloc(n * 4);
    int ok = p->px && fread(p->px, 4, n, f) == n;
    fclose(f);
    return ok ? 0 : 3;
}

static int grab(const char* out) {
    Display* d = XOpenDisplay(NULL);
    if (!d) return 4;
    Window w = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return 4;
    Picture p = {a.width, a.height, malloc((size_t)a.width * a.height * 4)};
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            p.px[(size_t)y * p.w + x] = (unsigned)XGetPixel(img, x, y) & 0xffffff;
    return save(out, &p);
}

static unsigned char channel(const unsigned char* rgb, int w, int x, int y, int k) {
    return rgb[((size_t)y * w + x) * 3 + k];
}

static int png(int argc, char** argv) {
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[2])) return 3;
    image.format = PNG_FORMAT_RGB;
    unsigned char* rgb = malloc(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, NULL, rgb, 0, NULL)) return 3;
    int sw = (int)image.width, sh = (int)image.height;
    int w = sw, h = sh, bx = 0, by = 0, bw = sw, bh = sh;
    if (argc == 10) {
        w = atoi(argv[4]), h = atoi(argv[5]), bx = atoi(argv[6]), by = atoi(argv[7]);
        bw = atoi(argv[8]), bh = atoi(argv[9]);
    }
    Picture p = {w, h, calloc((size_t)w * h, 4)};
    for (int y = by; y < by + bh && y < h; ++y)
        for (int x = bx; x < bx + bw && x < w; ++x) {
            /* The source point under the target pixel's centre. */
            double fx = (x - bx + 0.5) * sw / bw - 0.5, fy = (y - by + 0.5) * sh / bh - 0.5;
            if (fx < 0) fx = 0;
            if (fy < 0) fy = 0;
            int x0 = (int)fx, y0 = (int)fy;
            int x1 = x0 + 1 < sw ? x0 + 1 : x0, y1 = y0 + 1 < sh ? y0 + 1 : y0;
            double ax = fx - x0, ay = fy - y0;
            unsigned v = 0;
            for (int k = 0; k < 3; ++k) {
                double top = channel(rgb, sw, x0, y0, k) * (1 - ax) + channel(rgb, sw, x1, y0, k) * ax;
                double bottom =
                    channel(rgb, sw, x0, y1, k) * (1 - ax) + channel(rgb, sw, x1, y1, k) * ax;
                v = v << 8 | (unsigned)(top * (1 - ay) + bottom * ay + 0.5);
            }
            p.px[(size_t)y * w + x] = v;
        }
    return save(argv[3], &p);
}

static int diff(char** argv) {
    Picture a, b;
    if (load(argv[2], &a) || load(argv[3], &b) || a.w != b.w || a.h != b.h) return 3;
    int bx = atoi(argv[4]), by = atoi(argv[5]), bw = atoi(argv[6]), bh = atoi(argv[7]);
    long differ = 0;
    for (int y = by < 0 ? 0 : by; y < by + bh && y < a.h; ++y)
        for (int x = bx < 0 ? 0 : bx; x < bx + bw && x < a.w; ++x) {
            unsigned va = a.px[(size_t)y * a.w + x], vb = b.px[(size_t)y * a.w + x];
            int worst = 0;
            for (int k = 0; k < 24; k += 8) {
                int d = abs((int)((va >> k) & 255) - (int)((vb >> k) & 255));
                if (d > worst) worst = d;
            }
            if (worst > 48) ++differ;
        }
    printf("%ld\n", differ);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "grab") == 0) return grab(argv[2]);
    if ((argc == 4 || argc == 10) && strcmp(argv[1], "png") == 0) return png(argc, argv);
    if (argc == 8 && strcmp(argv[1], "diff") == 0) return diff(argv);
    return 2;
}
