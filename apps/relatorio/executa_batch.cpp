/*
 * Runs the r03 report window from an already parsed OpcoesBatch and prints it to a PDF.
 * ExecutaBatch redirects message boxes into a list and the print dialog to the output file, opens
 * a session, then creates, fills and prints the window. Failures reach the caller as text, whether
 * they come from preencheJanela, a recorded message box, a missing file or a std::exception. The
 * session must exist before the window and outlive it.
 */
#include "executa_batch.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QCheckBox>
#include <exception>
#include <memory>

#include "opcoes_batch.h"
#include "plantdb/plant_extensions.h"
#include "platform/data/connection_params.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/print_dialog.h"
#include "reports/r03/tf_rrastreabilidade_calha_sangria_v6.h"
#include "session/global_library.h"

namespace korva::apps {

namespace {

// The module's session for the run; Global_Library points to it while it lives.
class Sessao {
 public:
  explicit Sessao(const OpcoesBatch& opcoes) : library_(std::make_unique<TGlobal_Library>()) {
    Global_Library = library_.get();
    data::ConnectionParams& params = library_->DBXConnection.params();
    params.setValue(QLatin1String(data::ConnectionParams::kDatabase), opcoes.database);
    params.setValue(QLatin1String(data::ConnectionParams::kUserName), opcoes.user);
    params.setValue(QLatin1String(data::ConnectionParams::kPassword), opcoes.password);
    // The parameter is left alone when no company was given; otherwise it is written as plain
    // digits, so 3.0 becomes "3".
    if (opcoes.company) {
      params.setValue(QLatin1String(data::ConnectionParams::kDefaultCompany), QString::number(*opcoes.company, 'f', 0));
    }
    library_->DBXConnection.open();
  }
  // Runs before library_ is destroyed, so the global pointer is cleared while the object still
  // exists.
  ~Sessao() { Global_Library = nullptr; }

 private:
  std::unique_ptr<TGlobal_Library> library_;
};

QString primeiraMensagem(const std::vector<toolkit::MessageRequest>& messages) {
  return messages.empty() ? QString() : messages.front().text;
}

QString preencheJanela(TF_RRastreabilidade_CalhaSangriaV6& janela, const OpcoesBatch& opcoes) {
  if (!janela.EscolheLinha(opcoes.line)) {
    return QStringLiteral("Linha de produção %1 não encontrada.").arg(opcoes.line, 0, 'f', 0);
  }
  janela.InformaDataAbate(opcoes.date);
  // The lot is looked up last because it is identified within the line and slaughter date set
  // above, as the message shows. Without --lot the window's own lot selection stays.
  if (opcoes.lot && !janela.EscolheLote(*opcoes.lot)) {
    return QStringLiteral("Lote %1 não encontrado na linha %2 em %3.")
        .arg(*opcoes.lot, 0, 'f', 0)
        .arg(opcoes.line, 0, 'f', 0)
        .arg(opcoes.date.toString(QStringLiteral("dd/MM/yyyy")));
  }
  janela.edtDestinos->setPlainText(opcoes.destinations.join(QLatin1Char('\n')));
  janela.setSituacaoIndex(opcoes.situation);
  janela.ckbExibeRaca->setChecked(opcoes.race);
  janela.chkExibirAssinatura->setChecked(opcoes.signatures);
  return {};
}

}  // namespace

QString ExecutaBatch(const OpcoesBatch& opcoes) {
  std::vector<toolkit::MessageRequest> messages;
  toolkit::ScopedMessageBoxHandler boxes([&](const toolkit::MessageRequest& m) { messages.push_back(m); });
  bool printed = false;
  toolkit::ScopedPrintDialogHandler dialog([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(opcoes.pdf);
    printed = true;
    return true;
  });
  try {
    plantdb::registerPlantExtensionsGlobally();
    Sessao sessao(opcoes);
    // Declared after the session, so it is destroyed first on each way out of this block.
    std::unique_ptr<TF_RRastreabilidade_CalhaSangriaV6> janela(
        toolkit::Form::create<TF_RRastreabilidade_CalhaSangriaV6>());
    janela->showNonModal();
    if (!messages.empty()) return primeiraMensagem(messages);
    if (const QString error = preencheJanela(*janela, opcoes); !error.isEmpty()) return error;
    if (!messages.empty()) return primeiraMensagem(messages);
    // Deletes a file left by an earlier run; otherwise the existence test below could succeed on
    // old output.
    QFile::remove(opcoes.pdf);
    janela->B_Imprime->click();
    if (!messages.empty()) return primeiraMensagem(messages);
    // Two conditions have to hold: the print dialog was answered, and the file is now on disk.
    if (!printed || !QFile::exists(opcoes.pdf)) {
      return QStringLiteral("O arquivo %1 não foi gravado.").arg(opcoes.pdf);
    }
    return {};
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

}  // namespace korva::apps
