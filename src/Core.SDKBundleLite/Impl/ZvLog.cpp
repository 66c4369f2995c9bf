/*
 * Turns log levels, ad formats and consent laws into fixed strings, and filters and routes the
 * bundle's log lines. Log compares a line's level with the shared threshold, has ZvLogFormat add
 * the prefix, then picks the engine call that matches the severity. Each switch is followed by a
 * fallback return, so a value outside the enum still yields a usable string.
 */
#include "Core.SDKBundleLite/Api/SDKEnums.h"
#include "Core.SDKBundleLite/Api/ZvLog.h"

#include "engine/core/Debug.h"

namespace ZarvoSDK {

const char* ToString(ZvLogLevel level) {
  switch (level) {
    case ZvLogLevel::ERROR: return "ERROR";
    case ZvLogLevel::WARNING: return "WARNING";
    case ZvLogLevel::INFOS: return "INFOS";
    case ZvLogLevel::DEBUG: return "DEBUG";
  }
  return "INFOS";
}

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::INTER: return "INTER";
    case AdFormat::RV: return "RV";
    case AdFormat::BANNER: return "BANNER";
  }
  return "INTER";
}

const char* ToString(LawBehaviour law) {
  switch (law) {
    case LawBehaviour::DEFAULT: return "DEFAULT";
    case LawBehaviour::GDPR: return "GDPR";
    case LawBehaviour::CCPA: return "CCPA";
  }
  return "DEFAULT";
}

std::string ZvLogFormat::FormatTextForLogLevel(std::string_view message, ZvLogLevel level) {
  std::string out = "[ZvLog - ";
  out += ToString(level);
  out += "] ";
  out += message;
  return out;
}

const char* ZvLogFormat::ColorForLogLevel(ZvLogLevel level) {
  switch (level) {
    case ZvLogLevel::ERROR: return "red";
    case ZvLogLevel::WARNING: return "yellow";
    case ZvLogLevel::INFOS: return "white";
    case ZvLogLevel::DEBUG: return "aqua";
  }
  return "white";
}

void ZvLog::Log(std::string_view message, ZvLogLevel lineLevel) {
  // A higher number means more detail: with the threshold at WARNING (1), ERROR (0) and WARNING
  // pass while INFOS (2) and DEBUG (3) stop here, before any text is built.
  if (static_cast<int>(level) < static_cast<int>(lineLevel)) return;
  std::string text = ZvLogFormat::FormatTextForLogLevel(message, lineLevel);
  switch (lineLevel) {
    case ZvLogLevel::ERROR: engine::Debug::LogError(text); break;
    case ZvLogLevel::WARNING: engine::Debug::LogWarning(text); break;
    // INFOS and DEBUG share the plain engine log; only the prefix tells them apart.
    default: engine::Debug::Log(text); break;
  }
}

}  // namespace ZarvoSDK
