#pragma once
// The platform log: every line goes to an in-memory buffer that tests and
// tools read back, to the log file when one is open (a run keeps its whole log
// there), and to stderr as the echo allows: everything, only warnings, errors
// and Tell lines (what a player at a terminal needs to see), or nothing.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class Log {
public:
    enum class Echo { Everything, Problems, Nothing };

    static void Write(std::string_view line);
    // A line for the person at the terminal (what a command they asked for did), echoed
    // as warnings and errors are.
    static void Tell(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // Lines written since the last Clear(), in order.
    static std::vector<std::string> Lines();
    static void Clear();
    // What reaches stderr; tools that print JSON turn it off and report Lines() themselves.
    static void SetEcho(Echo echo);
    static void SetEcho(bool echo) { SetEcho(echo ? Echo::Everything : Echo::Nothing); }
    // Every later line is also written to `file`, replacing what it held; false (and no file)
    // when it cannot be written. CloseFile ends that.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();
};
