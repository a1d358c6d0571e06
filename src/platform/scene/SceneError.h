#pragma once
// A scene or prefab file that cannot be loaded. The message names the file,
// the object path and the field; the program reports it and exits with status 2.
#include <stdexcept>

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
