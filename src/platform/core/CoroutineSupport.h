#pragma once
// The standard coroutine types under one name, Co::, wherever they live: C++20's
// <coroutine>, or <experimental/coroutine> in standard libraries that have not
// moved them yet (the web build's libc++ 13). Code names Co::coroutine_handle,
// Co::suspend_always and so on, and compiles on both.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Co = std;
#else
#include <experimental/coroutine>
namespace Co = std::experimental;
#endif
