// Shared set-up of the fuzz targets: a scratch folder for the files a target writes, and the
// engine and game types registered once. Every target is one file defining
// LLVMFuzzerTestOneInput; libFuzzer drives it in the fuzz build (scripts/fuzz), ReplayMain.cpp
// feeds it the stored corpus and past crashes in the ordinary build (CTest).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

/// A folder of this process in /dev/shm (or the system's temp folder), made on first use and
/// removed when the process exits normally.
const std::filesystem::path& ScratchFolder();
/// RegisterEngineTypes and RegisterGameTypes, once; the log goes nowhere (a fuzzer feeds
/// millions of damaged inputs, and their log lines are expected).
void SetUpOnce();
/// The bytes as text.
inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz
