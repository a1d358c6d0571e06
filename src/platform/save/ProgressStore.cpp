/*
 * Keeps integer values in a sorted map and moves them to and from a checksummed text file with a
 * backup beside it. Open reads the main file, falls back to the backup and sets damaged files
 * aside before it adopts the folder; Save turns the map into text and replaces first the backup,
 * then the main file. Both share lastGood_, the text last loaded or saved, which tells Save
 * whether anything changed and what the backup should hold. An empty directory_ marks a store in
 * memory, so Open sets it last.
 */
#include "platform/save/ProgressStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/core/Fnv1a.h"
#include "platform/core/Log.h"

// File layout, one entry per line, sorted by key:
//   hayride-progress 1 <body bytes> <FNV-1a 64 of the body, 16 hex digits>
//   <key> <value>
// Keys are written with every byte up to space, DEL and the backslash as \xHH,
// so a key never holds a space or a line break and any byte string survives.
namespace {
constexpr const char* kMagic = "hayride-progress";
// CheckHeader accepts this number alone, so after a change Open treats existing files as damaged
// and sets them aside.
constexpr int kVersion = 1;
constexpr const char* kMainName = "progress.dat";
constexpr const char* kBackupName = "progress.dat.bak";

using Values = std::map<std::string, int>;

std::string Quoted(const std::filesystem::path& file) { return "'" + file.string() + "'"; }

uint64_t Checksum(std::string_view bytes) { return Fnv1a64(bytes); }

std::string EscapeKey(const std::string& key) {
    std::string out;
    // Unsigned, so bytes from 0x80 up, as in UTF-8 text, pass unchanged; as negative signed chars
    // they would count as below the space.
    for (unsigned char c : key) {
        if (c <= ' ' || c == 0x7f || c == '\\') {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Reverses EscapeKey; gives nothing when a backslash is not followed by x and two hex digits.
std::optional<std::string> UnescapeKey(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        unsigned code = 0;
        const char* digits = text.data() + i + 2;
        // The length test comes first and keeps the later reads inside text. Both digits must be
        // used up: in \x2g the parse stops after the 2, so the key is refused.
        if (i + 4 > text.size() || text[i + 1] != 'x' ||
            std::from_chars(digits, digits + 2, code, 16).ptr != digits + 2) {
            return std::nullopt;
        }
        out += static_cast<char>(code);
        // Three here and one from the loop step past the four characters of the escape.
        i += 3;
    }
    return out;
}

// The map runs in key order, so equal values give equal bytes, which lets Save find changes by
// comparing texts. A store with only level = 3 has the body "level 3" and a line break, 8 bytes,
// so its header starts "hayride-progress 1 8".
std::string Format(const Values& values) {
    std::string body;
    for (const auto& [key, value] : values) {
        body += EscapeKey(key) + " " + std::to_string(value) + "\n";
    }
    // The longest header fits: 16 characters for the magic word, 1 for the version, up to 20 for
    // the size, 16 for the checksum, 3 spaces, a line break and the terminator make 58.
    char header[64];
    std::snprintf(header, sizeof header, "%s %d %zu %016llx\n", kMagic, kVersion, body.size(),
                  static_cast<unsigned long long>(Checksum(body)));
    return header + body;
}

// Checks the header line and returns the body it vouches for, or a problem.
std::string CheckHeader(std::string_view text, std::string_view& body) {
    size_t end = text.find('\n');
    if (text.empty()) {
        return "the file is empty";
    }
    std::istringstream header(std::string(text.substr(0, end)));
    std::string magic, checksum;
    int version = 0;
    size_t size = 0;
    // Without a line break end is npos and the file must be refused here: further down, end + 1
    // would wrap to 0 and take the header for the body.
    if (end == std::string_view::npos || !(header >> magic >> version >> size >> checksum) ||
        magic != kMagic) {
        return "line 1: not a progress file header";
    }
    if (version != kVersion) {
        return "line 1: unknown format version " + std::to_string(version);
    }
    body = text.substr(end + 1);
    // The size is compared before the checksum so that a cut-off file is reported as such and not
    // as a mismatch.
    if (body.size() < size) {
        return "truncated: " + std::to_string(body.size()) + " of " + std::to_string(size) + " bytes";
    }
    if (body.size() > size) {
        return std::to_string(body.size() - size) + " bytes more than the header says";
    }
    char expected[17];
    // Compared as text, so the stored checksum must have its leading zeros and lower-case digits,
    // as Format writes them.
    std::snprintf(expected, sizeof expected, "%016llx", static_cast<unsigned long long>(Checksum(body)));
    return checksum == expected ? "" : "checksum mismatch";
}

// Parses one "<key> <value>" line into values; returns a problem or "".
std::string ParseEntry(std::string_view line, Values& values) {
    // The first space ends the key. Another one falls into the value, so "level 3 4" is refused by
    // ParseValue.
    size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        return "no value";
    }
    auto key = UnescapeKey(line.substr(0, space));
    auto value = ProgressStore::ParseValue(line.substr(space + 1));
    if (!key) {
        return "bad escape in key";
    }
    if (!value) {
        return "bad value '" + std::string(line.substr(space + 1)) + "'";
    }
    // emplace leaves the first value in place and reports the clash; an assignment would let the
    // later line win unnoticed.
    if (!values.emplace(*key, *value).second) {
        return "key '" + *key + "' appears twice";
    }
    return "";
}

// The whole file: values on success, otherwise a problem naming the place.
std::string Parse(std::string_view text, Values& values) {
    std::string_view body;
    if (std::string problem = CheckHeader(text, body); !problem.empty()) {
        return problem;
    }
    int lineNumber = 1;
    // An empty body is a good file without values, as saved after DeleteAll.
    while (!body.empty()) {
        ++lineNumber;
        size_t end = body.find('\n');
        if (end == std::string_view::npos) {
            return "line " + std::to_string(lineNumber) + ": no line end";
        }
        // Entries read before a bad line stay in values, so the caller must go by the returned
        // problem.
        if (std::string problem = ParseEntry(body.substr(0, end), values); !problem.empty()) {
            return "line " + std::to_string(lineNumber) + ": " + problem;
        }
        body.remove_prefix(end + 1);
    }
    return "";
}

// One file as Load found it. Damaged means it was read but did not parse, so it may be moved;
// Unreadable means its content is unknown, so Open gives up. The default, Missing, also stands for
// a backup that Open had no need to read.
struct LoadedFile {
    enum State { Missing, Good, Damaged, Unreadable } state = Missing;
    std::string text;
    Values values;
    std::string problem;
};

LoadedFile Load(const std::filesystem::path& file) {
    LoadedFile loaded;
    // Not blocking: opening a FIFO for reading would wait for a writer for ever.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // With any error but ENOENT a file may well be there, so it must not pass for missing and
        // be overwritten.
        loaded.state = errno == ENOENT ? LoadedFile::Missing : LoadedFile::Unreadable;
        loaded.problem = std::strerror(errno);
        return loaded;
    }
    struct stat info {};
    // A FIFO opens at once under O_NONBLOCK and is turned away here, as are folders and devices,
    // before any read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        loaded.state = LoadedFile::Unreadable;
        loaded.problem = "not a regular file";
        ::close(fd);
        return loaded;
    }
    char buffer[4096];
    ssize_t count;
    // Zero is the end of the file. A read broken off by a signal (EINTR) appends nothing and is
    // tried again.
    while ((count = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (count < 0 && errno != EINTR) {
            loaded.state = LoadedFile::Unreadable;
            loaded.problem = std::strerror(errno);
            ::close(fd);
            return loaded;
        }
        loaded.text.append(buffer, count > 0 ? count : 0);
    }
    ::close(fd);
    loaded.problem = Parse(loaded.text, loaded.values);
    loaded.state = loaded.problem.empty() ? LoadedFile::Good : LoadedFile::Damaged;
    return loaded;
}

// Reads errno, so call it before close, unlink or anything else that may change it.
std::string SystemError(const std::string& what, const std::filesystem::path& file) {
    return "cannot save progress: " + what + " " + Quoted(file) + ": " + std::strerror(errno);
}

// A rename changes the folder, not the file, so the folder needs its own fsync for the new name to
// last through a power cut.
bool SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        Log::Error(SystemError("sync of folder", folder));
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    ::close(fd);
    return true;
}

// write may take only part of the text, so the loop drops what was taken and goes on with the
// rest. On failure errno is left for the caller.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno != EINTR) {
            return false;
        }
        text.remove_prefix(count > 0 ? count : 0);
    }
    return true;
}

// Replaces file by text so that a crash leaves either the old or the new file.
bool WriteAtomically(const std::filesystem::path& file, std::string_view text) {
    // The temporary file sits beside the target because rename cannot cross file systems.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    // A fresh file: whatever a name left there (a FIFO would block the open) is not ours to write into.
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error(SystemError("creation of", temporary));
        return false;
    }
    // The bytes must be on the disk before the rename, or a crash could leave the final name on a
    // file with incomplete content.
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close may change errno, so the cause of a failed write is kept and put back for the message.
    int writeError = errno;
    // close stands first in the condition so that it runs whether or not the write worked.
    if (::close(fd) != 0 || !written) {
        errno = written ? errno : writeError;
        Log::Error(SystemError("writing of", temporary));
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        Log::Error(SystemError("renaming to", file));
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolder(file.parent_path());
}

// Moves a damaged file out of the way under a name no other file has.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path aside = file.string() + ".corrupt-" + stamp;
    std::error_code ec;
    // symlink_status counts a dangling link as a taken name, which a check that follows links
    // would miss, and the rename would then replace it. Further files set aside within the same
    // second get -1, -2 and so on.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
        aside = file.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        Log::Error("cannot set aside the damaged progress file " + Quoted(file) + ": " +
                   std::strerror(errno));
        return std::nullopt;
    }
    return aside;
}

// Sets damaged files aside and says once what happened and what is used now.
// False when a file cannot be read or moved: nothing may overwrite it then.
bool Recover(const std::filesystem::path& dir, const LoadedFile& main, const LoadedFile& backup) {
    const std::pair<const char*, const LoadedFile*> files[] = {{kMainName, &main}, {kBackupName, &backup}};
    // Both files are checked before either is moved, so this refusal leaves the folder as it was.
    for (const auto& [name, loaded] : files) {
        if (loaded->state == LoadedFile::Unreadable) {
            Log::Error("cannot read the progress file " + Quoted(dir / name) + ": " + loaded->problem);
            return false;
        }
    }
    std::string report;
    for (const auto& [name, loaded] : files) {
        if (loaded->state == LoadedFile::Damaged) {
            auto aside = SetAside(dir / name);
            if (!aside) {
                return false;
            }
            report += "progress file " + Quoted(dir / name) + " is damaged (" + loaded->problem +
                      "), kept as " + Quoted(aside->filename()) + "; ";
        }
    }
    // This state also arises when an earlier Open set a damaged main file aside and nothing was
    // saved afterwards.
    if (main.state == LoadedFile::Missing && backup.state == LoadedFile::Good) {
        report += "progress file " + Quoted(dir / kMainName) + " is missing; ";
    }
    // The report stays empty on a first start, with both files missing, and when the main file is
    // good.
    if (!report.empty()) {
        Log::Warning(report + (backup.state == LoadedFile::Good
                                   ? "loaded the last good copy " + Quoted(dir / kBackupName)
                                   : std::string("starting with no progress")));
    }
    return true;
}
}  // namespace

// from_chars takes no leading space or plus sign and reports overflow, and the end test refuses
// trailing text: "-5" gives -5, while "+5", "5 " and "2147483648" give nothing.
std::optional<int> ProgressStore::ParseValue(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The old values and folder are dropped first, so a failure further on leaves an empty store in
// memory, not one still tied to the former folder.
bool ProgressStore::Open(const std::filesystem::path& dir) {
    *this = ProgressStore();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("cannot open the progress folder " + Quoted(dir) + ": " + ec.message());
        return false;
    }
    LoadedFile main = Load(dir / kMainName);
    // With a good main file the backup is not read, so a bad backup cannot stop the load.
    LoadedFile backup = main.state == LoadedFile::Good ? LoadedFile() : Load(dir / kBackupName);
    if (!Recover(dir, main, backup)) {
        return false;
    }
    const LoadedFile& used = main.state == LoadedFile::Good ? main : backup;
    // When the backup is used, the main file is missing or set aside, so the next Save writes it
    // again even if no value changed.
    if (used.state == LoadedFile::Good) {
        values_ = used.values;
        lastGood_ = used.text;
    }
    directory_ = dir;
    return true;
}

int ProgressStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void ProgressStore::SetInt(const std::string& key, int value) { values_[key] = value; }
bool ProgressStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }
void ProgressStore::DeleteKey(const std::string& key) { values_.erase(key); }
void ProgressStore::DeleteAll() { values_.clear(); }

std::vector<std::string> ProgressStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : values_) {
        keys.push_back(entry.first);
    }
    return keys;
}

// Saving A, then B, then C leaves C in the main file and B in the backup. The first save of a new
// store writes no backup, as lastGood_ is still empty.
bool ProgressStore::Save() {
    if (directory_.empty()) {
        return true;
    }
    std::string text = Format(values_);
    // Nothing changed since the main file last held this: no write, and no wait for the disk.
    if (text == lastGood_) {
        // Read again because the file may have been removed or damaged since; it is then rewritten
        // although the values are the same.
        const LoadedFile main = Load(directory_ / kMainName);
        if (main.state == LoadedFile::Good && main.text == text) return true;
    }
    // The backup trails the main file by one change, so it always holds a
    // complete earlier state even if the main file is damaged later.
    if (!lastGood_.empty() && lastGood_ != text && !WriteAtomically(directory_ / kBackupName, lastGood_)) {
        return false;
    }
    if (!WriteAtomically(directory_ / kMainName, text)) {
        return false;
    }
    // Moves on only after the main file is written, so after a failure the text still differs and
    // the next Save tries again.
    lastGood_ = std::move(text);
    return true;
}
