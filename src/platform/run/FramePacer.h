#pragma once
// Keeps a windowed game played on the wall clock from drawing faster than its
// display shows: between two frames it sleeps what is left of one refresh
// since the previous one, which is nothing when the swap waited for vsync and
// the rest of the refresh when it did not (a driver that ignores vsync, an
// offscreen or hidden window). The refresh rate is the display's, 60 Hz when
// the display does not say. While the window is minimised (RunLoop then runs
// no frame) it waits for the window's next event instead. The desktop's loop
// uses it; a browser paces its own animation frames, and runs stepped evenly
// (headless, counted, replays) are not paced.
class Window;

class FramePacer {
public:
    explicit FramePacer(Window& window);

    // Seconds to sleep after a frame that began at `start` and ends at `now`
    // (seconds on one clock) for `hz` frames a second; 0 once the frame took a refresh.
    static double SleepAfter(double start, double now, int hz);

    // Between two steps of the run loop.
    void Pace();

private:
    static double Now();

    Window& window_;
    double start_;
};
