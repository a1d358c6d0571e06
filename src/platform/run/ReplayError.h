#pragma once
// A replay that cannot be played: malformed, or one of its steps cannot be
// carried out when its time comes. The message names the file and, for an
// event, its index in the file's event list; the program exits with status 2.
#include <stdexcept>
#include <string>

#include "platform/run/RunError.h"

class ReplayError : public RunError {
public:
    // A fault of the file as a whole (bad JSON, a bad header).
    ReplayError(const std::string& file, const std::string& what) : RunError(file + ": " + what) {}
    // A fault of event `index` (counted from 0, as the file lists them).
    ReplayError(const std::string& file, size_t index, const std::string& what)
        : RunError(file + ": event " + std::to_string(index) + ": " + what) {}
};

// A step that cannot be carried out now (what it names is not there); the
// replay player adds the file and the event's index.
class GestureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
