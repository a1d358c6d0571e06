#pragma once
// Runs one of the game's programs as a separate process and collects its exit
// status, standard output and standard error.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The whole text of a file ("" when it cannot be read).
inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Environment settings go first through env: {"env", "KEY=VALUE", program, args...}.
inline ProcessResult RunProcess(const std::vector<std::string>& argv) {
    static int calls = 0;
    const auto errFile = std::filesystem::temp_directory_path() /
                         ("hayride-test-stderr-" + std::to_string(::getpid()) + "-" + std::to_string(++calls));
    std::string command;
    for (const auto& word : argv) command += ShellQuoted(word) + " ";
    command += "2>" + ShellQuoted(errFile.string());
    ProcessResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadWholeFile(errFile);
    std::filesystem::remove(errFile);
    return result;
}

// The game program with these arguments.
inline ProcessResult RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), HAYRIDE_GAME_EXE);
    return RunProcess(args);
}
