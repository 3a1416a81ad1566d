/*
 * Builds a throw-away PostgreSQL cluster in a temporary folder and drives it through the server's
 * own command-line programs. The constructor first makes the cluster, which settles the password
 * and the paths, and then starts it, since starting needs the finished data folder. initdb, pg_ctl
 * and psql all go through run(), which turns a failing program into an exception carrying its
 * output. The port and the running flag outlive a stop, so a later start first tries the port that
 * clients already know.
 */
#include "support/postgres_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <filesystem>
#include <stdexcept>

namespace korva::test {

namespace {

// Matters only when the tests run as root; otherwise the server runs as the current user.
const char* const kServerUser = "nobody";

std::string programPath(const std::string& program) {
  // The first version found wins: with 15 and 17 installed, 15 is used. Another major version must
  // be listed here to be found.
  for (const char* version : {"15", "16", "17"}) {
    std::string path = std::string("/usr/lib/postgresql/") + version + "/bin/" + program;
    if (std::filesystem::exists(path)) return path;
  }
  throw std::runtime_error("PostgreSQL program " + program +
                           " not found under /usr/lib/postgresql (scripts/install-deps installs it)");
}

// A port nobody listens on now. Another program may take it before the server does: start() then
// fails and the cluster is started on another one.
int freePort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) throw std::runtime_error("no socket for a free port");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname() then reads back. The socket is
  // closed before returning so that the server can bind there.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(s);
    throw std::runtime_error("no free port on 127.0.0.1");
  }
  int port = ntohs(address.sin_port);
  ::close(s);
  return port;
}

std::string madeUpPassword() {
  // sizeof counts the closing NUL, hence the - 1 below: the index runs from 0 to 55 over 56
  // characters.
  static const char digits[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string password;
  for (int i = 0; i < 24; ++i)
    password += digits[QRandomGenerator::system()->bounded(int(sizeof digits - 1))];
  return password;
}

// An unreadable file gives empty text, so a missing log cannot replace the start error it is added
// to.
std::string readFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// A null user means the tests do not run as root, and ownership stays as it is.
void giveTo(const std::string& path, const passwd* user) {
  if (user && ::chown(path.c_str(), user->pw_uid, user->pw_gid) != 0)
    throw std::runtime_error("cannot give " + path + " to " + kServerUser);
}

}  // namespace

PostgresServer::PostgresServer() : folder_(std::make_unique<QTemporaryDir>()) {
  if (!folder_->isValid()) throw std::runtime_error("no temporary folder for the PostgreSQL cluster");
  makeCluster();
  start();
}

// The body runs before folder_ is destroyed, so the server is stopped while its files still exist.
PostgresServer::~PostgresServer() {
  try {
    stop();
  } catch (...) {
    // A destructor may not throw, and the test run is over by now: the cluster's folder goes with the
    // object, and a server that would not stop ends with the test process.
  }
}

std::string PostgresServer::uri(const std::string& database) const {
  return "postgresql://127.0.0.1:" + std::to_string(port_) + "/" + database;
}

std::string PostgresServer::run(const std::string& program, const std::vector<std::string>& arguments,
                                bool asServerUser, const std::string& input) const {
  QProcess process;
  QStringList args;
  QString executable = QString::fromStdString(program);
  // Only root can change user: setpriv becomes the program started, drops to the server user and
  // then executes the real one, whose arguments follow.
  if (asServerUser && ::geteuid() == 0) {
    const passwd* user = ::getpwnam(kServerUser);
    args << QStringLiteral("--reuid=%1").arg(user->pw_uid) << QStringLiteral("--regid=%1").arg(user->pw_gid)
         << QStringLiteral("--clear-groups") << executable;
    executable = QStringLiteral("setpriv");
  }
  for (const auto& a : arguments) args << QString::fromStdString(a);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), folder_->path());
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  // The password travels in the environment of the child alone, never on a command line.
  environment.insert(QStringLiteral("PGPASSWORD"), QString::fromStdString(adminPassword_));
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(folder_->path());
  // Error text joins normal output, so it reaches the exception below.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(executable, args);
  if (!process.waitForStarted(-1)) throw std::runtime_error("cannot start " + program);
  if (!input.empty()) process.write(input.data(), qint64(input.size()));
  // Signals end of input. psql reads its script from there and would otherwise wait for more, and
  // the wait below has no time limit.
  process.closeWriteChannel();
  process.waitForFinished(-1);
  std::string output = process.readAll().toStdString();
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    throw std::runtime_error(program + " failed: " + output);
  return output;
}

void PostgresServer::makeCluster() {
  adminPassword_ = madeUpPassword();
  const passwd* user = ::geteuid() == 0 ? ::getpwnam(kServerUser) : nullptr;
  if (::geteuid() == 0 && !user)
    throw std::runtime_error(std::string("no user ") + kServerUser + " to run the server");
  // The server user must reach its data folder inside the temporary one.
  std::filesystem::permissions(folder_->path().toStdString(), std::filesystem::perms::owner_all |
                                                                  std::filesystem::perms::group_exec |
                                                                  std::filesystem::perms::others_exec);
  giveTo(folder_->path().toStdString(), user);
  dataDir_ = folder_->path().toStdString() + "/data";
  logFile_ = folder_->path().toStdString() + "/server.log";
  std::string passwordFile = folder_->path().toStdString() + "/admin-password";
  {
    // The inner block closes the file, and so flushes the password, before initdb reads it.
    QFile file(QString::fromStdString(passwordFile));
    if (!file.open(QIODevice::WriteOnly) || file.write(adminPassword_.c_str()) < 0)
      throw std::runtime_error("cannot write the cluster's password file");
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  giveTo(passwordFile, user);
  run(programPath("initdb"),
      {"-D", dataDir_, "-U", adminUser_, "--pwfile=" + passwordFile, "--auth=scram-sha-256",
       "--encoding=UTF8", "--locale=C", "--no-instructions"},
      true);
  // initdb is done with it; had run() thrown, the file would go with the temporary folder.
  std::filesystem::remove(passwordFile);
}

void PostgresServer::start() {
  if (running_) return;
  std::string lastError;
  for (int attempt = 0; attempt < 5; ++attempt) {
    // A restart keeps its port on the first attempt. If that fails it moves to a new one, and a
    // uri() handed out earlier no longer fits.
    if (port_ == 0 || attempt > 0) port_ = freePort();
    // The empty socket directory leaves TCP as the only way in. fsync=off gives up crash safety
    // for speed, which a disposable cluster can afford.
    std::string options = "-c listen_addresses=127.0.0.1 -c unix_socket_directories='' -p " +
                          std::to_string(port_) + " -c fsync=off -c password_encryption=scram-sha-256";
    try {
      run(programPath("pg_ctl"), {"-D", dataDir_, "-l", logFile_, "-o", options, "-w", "start"}, true);
      running_ = true;
      return;
    } catch (const std::runtime_error& e) {
      lastError = e.what();
    }
  }
  throw std::runtime_error("the test PostgreSQL server did not start: " + lastError + "\n" +
                           readFile(logFile_));
}

void PostgresServer::stop() {
  if (!running_) return;
  // "fast" disconnects clients instead of waiting for them, and -w returns once the server is
  // down, so its port and data can be used again. If this throws, running_ stays true and stop()
  // can be retried.
  run(programPath("pg_ctl"), {"-D", dataDir_, "-m", "fast", "-w", "stop"}, true);
  running_ = false;
}

std::string PostgresServer::psql(const std::string& sql, const std::string& database) const {
  // Without ON_ERROR_STOP psql would carry on after a failed statement and exit with 0, and run()
  // would see no error. -X skips psqlrc files; -At prints bare values, so SELECT 1 returns "1" and
  // a line end.
  return run(programPath("psql"),
             {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-At", "-h", "127.0.0.1", "-p", std::to_string(port_),
              "-U", adminUser_, "-d", database, "-f", "-"},
             false, sql);
}

PostgresServer& PostgresServer::shared() {
  // Built on the first call and destroyed at program exit; if the constructor throws, the next
  // call tries again.
  static PostgresServer server;
  return server;
}

}  // namespace korva::test
