/*
 * Every level goes through Append, which adds the prefix and stores the line under one mutex, so
 * threads can log at once. The buffer grows until Clear.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex gMutex;
std::vector<std::string> gLines;
bool gEcho = true;

void Append(std::string_view prefix, std::string_view line) {
    std::lock_guard lock(gMutex);
    std::string text(prefix);
    text += line;
    if (gEcho) {
        // Printing under the lock keeps stderr in the same order as the buffer.
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    gLines.push_back(std::move(text));
}
}  // namespace

void Log::Write(std::string_view line) { Append("", line); }
void Log::Warning(std::string_view line) { Append("warning: ", line); }
void Log::Error(std::string_view line) { Append("error: ", line); }

std::vector<std::string> Log::Lines() {
    std::lock_guard lock(gMutex);
    // Returns a copy, made before the lock is released.
    return gLines;
}

void Log::Clear() {
    std::lock_guard lock(gMutex);
    gLines.clear();
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(gMutex);
    gEcho = echo;
}
