#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace korva::data {

// The parameters of a connection: NAME=VALUE pairs in the order set, names matched without regard
// to case. The embedded driver reads "Database" (the plant database file), "User_Name" and
// "Password"; any other name (such as "DEFAULT COMPANY") is kept for whoever reads it.
class ConnectionParams {
 public:
  static constexpr const char* kDriverId = "DriverID";
  static constexpr const char* kDatabase = "Database";
  static constexpr const char* kUserName = "User_Name";
  static constexpr const char* kPassword = "Password";
  static constexpr const char* kDefaultCompany = "DEFAULT COMPANY";

  QString value(const QString& name) const;  // empty when absent
  bool contains(const QString& name) const;
  void setValue(const QString& name, const QString& value);  // replaces, or appends a new name
  void remove(const QString& name);
  void clear() { entries_.clear(); }
  int count() const { return int(entries_.size()); }
  QStringList names() const;

  // "NAME=VALUE" lines. Lines without "=" are ignored; a value may itself hold "=".
  QStringList toLines() const;
  void setLines(const QStringList& lines);

  // The lines with the password replaced by "*****": what may appear in a message or a log.
  QStringList toDisplayLines() const;

  friend bool operator==(const ConnectionParams&, const ConnectionParams&) = default;

 private:
  qsizetype indexOf(const QString& name) const;
  QList<std::pair<QString, QString>> entries_;
};

}  // namespace korva::data
