#include "platform/run/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/host/AppHooks.h"
#include "platform/run/RunError.h"
#include "platform/host/RunHook.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/save/DataDirLock.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneManager.h"
#include "platform/host/Window.h"

namespace {
std::string FirstScene(const AppOptions& o) {
    if (!o.scene.empty()) return o.scene;
    const auto& scenes = ProjectSettings::Get().scenes;
    if (scenes.empty()) throw SceneError("project.json: the build list has no scenes");
    return scenes.front();
}

// Where progress, the log and the window's place are kept; empty when there is nowhere.
std::filesystem::path DataFolder(const AppOptions& o) {
    return o.dataDir.empty() ? PlayerPrefs::DefaultDirectory() : std::filesystem::path(o.dataDir);
}

void OpenStore(const AppOptions& o) {
    const bool ok = o.dataDir.empty() ? PlayerPrefs::OpenDefault() : PlayerPrefs::Open(o.dataDir);
    if (!ok) Log::Error("progress cannot be stored this run: the data folder is not usable");
}

// The data folder's lock for the whole run. A folder another game or tool holds
// ends the run (`inUse`); a folder that cannot be locked at all cannot be
// stored in either, which OpenStore then says.
DataDirLock::Attempt LockDataFolder(const AppOptions& o) {
    const std::filesystem::path dir = DataFolder(o);
    if (dir.empty()) return {};
    DataDirLock::Attempt attempt = DataDirLock::Take(dir);
    if (!attempt.lock && !attempt.inUse) Log::Warning(attempt.error);
    return attempt;
}

bool TakeScreenshot(const AppOptions& o) {
    for (const auto& provider : AppHooks::Screenshots()) {
        if (provider(o, o.screenshot)) return true;
    }
    Log::Error("no screenshot of this run could be written to " + o.screenshot);
    return false;
}

// A headless run has no window, unless it asks for a picture of the game: that is drawn
// offscreen (the physics picture of --debug-draw needs none).
bool NeedsWindow(const AppOptions& o) { return !o.headless || (!o.screenshot.empty() && !o.debugDraw); }

// A run keeps its whole log in the data folder, where a player can find it and send it;
// the terminal shows only warnings and errors unless asked for everything.
class RunLog {
public:
    explicit RunLog(const AppOptions& o) { Log::SetEcho(o.verbose ? Log::Echo::Everything : Log::Echo::Problems); }
    ~RunLog() {
        Log::CloseFile();
        Log::SetEcho(Log::Echo::Everything);
    }
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Once the run holds the data folder: a second game turned away by the lock must not
    // empty the log of the one playing.
    static void KeepIn(const std::filesystem::path& dir) {
        if (dir.empty()) return;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (!Log::OpenFile(dir / kLogFile)) Log::Warning("no log file: " + (dir / kLogFile).string() + " cannot be written");
    }

    static constexpr const char* kLogFile = "hayride.log";
};
}  // namespace

int Application::Main(const std::vector<std::string>& args) {
    std::string error;
    auto options = AppOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "hayride: %s\n%s", error.c_str(), AppOptions::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", AppOptions::Usage().c_str());
        return 0;
    }
    if (options->version) {
        std::printf("hayride %s\n", HAYRIDE_VERSION);
        return 0;
    }
    return Run(*options);
}

int Application::Run(const AppOptions& o) {
    quitRequested_ = false;
    const RunLog log(o);
    if (!o.assets.empty()) {
        Resources::SetAssetRoot(o.assets);
        ProjectSettings::Reload();
    }
    const DataDirLock::Attempt lock = LockDataFolder(o);
    if (lock.inUse) {
        std::fprintf(stderr, "hayride: %s; close it first\n", lock.error.c_str());
        return 1;
    }
    RunLog::KeepIn(DataFolder(o));
    OpenStore(o);
    // A run without a window lays out and aims at a screen of the asked size.
    Screen::SetSize(o.windowWidth, o.windowHeight);
    Engine engine;
    std::unique_ptr<Window> window;
    if (NeedsWindow(o)) {
        Window::Options wo;
        wo.width = o.windowWidth;
        wo.height = o.windowHeight;
        // A counted run that only wants a picture needs no display, nor does a headless one.
        wo.offscreen = o.headless || (!o.screenshot.empty() && o.frames >= 0);
        // A size asked on the command line is a one-off (a look at another screen shape):
        // it neither takes nor changes the place the player's window keeps.
        if (!o.windowGiven && !DataFolder(o).empty()) wo.placeFile = DataFolder(o) / "window.json";
        wo.iconFile = Resources::Find("Pictures/AppIcon", {".svg"}).value_or(std::filesystem::path());
        window = Window::Open(wo);
        if (!window) Log::Warning("running without a window");
    }
    for (const auto& startup : AppHooks::Startups()) startup(engine, o, window.get());
    try {
        std::vector<std::unique_ptr<RunHook>> hooks;
        for (const auto& make : AppHooks::RunHooks()) {
            if (auto hook = make(o)) hooks.push_back(std::move(hook));
        }
        float fixedFrameTime = 0;
        bool hookEndsRun = false;
        for (const auto& h : hooks) {
            if (h->FixedFrameTime() > 0) fixedFrameTime = h->FixedFrameTime();
            hookEndsRun = hookEndsRun || h->DecidesLength();
        }
        if (!std::any_of(hooks.begin(), hooks.end(), [&](const auto& h) { return h->LoadFirstScene(engine); })) {
            const std::string name = FirstScene(o);
            engine.LoadSceneNow(SceneManager::SceneFile(name), name, ProjectSettings::Get().BuildIndexOf(name));
        }
        const bool counted = o.frames >= 0 && !hookEndsRun;
        // Wall-clock frames only for a person playing; every other run steps evenly.
        const bool wallClock = window && !counted && !hookEndsRun && fixedFrameTime == 0;
        const float frameTime = fixedFrameTime > 0 ? fixedFrameTime : o.frameTime;
        Uint64 last = SDL_GetPerformanceCounter();
        long long frame = 0;
        while (!counted || frame < o.frames) {
            if (window && !window->PumpEvents()) break;
            for (const auto& h : hooks) h->BeforeFrame(frame);
            float dt = frameTime;
            if (wallClock) {
                const Uint64 now = SDL_GetPerformanceCounter();
                dt = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
                last = now;
            }
            engine.Frame(dt);
            if (window) window->Present();
            bool settled = false;
            for (const auto& h : hooks) settled = h->Settled() || settled;  // every hook keeps its own count
            bool end = false;
            for (const auto& h : hooks) end = h->AfterFrame(frame, settled) || end;
            ++frame;
            if (end) break;
            if (quitRequested_) break;
        }
        for (const auto& h : hooks) h->Finish(frame);
    } catch (const SceneError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 2;
    } catch (const RunError& e) {
        std::fprintf(stderr, "hayride: %s\n", e.what());
        return 2;
    }
    if (!o.screenshot.empty() && !TakeScreenshot(o)) return 1;
    return 0;
}
