#pragma once
// How the stand-in ad network behaves on this desktop, where no real network
// answers: the share of requests it fills, how long an answer takes, how long
// a shown ad stays, and which clock those seconds are counted on. Set it
// before the network starts (MobileAds::Simulation()); a running network keeps
// the values it started with.
//
// The realtime clock counts wall seconds, as a phone would. The stepped clock
// counts the game's unscaled frame time instead, and each frame waits for the
// answers that fell due in it, so runs with a fixed frame time (headless runs,
// tests, replays) see every answer at the same frame every time.
struct AdSimulation {
    double fillRate = 1;        // 0..1: the share of ad requests that get an ad
    double minLatency = 0.3;    // seconds from a request to its answer
    double maxLatency = 1.2;
    double showSeconds = 3;     // a shown ad closes by itself after this long
    bool steppedClock = true;   // the game's start chooses: realtime unless the frames are counted
    unsigned seed = 0;          // fill and latency draws; 0: a fixed one in a repeatable run, else drawn at start
};
