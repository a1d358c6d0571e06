/*
 * Resolves a sound reference to a WAV file and keeps one clip per reference string in a
 * process-wide cache. Load asks the cache first, then checks the name, locates the file, reads its
 * header and stores the clip. Only successes are stored, so a failed reference is looked up afresh
 * next time.
 */
#include "platform/audio/AudioClipLoader.h"

#include <map>

#include "platform/scene/Resources.h"
#include "platform/audio/WavFile.h"
#include "platform/audio/AudioClip.h"

namespace {
constexpr std::string_view kSoundPrefix = "sounds:";

std::filesystem::path& SoundDir() {
#ifdef HAYRIDE_SOUND_DIR
    static std::filesystem::path dir = HAYRIDE_SOUND_DIR;
#else
    static std::filesystem::path dir;
#endif
    return dir;
}

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

std::optional<std::filesystem::path> InSoundDir(const std::string& name) {
    if (SoundDir().empty() || name.empty() || !Resources::StaysInside(name)) return std::nullopt;
    std::error_code ec;
    // The ending is appended, not substituted, so "a.b" becomes a.b.wav.
    auto file = SoundDir() / (name + ".wav");
    // With the error_code overload, a path that cannot be examined counts as no file instead of
    // throwing.
    if (std::filesystem::is_regular_file(file, ec)) return file;
    return std::nullopt;
}

std::string NotFound(const std::string& reference) {
    // A prefixed reference is not searched for under the resources, so the message leaves that
    // folder out.
    const bool synthOnly = reference.starts_with(kSoundPrefix);
    std::string where = SoundDir().empty() ? std::string("no sound folder is configured")
                                           : "looked in " + SoundDir().string();
    if (!synthOnly) where += " and under " + Resources::ResourceRoot().string();
    return "no sound '" + reference + "' (" + where + ")";
}
}  // namespace

// Clips already cached keep answering for their references until ForgetCache is called.
void AudioClipLoader::SetSoundDirectory(const std::filesystem::path& dir) { SoundDir() = dir; }

const std::filesystem::path& AudioClipLoader::SoundDirectory() { return SoundDir(); }

std::optional<std::filesystem::path> AudioClipLoader::Locate(const std::string& reference) {
    if (reference.starts_with(kSoundPrefix)) return InSoundDir(reference.substr(kSoundPrefix.size()));
    if (auto file = InSoundDir(reference)) return file;
    return Resources::Find(reference, {".wav"});
}

std::shared_ptr<AudioClip> AudioClipLoader::Load(const std::string& reference, std::string& error) {
    auto& cache = Cache();
    if (auto it = cache.find(reference); it != cache.end()) return it->second;
    const std::string_view name =
        reference.starts_with(kSoundPrefix) ? std::string_view(reference).substr(kSoundPrefix.size()) : reference;
    // Tested before the search so that such a name gets its own message rather than a plain "no
    // sound".
    if (!Resources::StaysInside(name)) {
        error = "sound name '" + reference + "' leaves the sound folders (an absolute path or a '..' part)";
        return nullptr;
    }
    auto file = Locate(reference);
    if (!file) {
        error = NotFound(reference);
        return nullptr;
    }
    // The whole file is checked now, so a broken sound is reported as the scene loads; its samples are read when played.
    auto wav = WavFile::Load(*file, error, WavFile::Read::HeaderOnly);
    if (!wav) return nullptr;
    auto clip = std::make_shared<AudioClip>(reference, *file, wav->channels, wav->sampleRate,
                                            static_cast<int>(wav->Frames()));
    // Keyed by the reference as written: "sounds:x" and "x" get separate clips even when both lead
    // to the same file.
    cache.emplace(reference, clip);
    return clip;
}

void AudioClipLoader::ForgetCache() { Cache().clear(); }
