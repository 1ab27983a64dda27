#pragma once
// The web toolchain's libc++ only has the experimental coroutine header; game code names
// the coroutine types through this one alias so the same co_await compiles everywhere.
#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace isle::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace isle::co
#else
#include <experimental/coroutine>
namespace isle::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace isle::co
#endif
