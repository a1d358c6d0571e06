#pragma once
// A malformed animation clip or animator controller: the message names the
// file and the place in it ("Animations/Panel.json: states[1].clip: ...").
#include <stdexcept>

class AnimationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
