#pragma once
// The floor's picture: one shader program and one triangle that covers the
// whole viewport, the least a GL 3.3 program draws. hayride-floor draws it
// once at start-up, the bare window loop benchmark every frame. Needs a
// current GL context; a failed compile leaves it not ok().
#include <epoxy/gl.h>

class FloorTriangle {
public:
    FloorTriangle();
    ~FloorTriangle();
    FloorTriangle(const FloorTriangle&) = delete;
    FloorTriangle& operator=(const FloorTriangle&) = delete;

    bool ok() const { return program_ != 0; }
    void Draw() const;

private:
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
};
