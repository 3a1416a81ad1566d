/*
 * Keeps one database_writer child alive and talks to it line by line: a constructor starts it,
 * run() writes a statement and blocks until one answer line is back, and the destructor closes the
 * child's input so that it can end by itself, killing it when it does not.
 */
#include "support/second_program.h"

#include <grp.h>
#include <unistd.h>

#include <stdexcept>

namespace korva::test {

namespace {
// Only a guard against a hung child: every answer comes back at once.
constexpr int kAnswerGuardMs = 60000;
}  // namespace

SecondProgram::SecondProgram(const QString& databaseFile) {
  start(databaseFile);
}

SecondProgram::SecondProgram(const QString& databaseFile, uid_t id) {
  // Runs in the child before the program is loaded. The user id goes last: once root is given up,
  // groups can no longer be changed.
  process_.setChildProcessModifier([id] {
    if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0) _exit(126);
  });
  start(databaseFile);
}

void SecondProgram::start(const QString& databaseFile) {
  const QString program =
      qEnvironmentVariable("KORVA_BINARY_DIR") + QStringLiteral("/tests/support/database_writer");
  process_.start(program, {databaseFile});
  if (!process_.waitForStarted())
    throw std::runtime_error("database_writer did not start: " + program.toStdString());
}

SecondProgram::~SecondProgram() {
  process_.closeWriteChannel();
  if (!process_.waitForFinished(kAnswerGuardMs)) process_.kill();
}

std::string SecondProgram::run(const QString& sql) {
  process_.write(sql.toUtf8() + '\n');
  process_.waitForBytesWritten(kAnswerGuardMs);
  while (!process_.canReadLine()) {
    if (!process_.waitForReadyRead(kAnswerGuardMs)) {
      throw std::runtime_error("database_writer gave no answer to: " + sql.toStdString());
    }
  }
  return process_.readLine().trimmed().toStdString();
}

}  // namespace korva::test
