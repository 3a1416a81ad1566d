#pragma once

#include <QTemporaryDir>
#include <memory>
#include <string>

namespace korva::test {

// A private PostgreSQL server for one test program: a cluster made by initdb in a temporary folder,
// run as an unprivileged user (the server refuses to run as root), listening on 127.0.0.1 only at a
// free port, every login checked with SCRAM. Stopped and removed with the object.
class PostgresServer {
 public:
  // Makes the cluster and starts it; throws std::runtime_error naming what failed (with the
  // server's log) when the PostgreSQL programs are missing or the server does not come up.
  PostgresServer();
  ~PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  // The server's superuser and its password (made up for this cluster).
  const std::string& adminUser() const { return adminUser_; }
  const std::string& adminPassword() const { return adminPassword_; }
  int port() const { return port_; }
  // "postgresql://127.0.0.1:PORT/DATABASE", without user or password.
  std::string uri(const std::string& database = "postgres") const;

  // Stopping and starting again on the same port and data: what a plant's server restart looks like
  // to its clients.
  void stop();
  void start();
  bool running() const { return running_; }

  // Runs SQL through psql as the superuser on `database`; throws with psql's output when it fails.
  std::string psql(const std::string& sql, const std::string& database = "postgres") const;

  // One server per test program, made at first use.
  static PostgresServer& shared();

 private:
  void makeCluster();
  std::string run(const std::string& program, const std::vector<std::string>& arguments, bool asServerUser,
                  const std::string& input = {}) const;

  std::unique_ptr<QTemporaryDir> folder_;
  std::string dataDir_;
  std::string logFile_;
  std::string adminUser_ = "korva_admin";
  std::string adminPassword_;
  int port_ = 0;
  bool running_ = false;
};

}  // namespace korva::test
