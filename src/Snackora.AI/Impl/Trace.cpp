/*
 * Writes state changes to a file as one JSON object per line. Change builds the whole line first
 * and writes it in one call; with no file open it does nothing, so callers need not check.
 */
#include "Snackora.AI/Api/Trace.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cerrno>
#include <cstring>

namespace AI {

namespace {

void Quoted(std::string& out, std::string_view text) {
  out += '"';
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  out += '"';
}

}  // namespace

bool Trace::Open(const std::string& path, std::string* error) {
  // Releases a file left from an earlier Open before its pointer is overwritten.
  Close();
  _file = std::fopen(path.c_str(), "w");
  if (!_file && error) *error = "cannot write " + path + " (" + std::strerror(errno) + ")";
  return _file != nullptr;
}

void Trace::Close() {
  if (_file) std::fclose(_file);
  _file = nullptr;
}

void Trace::Change(const engine::Component* who, std::string_view from, std::string_view to, std::string_view place) {
  if (!_file) return;
  std::string line;
  line.reserve(128);
  char head[48];
  std::snprintf(head, sizeof head, "{\"t\":%.3f,\"id\":", engine::Time::timeAsDouble());
  line += head;
  std::string id;
  if (who && who->gameObject()) id = who->gameObject()->name() + "#" + std::to_string(who->gameObject()->GetInstanceID());
  Quoted(line, id);
  line += ",\"from\":";
  Quoted(line, from);
  line += ",\"to\":";
  Quoted(line, to);
  line += ",\"place\":";
  Quoted(line, place);
  line += "}\n";
  std::fwrite(line.data(), 1, line.size(), _file);
}

}  // namespace AI
