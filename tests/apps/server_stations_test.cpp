// Many stations on one plant server: twenty korva-relatorio runs of R03 at once, each exporting its
// rows (CSV), while a writer adds slaughter records. Every run completes and its totals agree with
// the rows it lists; every insert completes. The writer's longest insert and the stations' longest
// statement (the server's own log of the stations' statements) are printed for the DBA's note.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/postgres/server_connection.h"
#include "program_run.h"
#include "reports/common/demo_plant.h"
#include "server_plant.h"
#include "support/postgres_server.h"
#include "support/test_paths.h"

namespace korva::apps::test {
namespace {

using korva::test::PostgresServer;

constexpr int kStations = 20;

using Rows = std::vector<QStringList>;

// A CSV the batch command writes: a byte order mark, ';' between cells, CR LF.
Rows readCsv(const QString& path) {
  QFile file(path);
  Rows rows;
  if (!file.open(QIODevice::ReadOnly)) return rows;
  QString text = QString::fromUtf8(file.readAll());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    rows.push_back(line.split(QLatin1Char(';')));
  return rows;
}

// What one run's sheets say, checked against each other; empty when they agree.
std::string disagreements(const Rows& detail, const Rows& habilitations, const Rows& totals) {
  std::string found;
  const auto differ = [&](const std::string& what, long listed, long totalled) {
    if (listed != totalled)
      found +=
          what + ": " + std::to_string(listed) + " rows listed, " + std::to_string(totalled) + " totalled\n";
  };
  if (detail.size() < 2) return "no animal listed\n";
  // The detail, lot by lot in print order: animals and the conforming ones (no reason listed).
  std::vector<std::pair<long, long>> lots;  // animals, conforming
  QString lot;
  for (std::size_t i = 1; i < detail.size(); ++i) {
    if (detail[i].size() < 11) return "a detail row of " + std::to_string(detail[i].size()) + " cells\n";
    if (lots.empty() || detail[i][0] != lot) lots.emplace_back(0, 0);
    lot = detail[i][0];
    ++lots.back().first;
    if (detail[i][10].isEmpty()) ++lots.back().second;
  }
  // The totals: per lot "Total Conforme:;C;Total Não Conforme:;N" then "Total;T"; at the end the
  // day's "Conforme;C", "Não Conforme;N", "Total;T".
  std::size_t next = 0;
  long allAnimals = 0, allConforming = 0;
  for (std::size_t i = 0; i < totals.size(); ++i) {
    const QStringList& row = totals[i];
    if (row.size() == 4 && row[0] == QStringLiteral("Total Conforme:")) {
      if (next >= lots.size()) return "more lot totals than lots\n";
      const std::string which = "lot " + std::to_string(next + 1);
      differ(which + " conforming", lots[next].second, row[1].toLong());
      differ(which + " not conforming", lots[next].first - lots[next].second, row[3].toLong());
      if (i + 1 < totals.size() && totals[i + 1].size() == 2 && totals[i + 1][0] == QStringLiteral("Total"))
        differ(which + " total", lots[next].first, totals[i + 1][1].toLong());
      else
        found += which + ": no total line\n";
      allAnimals += lots[next].first;
      allConforming += lots[next].second;
      ++next;
    }
  }
  differ("lots with totals", long(lots.size()), long(next));
  const std::size_t n = totals.size();
  if (n < 3 || totals[n - 3][0] != QStringLiteral("Conforme") ||
      totals[n - 2][0] != QStringLiteral("Não Conforme") || totals[n - 1][0] != QStringLiteral("Total"))
    return found + "no summary of the day\n";
  differ("the day's conforming", allConforming, totals[n - 3][1].toLong());
  differ("the day's not conforming", allAnimals - allConforming, totals[n - 2][1].toLong());
  differ("the day's total", allAnimals, totals[n - 1][1].toLong());
  // Every animal listed has its market in the legend's counts.
  long habilitated = 0;
  for (std::size_t i = 1; i < habilitations.size(); ++i) habilitated += habilitations[i].value(2).toLong();
  differ("markets", allAnimals, habilitated);
  return found;
}

std::string sql1(const PostgresServer& server, const std::string& query) {
  std::string value = server.psql(query, ServerPlant::kDatabase);
  while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
  return value;
}

// The longest statement of the stations' logins, from the server's log (durations in ms).
double longestLoggedStatementMs(const PostgresServer& server) {
  const std::string log = sql1(server,
                               "SELECT pg_read_file(regexp_replace(current_setting('data_directory'), "
                               "'/[^/]*$', '') || '/server.log');");
  double longest = 0;
  const QRegularExpression duration(QStringLiteral("duration: ([0-9.]+) ms"));
  auto it = duration.globalMatch(QString::fromStdString(log));
  while (it.hasNext()) longest = std::max(longest, it.next().captured(1).toDouble());
  return longest;
}

TEST(ServerStations, TwentyReportRunsWhileAWriterAddsSlaughterRecords) {
  ServerPlant& plant = ServerPlant::shared();
  PostgresServer& server = PostgresServer::shared();
  // The stations' statements go to the server's log with their durations (their login only).
  server.psql(std::string("ALTER ROLE ") + ServerPlant::kLogin + " SET log_min_duration_statement = 0;",
              ServerPlant::kDatabase);
  const QString root = korva::test::scratchDir();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("KORVA_PASSWORD"), QLatin1String(ServerPlant::kPassword));

  const long before = std::stol(sql1(server, "SELECT count(*) FROM korva_pec.registro_abate;"));
  std::atomic<bool> stationsDone{false};
  std::atomic<int> inserted{0};
  std::string writerFailure;
  double longestInsertMs = 0;
  std::thread writer([&] {
    try {
      auto connection = postgres::ServerConnection::open(plant.uri().toStdString(), server.adminUser(),
                                                         server.adminPassword());
      // New animals of the report's line and day, each a copy of one it lists under a new id and
      // sequence: records the running reports list or not yet, never half.
      const std::string copied = sql1(
          server,
          "SELECT string_agg(column_name, ', ' ORDER BY ordinal_position) FROM information_schema.columns"
          " WHERE table_schema = 'korva_pec' AND table_name = 'registro_abate'"
          " AND column_name NOT IN ('id_registro_abate', 'sequencia_abate');");
      const std::string source =
          sql1(server,
               "SELECT min(r.id_registro_abate) FROM korva_pec.registro_abate r"
               " JOIN korva_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate"
               " JOIN korva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado"
               " WHERE o.id_linha_producao = " +
                   std::to_string(reports::test::kLineOfCompany1) + " AND r.data_abate::date = '" +
                   reports::test::DemoDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "';");
      const std::string insert =
          "INSERT INTO korva_pec.registro_abate (id_registro_abate, sequencia_abate, " + copied +
          ") SELECT 9000000 + $1::int, 80000 + $1::int, " + copied +
          " FROM korva_pec.registro_abate WHERE id_registro_abate = " + source;
      for (int w = 1; w == 1 || !stationsDone; ++w) {
        const auto start = std::chrono::steady_clock::now();
        connection->execute(insert, std::vector<std::optional<std::string>>{std::to_string(w)});
        longestInsertMs = std::max(
            longestInsertMs,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++inserted;
      }
    } catch (const std::exception& e) {
      writerFailure = e.what();
    }
  });

  std::vector<std::unique_ptr<QProcess>> stations;
  for (int s = 0; s < kStations; ++s) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->start(KorvaRelatorioProgram(),
                   {QStringLiteral("r03"), QStringLiteral("--database"), plant.uri(),
                    QStringLiteral("--user"), QLatin1String(ServerPlant::kLogin), QStringLiteral("--line"),
                    QString::number(reports::test::kLineOfCompany1), QStringLiteral("--date"),
                    reports::test::DemoDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--csv"),
                    root + QStringLiteral("/estacao%1.csv").arg(s)});
    stations.push_back(std::move(process));
  }
  for (auto& process : stations) process->waitForFinished(-1);
  stationsDone = true;
  writer.join();
  server.psql(std::string("ALTER ROLE ") + ServerPlant::kLogin + " RESET log_min_duration_statement;",
              ServerPlant::kDatabase);

  EXPECT_EQ(writerFailure, "");
  EXPECT_GE(inserted.load(), 1);
  EXPECT_EQ(std::stol(sql1(server, "SELECT count(*) FROM korva_pec.registro_abate;")),
            before + inserted.load());
  std::vector<long> listed;
  for (int s = 0; s < kStations; ++s) {
    SCOPED_TRACE("station " + std::to_string(s));
    QProcess& process = *stations[std::size_t(s)];
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString csv = root + QStringLiteral("/estacao%1").arg(s);
    const Rows detail = readCsv(csv + QStringLiteral("-Detalhe.csv"));
    EXPECT_EQ(disagreements(detail, readCsv(csv + QStringLiteral("-Habilitacoes.csv")),
                            readCsv(csv + QStringLiteral("-Totais.csv"))),
              "");
    listed.push_back(long(detail.size()) - 1);
  }
  std::printf(
      "stations %d, animals listed %ld to %ld; writer: %d inserts, longest %.1f ms; the stations' "
      "longest statement %.1f ms\n",
      kStations, *std::min_element(listed.begin(), listed.end()),
      *std::max_element(listed.begin(), listed.end()), inserted.load(), longestInsertMs,
      longestLoggedStatementMs(server));
}

// The consistency check itself sees a total that disagrees with the rows listed.
TEST(ServerStations, TheConsistencyCheckSeesATotalThatDisagrees) {
  const Rows detail{{"Lote", "", "", "", "", "", "", "", "", "", "Motivo"},
                    {"1", "", "", "1", "", "", "", "", "", "UE", ""},
                    {"1", "", "", "2", "", "", "", "", "", "UE", "12"}};
  const Rows markets{{"Código", "Descrição", "Qtde"}, {"UE", "União Europeia", "2"}};
  const Rows agreeing{{"Total Conforme:", "1", "Total Não Conforme:", "1"},
                      {"Total", "2"},
                      {"Conforme", "1"},
                      {"Não Conforme", "1"},
                      {"Total", "2"}};
  EXPECT_EQ(disagreements(detail, markets, agreeing), "");
  Rows wrongLot = agreeing;
  wrongLot[0][1] = QStringLiteral("2");
  EXPECT_NE(disagreements(detail, markets, wrongLot), "");
  Rows wrongDay = agreeing;
  wrongDay[4][1] = QStringLiteral("3");
  EXPECT_NE(disagreements(detail, markets, wrongDay), "");
  EXPECT_NE(disagreements({detail[0], detail[1]}, markets, agreeing), "");
}

}  // namespace
}  // namespace korva::apps::test
