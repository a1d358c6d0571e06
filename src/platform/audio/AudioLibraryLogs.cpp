#include "platform/audio/AudioLibraryLogs.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {
// ALSA's error handler type: file, line, function, error code, printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void AudioLibraryLogs::Quiet() {
    static bool done = false;
    if (done) return;
    done = true;
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifdef __EMSCRIPTEN__
    return;  // the page's OpenAL is WebAudio: no ALSA, and no libraries to load
#endif
    // OpenAL Soft loads ALSA itself when it probes; loading it first here makes the
    // handler ours in the one copy both share. Without ALSA there is nothing to quiet.
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
}
