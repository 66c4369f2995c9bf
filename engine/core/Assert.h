// ENGINE_ASSERT(condition, "how to fix the call"): the check for programmer errors (a call the
// caller should never make, whatever the data). When the condition is false the game stops at
// once with the condition, the place and the message on stderr, so the message should say what
// the caller has to change ("check touchCount first"), not only what went wrong.
//
// The checks are on in every build the scripts make (dev, ci, debug), whatever NDEBUG says;
// a build that defines SNACKORA_NO_ASSERTS compiles them out. Bad input at run time is never an
// assert: it is a log line and a safe value.
#pragma once

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* howToFix, const char* file, int line);
}  // namespace engine::detail

#if defined(SNACKORA_NO_ASSERTS)
#define ENGINE_ASSERT(condition, howToFix) static_cast<void>(0)
#else
#define ENGINE_ASSERT(condition, howToFix) \
  ((condition) ? static_cast<void>(0) : ::engine::detail::AssertFailed(#condition, howToFix, __FILE__, __LINE__))
#endif
