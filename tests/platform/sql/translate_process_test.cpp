// korva-plantdb translate run as a process on hostile input: it ends with the translation or a clear
// error on standard error, never killed by a signal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_paths.h"

namespace korva::sql::test {
namespace {

// An exitCode of -1 means that the process did not exit normally.
struct Outcome {
  bool signalled = false;
  int exitCode = -1;
  std::string out, err;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Outcome translateFile(const std::string& sql) {
  const std::string folder = korva::test::scratchDir().toStdString();
  const std::string input = folder + "/statement.sql", out = folder + "/out.txt", err = folder + "/err.txt";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the tool starts.
  std::ofstream(input, std::ios::binary) << sql;
  const std::string command =
      std::string("'") + KORVA_PLANTDB_TOOL + "' translate @'" + input + "' >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  Outcome o;
  // std::system runs the command through a shell, which reports a child killed by a signal as exit
  // code 128 plus the signal number: a segmentation fault, signal 11, shows up as 139. Looking at
  // WIFSIGNALED alone would miss that.
  o.signalled = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) > 128);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = slurp(out);
  o.err = slurp(err);
  return o;
}

// Joins count terms with count - 1 separators; a count below 1 still gives one term.
std::string repeated(const std::string& term, const std::string& separator, int count) {
  std::string s = term;
  for (int i = 1; i < count; ++i) s += separator + term;
  return s;
}

TEST(TranslateProcess, TwentyThousandTermChainTranslates) {
  const Outcome o = translateFile("SELECT 1 FROM DUAL WHERE " + repeated("1 = 2", " OR ", 20000) + " OR " +
                                  repeated("'a'", " || ", 20000) + " IS NOT NULL");
  ASSERT_FALSE(o.signalled);
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_NE(o.out.find("ORA_CONCAT("), std::string::npos);
}

TEST(TranslateProcess, NestingBeyondTheLimitIsAClearError) {
  const Outcome o =
      translateFile("SELECT " + std::string(20000, '(') + "1" + std::string(20000, ')') + " FROM DUAL");
  // Asserted first, because the exit code and error text say little about a process that was
  // killed.
  ASSERT_FALSE(o.signalled);
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_NE(o.err.find("ORA-03001: unimplemented feature: statement nested too deeply"), std::string::npos)
      << o.err;
}

}  // namespace
}  // namespace korva::sql::test
