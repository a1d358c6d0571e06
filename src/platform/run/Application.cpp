#include "platform/run/Application.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/core/Log.h"
#include "platform/host/Window.h"
#include "platform/render/Screen.h"
#include "platform/run/FramePacer.h"
#include "platform/run/RunLoop.h"
#include "platform/save/DataDirLock.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/Resources.h"
#ifdef __EMSCRIPTEN__
#include "platform/run/BrowserLoop.h"
#endif

namespace {
// Where progress, the log and the window's place are kept; empty when there is nowhere.
std::filesystem::path DataFolder(const AppOptions& o) {
    return o.dataDir.empty() ? PlayerPrefs::DefaultDirectory() : std::filesystem::path(o.dataDir);
}

void OpenStore(const AppOptions& o) {
    const bool ok = o.dataDir.empty() ? PlayerPrefs::OpenDefault() : PlayerPrefs::Open(o.dataDir);
    if (!ok) Log::Error("progress cannot be stored this run: the data folder is not usable");
}

#ifndef __EMSCRIPTEN__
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
#endif

// A headless run has no window, unless it asks for a picture of the game: that is drawn
// offscreen (the physics picture of --debug-draw needs none).
bool NeedsWindow(const AppOptions& o) { return !o.headless || (!o.screenshot.empty() && !o.debugDraw); }

#ifndef __EMSCRIPTEN__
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
#endif

// The window this run opens, if any.
std::optional<Window::Options> WindowFor(const AppOptions& o) {
    if (!NeedsWindow(o)) return std::nullopt;
    Window::Options wo;
    wo.width = o.windowWidth;
    wo.height = o.windowHeight;
    // A counted run that only wants a picture needs no display, nor does a headless one.
    wo.offscreen = o.headless || (!o.screenshot.empty() && o.frames >= 0);
    // A size asked on the command line is a one-off (a look at another screen shape):
    // it neither takes nor changes the place the player's window keeps.
    if (!o.windowGiven && !DataFolder(o).empty()) wo.placeFile = DataFolder(o) / "window.json";
    wo.iconFile = Resources::Find("Pictures/AppIcon", {".svg"}).value_or(std::filesystem::path());
    return wo;
}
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
#ifdef __EMSCRIPTEN__
    // The page's log is the browser's console, one page holds its store at a time,
    // and the page's layout sizes the window. The page's loop is the browser's:
    // the run goes on after Run returns.
    if (!o.assets.empty()) {
        Resources::SetAssetRoot(o.assets);
        ProjectSettings::Reload();
    }
    OpenStore(o);
    Screen::SetSize(o.windowWidth, o.windowHeight);
    std::optional<Window::Options> window = WindowFor(o);
    if (window) window->placeFile.clear();
    return BrowserLoop::Start(o, window);
#else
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
    return RunLoop::Guard([&] {
        RunLoop loop(o, WindowFor(o));
        // A person's game draws no faster than the display shows.
        std::optional<FramePacer> pacer;
        if (loop.paced()) pacer.emplace(*loop.window());
        while (loop.Step()) {
            if (pacer) pacer->Pace();
        }
        return loop.Finish();
    });
#endif
}
