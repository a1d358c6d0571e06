/*
 * Ties a directory's life to a TempDir object and reads, writes and lists files in it whole. Tests
 * pass path() to the code they exercise and to the free functions, which keep no state.
 */
#pragma once
// A fresh temporary folder per test, removed afterwards, and file helpers for
// the progress-store tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir() {
        // mkdtemp fills in the X characters in place, so it needs a writable buffer that ends in
        // six of them.
        std::string pattern = (std::filesystem::temp_directory_path() / "hayride-store-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        // Owner rights are added back first, since a folder left read-only would keep its files
        // from being removed. The error_code forms keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file that is missing or cannot be opened reads as an empty string.
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text has left its buffer
    // when the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Names of the files in dir that start with prefix, sorted.
inline std::vector<std::string> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}
