#pragma once
// Progress-store keys that more than one subsystem spells out.

// The sound setting (1 on, 0 off), written by the audio manager.
inline constexpr const char* kSoundKey = "Sound";
