// hayride-floor: the least any OpenGL program on this machine pays to show a
// frame, as the floor the game's start-up is measured against. It opens an
// SDL2 window with a GL 3.3 core context, compiles one shader program, draws
// one triangle and reads it back, then exits 0 (1 when a step fails, or the
// triangle's centre pixel is not the colour drawn). scripts/startup-figures
// runs it beside the game under /usr/bin/time.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "FloorTriangle.h"

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "hayride-floor: %s: %s\n", what, SDL_GetError());
    return 1;
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("SDL_Init");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    const int size = 64;
    SDL_Window* window = SDL_CreateWindow("hayride-floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size, size,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return Fail("SDL_CreateWindow");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return Fail("SDL_GL_CreateContext");

    unsigned char pixel[4] = {};
    {
        const FloorTriangle triangle;
        if (!triangle.ok()) return Fail("shader compile");
        glViewport(0, 0, size, size);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        triangle.Draw();
        glReadPixels(size / 2, size / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    if (pixel[0] != 255 || pixel[2] != 0) {
        std::fprintf(stderr, "hayride-floor: read back %d %d %d, not the triangle's colour\n", pixel[0], pixel[1], pixel[2]);
        return 1;
    }
    return 0;
}
