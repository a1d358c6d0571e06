#pragma once
// The game's one list of what it adds to a program before the program starts:
// every component kind of the game's folders. main(), hayride-tools and the
// test, bench and fuzz runners call it after RegisterEngine; a second call
// does nothing. A new component kind gets its line here, under its folder
// (tests/source/RegistrationTest.cpp fails naming a kind left out).
void RegisterGame();
