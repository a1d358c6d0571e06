#pragma once
// The engine's one list of what it adds to a program before the program
// starts: every component kind of the engine, the UI's animated properties,
// the start-up hooks, screenshot providers and run hooks in the order they run,
// and the options its services read. main(), hayride-tools and the test, bench
// and fuzz runners call it first, before RegisterGame; a second call does
// nothing. A new component kind of the engine gets its line here, under its
// folder (tests/source/RegistrationTest.cpp fails naming a kind left out).
void RegisterEngine();
