#pragma once

#include <sys/types.h>

#include <QProcess>
#include <QString>
#include <optional>
#include <string>

namespace korva::test {

// The program database_writer running beside the test on a database file: each statement sent is
// run there and its answer ("ok" or "error <code> <message>") returned.
class SecondProgram {
 public:
  explicit SecondProgram(const QString& databaseFile);
  // The same program run with another user's ids (user and group `id`, no other groups), as the
  // plant's writer runs under its own account; the test must run as root to give them.
  SecondProgram(const QString& databaseFile, uid_t id);
  ~SecondProgram();
  SecondProgram(const SecondProgram&) = delete;
  SecondProgram& operator=(const SecondProgram&) = delete;

  std::string run(const QString& sql);

 private:
  void start(const QString& databaseFile);

  QProcess process_;
};

}  // namespace korva::test
