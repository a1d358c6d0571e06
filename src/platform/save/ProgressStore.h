#pragma once
// The player's progress: integer values under string keys, kept in
// <dir>/progress.dat and written only on an explicit Save().
//
// Saving never loses progress. Each file is replaced atomically (temporary
// file, fsync, rename, fsync of the folder), and the content that was last
// known good is first copied to progress.dat.bak. Loading verifies a checksum;
// a damaged file is renamed aside (progress.dat.corrupt-<time>), never deleted,
// and the backup is used instead. A Save() that would write what the main
// file already holds writes nothing.
//
// A store that was never opened, or whose Open() failed, lives in memory only:
// Save() then writes nothing and succeeds.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ProgressStore {
public:
    // Loads <dir>/progress.dat, creating the folder if needed. False (logged)
    // when the folder or a file in it cannot be read: the store then stays in
    // memory so that a later Save() cannot overwrite progress it never saw.
    bool Open(const std::filesystem::path& dir);

    int GetInt(const std::string& key, int defaultValue) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const;  // sorted by byte value

    // False (logged) on an I/O failure; the files on disk are then unchanged.
    bool Save();

    // A stored value as text: a decimal 32-bit integer, nothing else.
    static std::optional<int> ParseValue(std::string_view text);

    // The folder in use; empty while the store lives in memory.
    const std::filesystem::path& Directory() const { return directory_; }

private:
    std::filesystem::path directory_;
    std::map<std::string, int> values_;
    std::string lastGood_;  // file text of the last content loaded or saved
};
