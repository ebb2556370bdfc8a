#pragma once
// The standard coroutine names. A standard library that still has them only under
// <experimental/coroutine> (the libc++ of the WebAssembly toolchain) gets them mapped
// into std, so the sequences read the same on every platform.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
