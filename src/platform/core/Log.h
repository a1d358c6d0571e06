#pragma once
// The platform log: every line goes to stderr (unless silenced) and to an
// in-memory buffer that tests and tools read back.
#include <string>
#include <string_view>
#include <vector>

class Log {
public:
    static void Write(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // Lines written since the last Clear(), in order.
    static std::vector<std::string> Lines();
    static void Clear();
    // stderr echo; tools that print JSON turn it off and report Lines() themselves.
    static void SetEcho(bool echo);
};
