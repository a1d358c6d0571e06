#pragma once
// Whether the player is with the game: its window has the focus and is not
// minimised, and on the web its page is visible. Whatever shows the game (the
// desktop window, the web page's host) tells it of every change; tests tell it
// directly. A change applies at the next frame, as input does, and the frame
// it applies in sees it as lost or gained. A game that was never told has the
// focus (headless and offscreen runs).
class WindowFocus {
public:
    static bool has() { return focused_; }
    static bool lost() { return lost_; }
    static bool gained() { return gained_; }

    // Feeding: queued for the next frame.
    static void Set(bool focused) { queued_ = focused; }

private:
    friend class Engine;
    static void Reset() { focused_ = queued_ = true, lost_ = gained_ = false; }
    static void NewFrame() {
        lost_ = focused_ && !queued_;
        gained_ = !focused_ && queued_;
        focused_ = queued_;
    }

    static inline bool focused_ = true, queued_ = true;
    static inline bool lost_ = false, gained_ = false;
};
