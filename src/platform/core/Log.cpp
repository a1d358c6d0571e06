/*
 * Sends each line to stderr, the open file and the buffer through Append, which the four writers
 * call with their own prefix and echo rank. One mutex guards the buffer, the echo setting and the
 * file, so lines from several threads come out whole and in one order.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex gMutex;
std::vector<std::string> gLines;
Log::Echo gEcho = Log::Echo::Everything;
std::FILE* gFile = nullptr;

// `forPlayer`: a line shown on the terminal unless the echo is off altogether.
void Append(std::string_view prefix, std::string_view line, bool forPlayer) {
    std::lock_guard lock(gMutex);
    std::string text(prefix);
    text += line;
    if (gEcho == Log::Echo::Everything || (gEcho == Log::Echo::Problems && forPlayer)) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    if (gFile) {
        // Line by line: the file must hold the last words of a run that crashes.
        std::fprintf(gFile, "%s\n", text.c_str());
        std::fflush(gFile);
    }
    // Last, because the move empties `text`, which the prints above still need.
    gLines.push_back(std::move(text));
}
}  // namespace

void Log::Write(std::string_view line) { Append("", line, false); }
void Log::Tell(std::string_view line) { Append("", line, true); }
void Log::Warning(std::string_view line) { Append("warning: ", line, true); }
void Log::Error(std::string_view line) { Append("error: ", line, true); }

std::vector<std::string> Log::Lines() {
    std::lock_guard lock(gMutex);
    return gLines;
}

void Log::Clear() {
    std::lock_guard lock(gMutex);
    gLines.clear();
}

void Log::SetEcho(Echo echo) {
    std::lock_guard lock(gMutex);
    gEcho = echo;
}

bool Log::OpenFile(const std::filesystem::path& file) {
    std::lock_guard lock(gMutex);
    // The old file is closed first, so a failed open leaves no file at all; gFile is then null and
    // Append skips it.
    if (gFile) std::fclose(gFile);
    gFile = std::fopen(file.c_str(), "w");
    return gFile != nullptr;
}

void Log::CloseFile() {
    std::lock_guard lock(gMutex);
    if (gFile) std::fclose(gFile);
    gFile = nullptr;
}
