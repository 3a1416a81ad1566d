// The ancestors of a row of a recursive WITH query, carried along its rows in a hidden column: each
// row's path is its parent's with the row's own key added. A row whose key one of its ancestors has
// is a cycle: the server marks it (CYCLE ... SET) and reads no rows after it, or, with no CYCLE
// clause, stops the query with ORA-32044 where the rows would otherwise repeat for ever.
//
// ORA_CYCLE_PATH(parent, stop, key...)      the row's path (parent NULL for a first row); a cycle
//                                           raises ORA-32044 when stop is 1, else closes the path
// ORA_CYCLE_MARK(parent, mark, none, key...) mark when the key is the parent path's, else none
// ORA_CYCLE_OPEN(path)                       1 while the path is not closed by a cycle
#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>

#include "platform/sqlite/function_arguments.h"
#include "platform/sqlite/oracle_error.h"

namespace korva::sqlite {

namespace {

constexpr int kCycleDetected = 32044;
constexpr char kClosed = '!';

// One value of a key, so equal values (3 and 3.0, two NULLs) give equal text.
void appendValue(const Value& v, std::string& out) {
  std::string text;
  char tag = 'N';
  switch (v.kind()) {
    case Value::Kind::Null:
      break;
    case Value::Kind::Integer:
      tag = 'I', text = std::to_string(std::get<std::int64_t>(v.storage()));
      break;
    case Value::Kind::Float: {
      const double d = std::get<double>(v.storage());
      if (std::nearbyint(d) == d && std::fabs(d) < 9.0e15) {
        tag = 'I', text = std::to_string(static_cast<std::int64_t>(d));
      } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g", d);
        tag = 'F', text = buf;
      }
      break;
    }
    case Value::Kind::Text:
      tag = 'T', text = std::get<std::string>(v.storage());
      break;
    case Value::Kind::Blob: {
      const Blob& b = v.asBlob();
      tag = 'B', text.assign(b.begin(), b.end());
      break;
    }
    case Value::Kind::DateTime: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.17g", v.asDays());
      tag = 'D', text = buf;
      break;
    }
  }
  if (tag == 'T' && text.empty()) tag = 'N';  // '' is NULL
  out += tag;
  out += std::to_string(text.size()) + ':' + text;
}

std::string keyOf(Args keys) {
  std::string key;
  for (const Value& v : keys) appendValue(v, key);
  return key;
}

std::string pathText(const Value& path) {
  if (path.isNull()) return {};
  const Blob& b = path.asBlob();
  return std::string(b.begin(), b.end());
}

// Entries are "length:key", one after another; the closed mark, when there is one, comes first.
bool holds(const std::string& path, const std::string& key) {
  size_t at = !path.empty() && path[0] == kClosed ? 1 : 0;
  while (at < path.size()) {
    size_t length = 0;
    const auto [end, error] = std::from_chars(path.data() + at, path.data() + path.size(), length);
    const size_t colon = static_cast<size_t>(end - path.data());
    if (error != std::errc() || colon >= path.size() || path[colon] != ':' ||
        length > path.size() - colon - 1)
      return false;  // no path of ours
    if (length == key.size() && path.compare(colon + 1, length, key) == 0) return true;
    at = colon + 1 + length;
  }
  return false;
}

Value pathValue(const std::string& path) {
  return Value::blob(Blob(path.begin(), path.end()));
}

Value cyclePath(Session&, Args args) {
  const std::string parent = pathText(args[0]);
  const std::string key = keyOf(args.subspan(2));
  const std::string entry = std::to_string(key.size()) + ":" + key;
  if (!holds(parent, key)) return pathValue(parent + entry);
  if (args[1].toInt64() != 0)
    throw OracleError(kCycleDetected, "cycle detected while executing recursive WITH query");
  return pathValue(std::string(1, kClosed) + parent + entry);
}

Value cycleMark(Session&, Args args) {
  return holds(pathText(args[0]), keyOf(args.subspan(3))) ? args[1] : args[2];
}

Value cycleOpen(Session&, Args args) {
  const std::string path = pathText(args[0]);
  return Value::integer(path.empty() || path[0] != kClosed ? 1 : 0);
}

constexpr OracleFunction kFunctions[] = {
    {"ORA_CYCLE_PATH", -1, true, cyclePath},
    {"ORA_CYCLE_MARK", -1, true, cycleMark},
    {"ORA_CYCLE_OPEN", 1, true, cycleOpen},
};

}  // namespace

std::span<const OracleFunction> cyclePathFunctions() {
  return kFunctions;
}

}  // namespace korva::sqlite
