#pragma once
// Progress-store keys that more than one subsystem spells out.

// The sound setting (1 on, 0 off), written by the audio manager.
inline constexpr const char* kSoundKey = "Sound";

// The language the player chose in the settings (a LanguageCode); absent until a
// choice is made, and then it wins over the device's language.
inline constexpr const char* kLanguageKey = "Language";
