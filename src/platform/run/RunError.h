#pragma once
// A run that cannot go on as the command line asked (a replay step that cannot
// be played, a start that names nothing, an output file that cannot be
// written). The program prints the message and exits with status 2.
#include <stdexcept>

class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
