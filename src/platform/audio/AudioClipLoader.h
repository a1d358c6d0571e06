#pragma once
// Finds and reads clips by the names scene files give them:
//   "sounds:NAME"  NAME.wav in the folder the build synthesises the game's sounds into;
//   "PATH"         PATH.wav in that folder, else under the resources ("Audio/jingle").
// A clip is read once and shared by every field that names it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class AudioClip;

class AudioClipLoader {
public:
    // Nothing, and `error` naming the sound and where it was looked for, when the
    // clip is missing or its file cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& reference, std::string& error);

    // The synthesised sound folder: HAYRIDE_SOUND_DIR from the build unless set here.
    static void SetSoundDirectory(const std::filesystem::path& dir);
    static const std::filesystem::path& SoundDirectory();

    // The file a reference stands for, if there is one.
    static std::optional<std::filesystem::path> Locate(const std::string& reference);

    // Drops the read clips (clips still named by fields stay alive with them).
    static void ForgetCache();
};
