/* A GL library for the render path test, standing in front of the
   system's own (SDL loads it when SDL_OPENGL_LIBRARY names it): it gives
   its renderer a GPU's name, so the game takes OpenGL where it would take
   the window surface, and, as FRIMBEL_STAND_IN_GL says, has the X server
   refuse a request at one point of the GL work, as a driver that cannot
   start has it refuse its own:
     name    each query of the renderer's name (glGetString(GL_RENDERER))
             but the first after a load of the library: SDL's GL renderer
             asks once while it is made, the game's own queries come after
     reload  each load of the library but the first (SDL loads it for every
             window made for OpenGL)
   Every other call is the system library's own. */
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define GL_RENDERER 0x1F01

typedef void (*Function)(void);
typedef Function (*ProcAddress)(const unsigned char*);
typedef const unsigned char* (*GetString)(unsigned);

static void* systemGl(void) {
    static void* gl;
    if (gl == NULL) gl = dlopen("libGL.so.1", RTLD_NOW);
    return gl;
}

static Function systemProcAddress(const char* name) {
    ProcAddress address = (ProcAddress)dlsym(systemGl(), "glXGetProcAddressARB");
    return address((const unsigned char*)name);
}

static int refusesAt(const char* point) {
    const char* what = getenv("FRIMBEL_STAND_IN_GL");
    return what != NULL && strcmp(what, point) == 0;
}

/* A request the server refuses: mapping a window that is gone. */
static void refusedRequest(Display* display) {
    if (display == NULL) return;
    const Window gone =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(display, gone);
    XMapWindow(display, gone);
    XFlush(display);
}

/* Queries of the renderer's name since the library was last loaded. */
static int namesAsked;

static const unsigned char* standInGetString(unsigned name) {
    if (name == GL_RENDERER) {
        if (++namesAsked > 1 && refusesAt("name")) {
            Display* (*current)(void) =
                (Display * (*)(void)) dlsym(systemGl(), "glXGetCurrentDisplay");
            if (current != NULL) refusedRequest(current());
        }
        return (const unsigned char*)"Stand-in GPU";
    }
    return ((GetString)systemProcAddress("glGetString"))(name);
}

Function glXGetProcAddressARB(const unsigned char* name) {
    if (strcmp((const char*)name, "glGetString") == 0) return (Function)standInGetString;
    return systemProcAddress((const char*)name);
}

Function glXGetProcAddress(const unsigned char* name) {
    return glXGetProcAddressARB(name);
}

/* SDL asks once for every load of the library. The count is kept in the
   environment, which outlives the library when SDL lets it go. */
Bool glXQueryExtension(Display* display, int* errorBase, int* eventBase) {
    const char* before = getenv("FRIMBEL_STAND_IN_GL_LOADS");
    const int loads = (before != NULL ? atoi(before) : 0) + 1;
    char count[16];
    snprintf(count, sizeof count, "%d", loads);
    setenv("FRIMBEL_STAND_IN_GL_LOADS", count, 1);
    namesAsked = 0;
    if (loads > 1 && refusesAt("reload")) refusedRequest(display);
    Bool (*real)(Display*, int*, int*) =
        (Bool(*)(Display*, int*, int*))dlsym(systemGl(), "glXQueryExtension");
    return real(display, errorBase, eventBase);
}
