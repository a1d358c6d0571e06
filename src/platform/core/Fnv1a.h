#pragma once
// FNV-1a, 64 bits: a quick checksum of bytes, for telling a file's content
// from another's (a damaged save, a picture changed since it was cached). Not
// a defence against anyone who means harm.
#include <cstdint>
#include <string_view>

inline std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}
