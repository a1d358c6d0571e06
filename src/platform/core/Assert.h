#pragma once
// HAYRIDE_ASSERT(condition): a check of what the code itself guarantees, such
// as an object that must exist once a level runs or the precondition of an
// operation. With assertions on (builds without NDEBUG: the dev preset, the
// sanitizer and fuzzing builds) a false condition prints the condition, file
// and line to stderr and aborts, so a programming error stops where it
// happens instead of being skipped by a silent guard. In a release build the
// condition is not evaluated at all.
//
// Bad content (a scene, table, replay or progress file) is never asserted: it
// gets an error naming the file and the place. A guard that stands for
// behaviour ("if a sound manager exists, play") stays a plain `if`.

// Prints the failed condition with its place and aborts.
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);

#ifdef NDEBUG
// Names in the condition stay used, so a release build warns of nothing.
#define HAYRIDE_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#else
#define HAYRIDE_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : AssertionFailed(#condition, __FILE__, __LINE__))
#endif
