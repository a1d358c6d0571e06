#pragma once
// What a run does beyond the plain loop, asked for on the command line: feed a
// replay, record one, start in a given place, write files at the end. The
// program makes one hook per registered factory that wants to take part
// (AppHooks::RunHooks) once the engine exists, and calls them around every
// frame. Any call may throw RunError, which ends the run with status 2.
class Engine;

class RunHook {
public:
    virtual ~RunHook() = default;

    // Loads the run's first scene itself; false leaves it to the next hook, then
    // to --scene or the build list.
    virtual bool LoadFirstScene(Engine& /*engine*/) { return false; }
    // A frame time every frame must take, whatever the wall clock says; 0: none.
    virtual float FixedFrameTime() const { return 0; }
    // This hook ends the run (and reads --frames its own way).
    virtual bool DecidesLength() const { return false; }

    // Before frame `frame` (0 first), after the window's events.
    virtual void BeforeFrame(long long /*frame*/) {}
    // After frame `frame`; true ends the run. `settled`: some hook says the game has
    // come to rest at its outcome.
    virtual bool AfterFrame(long long /*frame*/, bool /*settled*/) { return false; }
    // The game has come to rest at an outcome (for example a result screen up a while).
    // Asked once after every frame.
    virtual bool Settled() { return false; }
    // The run is over after `frames` frames (counted, ended by a hook, or the window closed).
    virtual void Finish(long long /*frames*/) {}
};
