#pragma once
// A JSON document that cannot be read: malformed text, a number out of range,
// nesting deeper than JsonReader allows, or a value of the wrong kind. The
// message names the file and the place ("Level0.json: line 3, column 9: ...").
#include <stdexcept>

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
