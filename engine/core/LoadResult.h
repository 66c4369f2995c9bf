// LoadResult: what loading a file came to, for callers that must tell the cases apart (a scene
// that is not there, one that is not JSON, one that loaded with entries left out). Every case
// is also logged where it happens; the message repeats the gist for the caller. A result tests
// true when something usable came of the load (Loaded or Partial).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

struct LoadResult {
  enum class Status : uint8_t {
    Loaded,      ///< everything in the file was read
    Missing,     ///< no such file (or not in the lists that name loadable files)
    Unreadable,  ///< the file is there but could not be read or parsed: nothing was loaded
    Partial,     ///< loaded, but some entries were refused (logged one by one)
  };

  Status status = Status::Loaded;
  std::string message;  ///< empty for Loaded

  static LoadResult Loaded() { return {}; }
  static LoadResult Missing(std::string message) { return {Status::Missing, std::move(message)}; }
  static LoadResult Unreadable(std::string message) { return {Status::Unreadable, std::move(message)}; }
  static LoadResult Partial(std::string message) { return {Status::Partial, std::move(message)}; }

  bool usable() const { return status == Status::Loaded || status == Status::Partial; }
  explicit operator bool() const { return usable(); }
};

}  // namespace engine
