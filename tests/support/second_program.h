#pragma once

#include <QProcess>
#include <QString>
#include <string>

namespace korva::test {

// The program database_writer running beside the test on a database file: each statement sent is
// run there and its answer ("ok" or "error <code> <message>") returned.
class SecondProgram {
 public:
  explicit SecondProgram(const QString& databaseFile);
  ~SecondProgram();
  SecondProgram(const SecondProgram&) = delete;
  SecondProgram& operator=(const SecondProgram&) = delete;

  std::string run(const QString& sql);

 private:
  QProcess process_;
};

}  // namespace korva::test
