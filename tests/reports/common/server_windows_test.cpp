// Each report window offscreen on a plant database on a PostgreSQL server of the test's own, which
// the test stops and starts as a plant's server restarts: a connection lost during a report is said
// in the window, naming the server, with how to go on, and writes no PDF; once the server is
// back the next press prints the same report as before the fault.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "apps/server_plant.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/print_dialog.h"
#include "reports/common/demo_plant.h"
#include "reports/r03/trough_window.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v6.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v8.h"
#include "reports/r10/ph_registry_window.h"
#include "session/module_settings.h"
#include "support/postgres_server.h"
#include "support/test_paths.h"

namespace korva::reports::test {
namespace {

using apps::test::ServerPlant;
using korva::test::PostgresServer;

// The PDF's text with the clock readings masked: the issue time is the only thing two presses on
// the same rows may print differently.
QString pdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  process.waitForFinished(60000);
  QString text = QString::fromUtf8(process.readAllStandardOutput());
  return text.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d(:\\d\\d)?")), QStringLiteral("hh:mm"));
}

template <class Janela>
class JanelaNoServidor : public ::testing::Test {
 protected:
  JanelaNoServidor()
      : planta_(servidor_, "planta"),
        sessao_(PlantLogin{planta_.uri(), QLatin1String(ServerPlant::kLogin),
                           QLatin1String(ServerPlant::kPassword)}) {}
  ~JanelaNoServidor() override { delete janela_; }

  void SetUp() override {
    // R10 writes the trace of its statements: into this test's folder, never the user's.
    session::ModuleSettings::setTraceSqlFolder(korva::test::scratchDir() + QStringLiteral("/TraceSQL"));
    janela_ = toolkit::Form::create<Janela>();
    janela_->showNonModal();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela_));
    janela_->EnterSlaughterDate(DemoDate());
    ASSERT_TRUE(mensagens_.empty()) << mensagens_.front().text.toStdString();
  }

  // One press of "&Imprime" to `pdf`; `noDialogo` runs while the print dialog is up: after the
  // report's first statements, before the pages are laid out.
  void imprime(const QString& pdf, std::function<void()> noDialogo = {}) {
    toolkit::ScopedPrintDialogHandler dialogo{[&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      if (noDialogo) noDialogo();
      return true;
    }};
    QTest::mouseClick(janela_->B_Imprime, Qt::LeftButton);
  }

  PostgresServer servidor_;
  ServerPlant planta_;
  PlantSession sessao_;
  Janela* janela_ = nullptr;
  std::vector<toolkit::MessageRequest> mensagens_;
  toolkit::ScopedMessageBoxHandler caixas_{
      [this](const toolkit::MessageRequest& m) { mensagens_.push_back(m); }};
};

// R03 and R10 read the database again while their pages are laid out, after the print dialog (the
// legends' keys and rows); R08's pages come from the rows read before it, so there the server stops
// before the press, between the window's opening statements and the report's.
template <class Janela>
constexpr bool kLeAoPaginar = true;
template <>
constexpr bool kLeAoPaginar<TF_RMapeamentoCamaraResfriamentoV6> = false;
template <>
constexpr bool kLeAoPaginar<TF_RMapeamentoCamaraResfriamentoV8> = false;

using Janelas = ::testing::Types<TF_RRastreabilidade_CalhaSangriaV6, TF_RMapeamentoCamaraResfriamentoV6,
                                 TF_RMapeamentoCamaraResfriamentoV8, TF_RMapaRegistroPHV6>;
TYPED_TEST_SUITE(JanelaNoServidor, Janelas);

TYPED_TEST(JanelaNoServidor, ALostConnectionIsSaidAndTheNextPressPrints) {
  const QString pasta = korva::test::scratchDir();
  const QString antes = pasta + QStringLiteral("/antes.pdf");
  this->imprime(antes);
  ASSERT_TRUE(this->mensagens_.empty()) << this->mensagens_.front().text.toStdString();
  const QString esperado = pdfText(antes);
  ASSERT_TRUE(esperado.contains(DemoDate().toString(QStringLiteral("dd/MM/yyyy"))));

  const QString durante = pasta + QStringLiteral("/durante.pdf");
  const auto reinicia = [this] {
    this->servidor_.stop();
    this->servidor_.start();
  };
  if (kLeAoPaginar<TypeParam>) {
    this->imprime(durante, reinicia);
  } else {
    reinicia();
    this->imprime(durante);
  }
  ASSERT_EQ(this->mensagens_.size(), 1u);
  const QString mensagem = this->mensagens_[0].text;
  EXPECT_EQ(this->mensagens_[0].kind, toolkit::MessageKind::Error);
  EXPECT_TRUE(mensagem.contains(QStringLiteral("ORA-03113"))) << mensagem.toStdString();
  EXPECT_TRUE(
      mensagem.contains(QStringLiteral("a conexão com o servidor PostgreSQL ") + this->planta_.shown() +
                        QStringLiteral(" caiu; feche a janela e abra-a de novo, ou aguarde o servidor "
                                       "voltar e tente outra vez")))
      << mensagem.toStdString();
  EXPECT_FALSE(mensagem.contains(QLatin1String(ServerPlant::kPassword)));
  EXPECT_FALSE(QFile::exists(durante)) << "no PDF of a report cut short";
  EXPECT_FALSE(this->janela_->actionRunning());

  const QString depois = pasta + QStringLiteral("/depois.pdf");
  this->imprime(depois);
  EXPECT_EQ(this->mensagens_.size(), 1u) << this->mensagens_.back().text.toStdString();
  ASSERT_TRUE(QFile::exists(depois)) << "the session opened again with its whole open sequence";
  EXPECT_EQ(pdfText(depois), esperado) << "the same rows, no leftover selection rows in the legends";
}

// The server out of reach while the window is open, each fault in turn: the press that finds the
// connection gone says so, the next one tries to open it again and says why it cannot, naming the
// server and never the password; no PDF either time, and the window not blocked. Where the fault is mended
// (the server started, the password put back), the next press prints the report of before.
TYPED_TEST(JanelaNoServidor, EachServerFaultIsSaidAtThePressAndNoPdfIsWritten) {
  const QString pasta = korva::test::scratchDir();
  const QString antes = pasta + QStringLiteral("/antes.pdf");
  this->imprime(antes);
  ASSERT_TRUE(this->mensagens_.empty()) << this->mensagens_.front().text.toStdString();
  const QString esperado = pdfText(antes);
  const std::string banco = this->planta_.database();
  const auto reinicia = [this] {
    this->servidor_.stop();
    this->servidor_.start();
  };
  struct Falha {
    const char* what;
    std::function<void()> causa;
    std::vector<const char*> codigos;  // of each press, in turn
    std::function<void()> conserto;
  };
  const std::vector<Falha> falhas{
      {"the server not running",
       [&] { this->servidor_.stop(); },
       {"ORA-03113", "ORA-12541"},
       [&] { this->servidor_.start(); }},
      {"the login's password changed",
       [&] {
         reinicia();
         this->servidor_.psql(std::string("ALTER ROLE ") + ServerPlant::kLogin + " PASSWORD 'outra-senha';");
       },
       {"ORA-03113", "ORA-01017"},
       [&] {
         this->servidor_.psql(std::string("ALTER ROLE ") + ServerPlant::kLogin + " PASSWORD '" +
                              ServerPlant::kPassword + "';");
       }},
      {"the plant's schema missing",
       [&] {
         reinicia();
         this->servidor_.psql("DROP SCHEMA korva_pec CASCADE;", banco);
       },
       {"ORA-03113", "ORA-01122"},
       {}},
      {"the database missing",
       [&] {
         reinicia();
         this->servidor_.psql("DROP DATABASE " + banco + " WITH (FORCE);");
       },
       // The session was not opened again after the last fault: nothing to find gone.
       {"ORA-12154", "ORA-12154"},
       {}},
  };
  int prensa = 0;
  for (const Falha& falha : falhas) {
    SCOPED_TRACE(falha.what);
    falha.causa();
    for (const char* codigo : falha.codigos) {
      const QString pdf = pasta + QStringLiteral("/falha%1.pdf").arg(++prensa);
      const size_t vistas = this->mensagens_.size();
      this->imprime(pdf);
      ASSERT_EQ(this->mensagens_.size(), vistas + 1);
      const QString mensagem = this->mensagens_.back().text;
      EXPECT_EQ(this->mensagens_.back().kind, toolkit::MessageKind::Error);
      EXPECT_TRUE(mensagem.contains(QLatin1String(codigo))) << mensagem.toStdString();
      EXPECT_TRUE(mensagem.contains(this->planta_.shown())) << mensagem.toStdString();
      EXPECT_FALSE(mensagem.contains(QLatin1String(ServerPlant::kPassword)));
      EXPECT_FALSE(QFile::exists(pdf));
      EXPECT_FALSE(this->janela_->actionRunning());
    }
    if (!falha.conserto) continue;
    falha.conserto();
    const QString pdf = pasta + QStringLiteral("/consertado%1.pdf").arg(prensa);
    const size_t vistas = this->mensagens_.size();
    this->imprime(pdf);
    EXPECT_EQ(this->mensagens_.size(), vistas) << this->mensagens_.back().text.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pdfText(pdf), esperado);
  }
}

}  // namespace
}  // namespace korva::reports::test
