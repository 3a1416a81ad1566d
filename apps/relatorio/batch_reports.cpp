/*
 * Gathers the report rows into one table, finds a row by its command-line name, and declares the
 * options that do not depend on the report. A new report needs its row function added to the table
 * here before it can be found.
 */
#include "batch_reports.h"

namespace korva::apps {

const std::vector<BatchReport>& BatchReports() {
  // Built once, on the first call, and kept until the program ends, so the pointers
  // FindBatchReport returns stay valid.
  static const std::vector<BatchReport> reports = {
      BatchReportR03(),
      BatchReportR08(),
      BatchReportR08V8(),
      BatchReportR10(),
  };
  return reports;
}

const BatchReport* FindBatchReport(const QString& name) {
  for (const BatchReport& report : BatchReports()) {
    // Whole name, case included: "r08" does not match the r08v8 row, and "R03" finds nothing.
    if (report.name == name) return &report;
  }
  return nullptr;
}

QList<BatchOption> CommonBatchOptions() {
  using Kind = BatchOption::Kind;
  // Only the database and the user are required. RunBatchReport reads these by the same names,
  // except the password, which it receives as a separate argument.
  return {
      ValueOption(QStringLiteral("--database"), Kind::Text, QStringLiteral("ARQUIVO"),
                  QStringLiteral("banco de dados da planta: o arquivo, ou postgresql://SERVIDOR:PORTA/BANCO"),
                  true),
      ValueOption(QStringLiteral("--user"), Kind::Text, QStringLiteral("USUARIO"),
                  QStringLiteral("usuário do banco (num servidor, o login)"), true),
      ValueOption(QStringLiteral("--password"), Kind::Text, QStringLiteral("SENHA"),
                  QStringLiteral("senha; sem ela, lida de KORVA_PASSWORD")),
      ValueOption(QStringLiteral("--company"), Kind::Integer, QStringLiteral("N"),
                  QStringLiteral("empresa da sessão")),
      ValueOption(QStringLiteral("--pdf"), Kind::File, QStringLiteral("SAIDA.pdf"),
                  QStringLiteral("arquivo PDF a gravar")),
      ValueOption(QStringLiteral("--xlsx"), Kind::File, QStringLiteral("SAIDA.xlsx"),
                  QStringLiteral("planilha XLSX com as linhas do relatório")),
      ValueOption(QStringLiteral("--csv"), Kind::File, QStringLiteral("SAIDA.csv"),
                  QStringLiteral("CSV (;) com as linhas; várias seções: SAIDA-seção.csv")),
      SwitchOption(QStringLiteral("--pdfa"),
                   QStringLiteral("grava o PDF no formato de arquivamento PDF/A-2b")),
  };
}

}  // namespace korva::apps
