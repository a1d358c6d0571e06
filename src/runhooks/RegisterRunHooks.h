#pragma once
// The list of what the game program's run hooks add before it starts: their
// component kinds (the check scenes'), the replay gestures for pieces, the run
// hooks in the order they run after the engine's, and the options they read.
// main() and the test runners call it after RegisterGame; a second call does
// nothing.
void RegisterRunHooks();
