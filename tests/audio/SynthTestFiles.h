#pragma once
// Scratch files for the synthesiser tests. Names carry the process id:
// ctest runs test cases of one program side by side.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace synth_files {

inline std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("hayride_synth_" + std::to_string(getpid()) + "_" + name);
}

// A fresh, empty folder.
inline std::filesystem::path FreshDir(const std::string& name) {
    auto dir = TempPath(name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

}  // namespace synth_files
