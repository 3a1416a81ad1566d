/*
 * Keeps connection settings as an ordered list of name and value pairs, searched linearly without
 * regard to case. Reads and changes by name share one lookup, which keeps names unique.
 */
#include "platform/data/connection_params.h"

namespace korva::data {

qsizetype ConnectionParams::indexOf(const QString& name) const {
  for (qsizetype i = 0; i < entries_.size(); ++i) {
    if (entries_[i].first.compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

// An absent name and a stored empty value look the same here; contains() tells them apart.
QString ConnectionParams::value(const QString& name) const {
  const qsizetype i = indexOf(name);
  return i < 0 ? QString() : entries_[i].second;
}

bool ConnectionParams::contains(const QString& name) const {
  return indexOf(name) >= 0;
}

void ConnectionParams::setValue(const QString& name, const QString& value) {
  const qsizetype i = indexOf(name);
  if (i < 0) {
    entries_.append({name, value});
  } else {
    // The entry keeps its place and the spelling of its name from when it was first set.
    entries_[i].second = value;
  }
}

void ConnectionParams::remove(const QString& name) {
  const qsizetype i = indexOf(name);
  if (i >= 0) entries_.removeAt(i);
}

QStringList ConnectionParams::names() const {
  QStringList result;
  for (const auto& [name, value] : entries_) result << name;
  return result;
}

QStringList ConnectionParams::toLines() const {
  QStringList lines;
  for (const auto& [name, value] : entries_) lines << name + QLatin1Char('=') + value;
  return lines;
}

void ConnectionParams::setLines(const QStringList& lines) {
  entries_.clear();
  for (const QString& line : lines) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Also skips a line that starts with "=", as its name would be empty. "A=B=C" stores "B=C"
    // under A, and a repeated name takes the later value.
    if (equals <= 0) continue;
    setValue(line.left(equals), line.mid(equals + 1));
  }
}

QStringList ConnectionParams::toDisplayLines() const {
  QStringList lines;
  for (const auto& [name, value] : entries_) {
    const bool secret = name.compare(QLatin1String(kPassword), Qt::CaseInsensitive) == 0;
    lines << name + QLatin1Char('=') + (secret ? QStringLiteral("*****") : value);
  }
  return lines;
}

}  // namespace korva::data
