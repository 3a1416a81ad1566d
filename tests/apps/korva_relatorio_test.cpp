// korva-relatorio run as a process on the demo plant: the PDF it writes, read back with pdftotext,
// and the errors it reports with a non-zero exit.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include "expected_r03.h"
#include "reports/common/demo_plant.h"
#include "support/test_paths.h"

namespace korva::reports::test {
namespace {

// The code starts at -1, outside the exit codes 0, 1 and 2 that the tests compare with.
struct Resultado {
  int codigo = -1;
  QString saida;
  QString erros;
};

QString programa() {
  return QString::fromLocal8Bit(qgetenv("KORVA_BINARY_DIR")) +
         QStringLiteral("/apps/relatorio/korva-relatorio");
}

// Runs the program to its end and returns its exit code and both streams. A non-empty
// senhaNoAmbiente is passed as KORVA_PASSWORD; when it is empty the variable is left as inherited,
// and the password is the one in the arguments, if they hold one.
Resultado executa(const QStringList& arguments, const QString& senhaNoAmbiente = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Set for every run, so that the program needs no display.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  if (!senhaNoAmbiente.isEmpty()) environment.insert(QStringLiteral("KORVA_PASSWORD"), senhaNoAmbiente);
  process.setProcessEnvironment(environment);
  process.start(programa(), arguments);
  process.waitForFinished(240000);
  return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

// "-layout" keeps a label and the number printed beside it on one line, which the patterns of the
// form "label, spaces, number" depend on.
QString pdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A complete r03 command line that writes only a PDF. The tests derive theirs from it by finding
// an option's name and changing the element after it, so each option here must be followed
// directly by its value.
QStringList base(const QString& pdf) {
  return {QStringLiteral("r03"),
          QStringLiteral("--database"),
          DemoFile(),
          QStringLiteral("--user"),
          QStringLiteral("OPERADOR"),
          QStringLiteral("--password"),
          QStringLiteral("korva-demo"),
          QStringLiteral("--line"),
          QString::number(kLineOfCompany1),
          QStringLiteral("--date"),
          DemoDate().toString(QStringLiteral("dd/MM/yyyy")),
          QStringLiteral("--pdf"),
          pdf};
}

// pdfinfo's answer about a PDF.
QString pdfInfo(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {path});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The same report is written twice, without and with --pdfa. pdfinfo's "Metadata Stream" line
// tells them apart: the plain file must have no such stream, the archival one must.
TEST(KorvaRelatorio, PdfaWritesAnArchivalFileAndOnlyWhenAsked) {
  const QString plain = korva::test::scratchDir() + QStringLiteral("/r03.pdf");
  ASSERT_EQ(executa(base(plain)).codigo, 0);
  EXPECT_TRUE(pdfInfo(plain).contains(QRegularExpression(QStringLiteral("Metadata Stream:\\s+no"))));
  const QString archival = korva::test::scratchDir() + QStringLiteral("/r03a.pdf");
  const Resultado r = executa(base(archival) << QStringLiteral("--pdfa"));
  ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
  EXPECT_TRUE(pdfInfo(archival).contains(QRegularExpression(QStringLiteral("Metadata Stream:\\s+yes"))));
  QProcess expand;
  const QString expanded = archival + QStringLiteral(".qdf");
  // qpdf's QDF form stores the streams uncompressed, so the metadata can be searched as plain
  // bytes below; in the PDF itself they may be compressed.
  expand.start(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), archival, expanded});
  ASSERT_TRUE(expand.waitForFinished(60000));
  QFile file(expanded);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The metadata declares part 2 of PDF/A, while the output intent below is named GTS_PDFA1. The
  // two agree: that name is used for every part of the standard.
  EXPECT_TRUE(bytes.contains("<pdfaid:part>2</pdfaid:part>"));
  EXPECT_TRUE(bytes.contains("/S /GTS_PDFA1"));
  EXPECT_TRUE(pdfText(archival).contains(QStringLiteral("Monitoramento - Calha de Sangria")));
}

TEST(KorvaRelatorio, WritesTheR03PdfWithTitleLotsAndTotals) {
  PlantFile planta;
  const ExpectedR03 esperado = ComputeExpectedR03(planta, kLineOfCompany1, "A");
  const QString pdf = korva::test::scratchDir() + QStringLiteral("/r03.pdf");
  const Resultado r = executa(base(pdf) << QStringLiteral("--signatures"));
  ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
  // The only thing a good run prints on standard output is the path of the file it wrote.
  EXPECT_EQ(r.saida.trimmed(), pdf);
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Monitoramento - Calha de Sangria")));
  EXPECT_TRUE(text.contains(QStringLiteral("ABATE BOVINOS - LINHA 1")));
  for (const ExpectedLot& lote : esperado.lotes) {
    // "\s+" accepts whatever padding pdftotext puts after the label, and "\b" keeps lot 1 from
    // being found in "Lote: 12".
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Lote:\\s+%1\\b").arg(lote.sequencia))))
        << "heading of lot " << lote.sequencia;
  }
  // Takes the end of the text, from 120 characters before the last "Não Conforme". The step back
  // brings in the lines printed just above it, and cutting there keeps the totals of earlier lots
  // from satisfying the checks below.
  const QString summary = text.mid(text.lastIndexOf(QStringLiteral("Não Conforme")) - 120);
  EXPECT_TRUE(
      summary.contains(QRegularExpression(QStringLiteral("Conforme\\s+%1\\b").arg(esperado.conformes))))
      << summary.toStdString();
  // The total isn't a value of its own in the expectation but the sum of both counts: 30
  // conforming and 4 non-conforming must print as 34.
  EXPECT_TRUE(summary.contains(
      QRegularExpression(QStringLiteral("Total\\s+%1\\b").arg(esperado.conformes + esperado.naoConformes))));
  EXPECT_TRUE(text.contains(QStringLiteral("Supervisor da Rastreabilidade")));
}

// The text of one page of a PDF.
QString pdfPageText(const QString& path, int page) {
  // Giving the same number as first page (-f) and last page (-l) limits the text to that page;
  // pages count from 1.
  QProcess process;
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                 QString::number(page), path, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Pages count from 1, so 0 stands for a bookmark without a page.
struct Bookmark {
  QString title;
  int page = 0;
};

// The PDF's outline as qpdf reads it: each top-level bookmark's title and the page it opens.
std::vector<Bookmark> pdfBookmarks(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("qpdf"),
                {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), path});
  process.waitForFinished(60000);
  // Output that isn't valid JSON, or has no outlines, ends as an empty array rather than an error;
  // the caller's check of the number of bookmarks catches it.
  const QJsonArray outlines = QJsonDocument::fromJson(process.readAllStandardOutput())
                                  .object()
                                  .value(QStringLiteral("outlines"))
                                  .toArray();
  std::vector<Bookmark> bookmarks;
  // "destpageposfrom1" is the page's position counted from 1, so it can go straight to
  // pdfPageText. A missing title or page becomes an empty string or 0. Nested bookmarks are not
  // visited.
  for (const QJsonValue& entry : outlines)
    bookmarks.push_back(
        {entry[QStringLiteral("title")].toString(), entry[QStringLiteral("destpageposfrom1")].toInt()});
  return bookmarks;
}

// Each lot of the day, then the summary, is a bookmark opening the page its heading prints on; the
// archival file with bookmarks still passes qpdf's check.
TEST(KorvaRelatorio, BookmarksOpenThePageEachLotStartsOn) {
  PlantFile planta;
  const ExpectedR03 esperado = ComputeExpectedR03(planta, kLineOfCompany1, "A");
  // With a single lot, the check below that pages increase from lot to lot would prove nothing.
  ASSERT_GE(esperado.lotes.size(), 2u) << "the demo day has several lots";
  const QString pdf = korva::test::scratchDir() + QStringLiteral("/r03-bookmarks.pdf");
  const Resultado r = executa(base(pdf) << QStringLiteral("--pdfa"));
  ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
  const std::vector<Bookmark> bookmarks = pdfBookmarks(pdf);
  // One bookmark per lot and one for the summary. This must stop the test on a mismatch, because
  // the loop indexes the bookmarks by lot.
  ASSERT_EQ(bookmarks.size(), esperado.lotes.size() + 1);
  // Starting at 0 lets the first lot open on page 1.
  int previous = 0;
  for (size_t i = 0; i < esperado.lotes.size(); ++i) {
    const QString title = QStringLiteral("Lote: %1").arg(esperado.lotes[i].sequencia);
    EXPECT_EQ(bookmarks[i].title, title);
    // Strictly greater: pages 1, 2, 4 pass, while 1, 1 would mean two lots starting on one page.
    EXPECT_GT(bookmarks[i].page, previous) << "each lot starts on a new page";
    const QRegularExpression heading(QStringLiteral("Lote:\\s+%1\\b").arg(esperado.lotes[i].sequencia));
    EXPECT_TRUE(pdfPageText(pdf, bookmarks[i].page).contains(heading)) << title.toStdString();
    // If the heading were also on the page before, the bookmark would open a later page of the lot
    // instead of its first. Page 1 has no page before it to look at.
    if (bookmarks[i].page > 1) {
      EXPECT_FALSE(pdfPageText(pdf, bookmarks[i].page - 1).contains(heading)) << "not before its page";
    }
    previous = bookmarks[i].page;
  }
  EXPECT_EQ(bookmarks.back().title, QStringLiteral("Resumo"));
  // Not strict, unlike the lots: the summary may share the page on which the last lot starts.
  EXPECT_GE(bookmarks.back().page, previous);
  const QString summary = pdfPageText(pdf, bookmarks.back().page);
  EXPECT_TRUE(summary.contains(
      QRegularExpression(QStringLiteral("Total\\s+%1\\b").arg(esperado.conformes + esperado.naoConformes))))
      << summary.toStdString();
  QProcess check;
  // qpdf exits with 0 only when it finds neither errors nor warnings.
  check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}

TEST(KorvaRelatorio, OneLotNonConformingOnlyAndAPasswordFromTheEnvironment) {
  PlantFile planta;
  const ExpectedR03 esperado = ComputeExpectedR03(planta, kLineOfCompany1, "A");
  const ExpectedLot& lote = esperado.lotes.back();
  const QString pdf = korva::test::scratchDir() + QStringLiteral("/lote.pdf");
  QStringList arguments = base(pdf);
  // The value is removed first, while "--password" is still there to show its position; the name
  // goes in the next step. Left alone, the value would be read as an argument of its own.
  arguments.removeAt(arguments.indexOf(QStringLiteral("--password")) + 1);
  arguments.removeAll(QStringLiteral("--password"));
  arguments << QStringLiteral("--lot") << QString::number(lote.sequencia) << QStringLiteral("--situation")
            << QStringLiteral("nao-conforme") << QStringLiteral("--no-race");
  // The password now reaches the program only through KORVA_PASSWORD, so an exit code of 0 also
  // shows that the variable is read.
  const Resultado r = executa(arguments, QStringLiteral("korva-demo"));
  ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
  const QString text = pdfText(pdf);
  // The lot's non-conforming count is expected unchanged, although --situation leaves the
  // conforming animals out of the report.
  EXPECT_TRUE(text.contains(
      QRegularExpression(QStringLiteral("Total Não Conforme:\\s+%1\\b").arg(lote.naoConformes))));
  EXPECT_FALSE(text.contains(QStringLiteral("Raça")));
}

TEST(KorvaRelatorio, FailuresExitNonZeroWithTheirText) {
  const QString pdf = korva::test::scratchDir() + QStringLiteral("/falha.pdf");
  // An exit code of 2 means the command line itself was refused; 1 means it was accepted and the
  // run failed later, on a line, a lot or a password the plant doesn't have.
  struct Case {
    const char* why;
    QStringList arguments;
    int codigo;
    QString texto;
  };
  QStringList wrongPassword = base(pdf);
  wrongPassword[wrongPassword.indexOf(QStringLiteral("korva-demo"))] = QStringLiteral("segredo-errado");
  QStringList unknownLine = base(pdf);
  unknownLine[unknownLine.indexOf(QStringLiteral("--line")) + 1] = QStringLiteral("77");
  // The bad date is a second --date after the valid one from base(), and it has the right shape
  // but names no real day; the message must quote it. For the wrong password only the start of the
  // error, "ORA-", is compared, not its number.
  const Case cases[] = {
      {"bad date", QStringList(base(pdf)) << QStringLiteral("--date") << QStringLiteral("31/02/2026"), 2,
       QStringLiteral("Data inválida: '31/02/2026'")},
      {"unknown report", QStringList{QStringLiteral("r99")}, 2, QStringLiteral("Relatório desconhecido")},
      {"unknown line", unknownLine, 1, QStringLiteral("Linha de produção 77 não encontrada.")},
      {"unknown lot", QStringList(base(pdf)) << QStringLiteral("--lot") << QStringLiteral("999"), 1,
       QStringLiteral("Lote 999 não encontrado")},
      {"wrong password", wrongPassword, 1, QStringLiteral("ORA-")},
  };
  for (const Case& c : cases) {
    const Resultado r = executa(c.arguments);
    EXPECT_EQ(r.codigo, c.codigo) << c.why << ": " << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(c.texto)) << c.why << ": " << r.erros.toStdString();
    // Checked in every case, though only the wrong-password run carries this text.
    EXPECT_FALSE(r.erros.contains(QStringLiteral("segredo-errado")))
        << c.why << ": the password is never shown";
    // The cases built from base() share this one output path, so a file left by any of them fails
    // the later ones too.
    EXPECT_FALSE(QFile::exists(pdf)) << c.why;
  }
}

TEST(KorvaRelatorio, HelpAndVersionAnswerOnStandardOutputWithExitZero) {
  struct Case {
    const char* why;
    QStringList arguments;
    QStringList expected;
  };
  // In the third case --database and the other required options are missing, yet help must answer
  // instead of an error. The version is compared only up to "0.", so a new minor version doesn't
  // break the test.
  const Case cases[] = {
      {"general help lists every report and the shared options",
       {QStringLiteral("--help")},
       {QStringLiteral("Uso: korva-relatorio"), QStringLiteral("r03"),
        QStringLiteral("Monitoramento - Calha de Sangria"), QStringLiteral("KORVA_PASSWORD")}},
      {"a report's help lists its own options and the shared ones",
       {QStringLiteral("r03"), QStringLiteral("--help")},
       {QStringLiteral("--line ID"), QStringLiteral("--situation conforme|nao-conforme|todas"),
        QStringLiteral("--database ARQUIVO"), QStringLiteral("--pdf SAIDA.pdf")}},
      {"help wins over missing options",
       {QStringLiteral("r03"), QStringLiteral("--line"), QStringLiteral("1"), QStringLiteral("--help")},
       {QStringLiteral("--no-race")}},
      {"the version is the module's",
       {QStringLiteral("--version")},
       {QStringLiteral("korva-relatorio (korva_rastreabilidade) 0.")}},
  };
  for (const Case& c : cases) {
    const Resultado r = executa(c.arguments);
    EXPECT_EQ(r.codigo, 0) << c.why << ": " << r.erros.toStdString();
    // Help that was asked for is a result, not an error: it goes to standard output and leaves
    // standard error empty.
    EXPECT_TRUE(r.erros.isEmpty()) << c.why << ": " << r.erros.toStdString();
    for (const QString& text : c.expected) {
      EXPECT_TRUE(r.saida.contains(text)) << c.why << ": missing " << text.toStdString() << " in\n"
                                          << r.saida.toStdString();
    }
  }
}

TEST(KorvaRelatorio, CommandLineErrorsExitTwoWithTheMessageAndTheUsage) {
  // Both texts must be in standard error: the message names the mistake, and usage is a piece of
  // the help that should follow it. Without a known report that is the list of reports; with r03
  // it is one of that report's options.
  struct Case {
    const char* why;
    QStringList arguments;
    QString message;
    QString usage;
  };
  // Several of these command lines lack more than one thing, so the expected message also fixes
  // which check comes first: "r03 --line um" must complain about the value, not about the missing
  // --database. The last case has its required options and lacks only an output file; "planta.db"
  // is just a name there, since the complaint must be about the output.
  const Case cases[] = {
      {"no report", {}, QStringLiteral("Informe o relatório."), QStringLiteral("Relatórios:")},
      {"an unknown report lists the known ones",
       {QStringLiteral("r99")},
       QStringLiteral("Relatório desconhecido: 'r99'"),
       QStringLiteral("r03")},
      {"an unknown option",
       {QStringLiteral("r03"), QStringLiteral("--lots")},
       QStringLiteral("Opção desconhecida: --lots."),
       QStringLiteral("--line ID")},
      {"an option without its value",
       {QStringLiteral("r03"), QStringLiteral("--line")},
       QStringLiteral("Falta o valor da opção --line."),
       QStringLiteral("--line ID")},
      {"a value that is not an integer",
       {QStringLiteral("r03"), QStringLiteral("--line"), QStringLiteral("um")},
       QStringLiteral("Valor inválido para --line: 'um'"),
       QStringLiteral("--line ID")},
      {"a choice outside the list",
       {QStringLiteral("r03"), QStringLiteral("--situation"), QStringLiteral("boa")},
       QStringLiteral("use conforme, nao-conforme, todas"),
       QStringLiteral("--line ID")},
      {"a required option missing",
       {QStringLiteral("r03"), QStringLiteral("--line"), QStringLiteral("1")},
       QStringLiteral("Falta a opção obrigatória --database"),
       QStringLiteral("--line ID")},
      {"no file to write",
       {QStringLiteral("r03"), QStringLiteral("--database"), QStringLiteral("planta.db"),
        QStringLiteral("--user"), QStringLiteral("OPERADOR"), QStringLiteral("--line"), QStringLiteral("1"),
        QStringLiteral("--date"), QStringLiteral("10/03/2026")},
       QStringLiteral("Informe o arquivo a gravar: --pdf, --xlsx ou --csv."),
       QStringLiteral("--xlsx SAIDA.xlsx")},
  };
  for (const Case& c : cases) {
    const Resultado r = executa(c.arguments);
    EXPECT_EQ(r.codigo, 2) << c.why;
    EXPECT_TRUE(r.saida.isEmpty()) << c.why << ": " << r.saida.toStdString();
    EXPECT_TRUE(r.erros.contains(c.message)) << c.why << ": " << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(c.usage)) << c.why << ": " << r.erros.toStdString();
  }
}

// Numbers and dates as typed: the module carries ids and companies as doubles, exact up to
// 2^53 - 1 = 9007199254740991; a larger value would be rounded to another line or company (2^63 - 1
// was echoed as ...808), so it is refused, and so is a year with a sign or a PDF file with no name.
TEST(KorvaRelatorio, NumbersDatesAndTheOutputFileAreTakenExactlyAsTyped) {
  const QString pdf = korva::test::scratchDir() + QStringLiteral("/numeros.pdf");
  // The message is compared with the start of standard error, so it may stop early; only the first
  // case spells out the allowed range.
  struct Case {
    const char* option;
    QString value;
    QString message;
  };
  // 9007199254740992 is 2^53, the first value past the limit, and 400 digits are beyond what a
  // double can hold at all; both count as out of range and are quoted in full. "inf", "-1" and
  // "1e3" would pass a floating-point parser but must be refused as invalid, not as out of range.
  // "1/3/2025" fails because day and month need two digits.
  const Case cases[] = {
      {"--line", QStringLiteral("9223372036854775807"),
       QStringLiteral(
           "Valor fora do intervalo para --line: '9223372036854775807' (de 0 a 9007199254740991).")},
      {"--company", QStringLiteral("9223372036854775807"),
       QStringLiteral("Valor fora do intervalo para --company: '9223372036854775807'")},
      {"--company", QStringLiteral("9007199254740992"),
       QStringLiteral("Valor fora do intervalo para --company: '9007199254740992'")},
      {"--company", QString(400, QLatin1Char('7')),
       QStringLiteral("Valor fora do intervalo para --company: '%1'").arg(QString(400, QLatin1Char('7')))},
      {"--company", QStringLiteral("inf"), QStringLiteral("Valor inválido para --company: 'inf'")},
      {"--line", QStringLiteral("-1"), QStringLiteral("Valor inválido para --line: '-1'")},
      {"--line", QStringLiteral("1e3"), QStringLiteral("Valor inválido para --line: '1e3'")},
      {"--date", QStringLiteral("14/03/-2025"), QStringLiteral("Data inválida: '14/03/-2025'")},
      {"--date", QStringLiteral("14/03/+2025"), QStringLiteral("Data inválida: '14/03/+2025'")},
      {"--date", QStringLiteral("1/3/2025"), QStringLiteral("Data inválida: '1/3/2025'")},
      {"--pdf", QString(), QStringLiteral("Valor vazio para --pdf.")},
      {"--xlsx", QString(), QStringLiteral("Valor vazio para --xlsx.")},
      {"--csv", QString(), QStringLiteral("Valor vazio para --csv.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.value.toStdString());
    QStringList arguments = base(pdf);
    const qsizetype at = arguments.indexOf(QString::fromLatin1(c.option));
    // Options already in base(), such as --line or --date, get their value replaced in place;
    // --company, --xlsx and --csv are not in it and are appended. Either way the option occurs
    // once, so the value under test is the only one.
    if (at >= 0) {
      arguments[at + 1] = c.value;
    } else {
      arguments << QString::fromLatin1(c.option) << c.value;
    }
    const Resultado r = executa(arguments);
    EXPECT_EQ(r.codigo, 2) << r.erros.toStdString();
    EXPECT_TRUE(r.erros.startsWith(c.message)) << r.erros.toStdString();
    // In the --xlsx and --csv cases base() still asks for a valid PDF, so this shows that one
    // empty file name stops the whole run before anything is written.
    EXPECT_FALSE(QFile::exists(pdf));
  }
  // The largest exact value is still a number: it reaches the report, which finds no such line.
  QStringList largest = base(pdf);
  largest[largest.indexOf(QStringLiteral("--line")) + 1] = QStringLiteral("9007199254740991");
  const Resultado r = executa(largest);
  EXPECT_EQ(r.codigo, 1) << r.erros.toStdString();
  // Comparing the whole text shows that all sixteen digits survive the trip through a double, and
  // that nothing else is printed with the message.
  EXPECT_EQ(r.erros.trimmed(), QStringLiteral("Linha de produção 9007199254740991 não encontrada."));
}

TEST(KorvaRelatorio, KeepsQtPlatformChatterOffTheTerminal) {
  PlantFile planta;
  const QString pdf = korva::test::scratchDir() + QStringLiteral("/quieto.pdf");
  const Resultado r = executa(base(pdf));
  ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
  // On success standard error must be completely empty, so any notice from Qt or its platform
  // plugin fails the test.
  EXPECT_TRUE(r.erros.isEmpty()) << r.erros.toStdString();
}

}  // namespace
}  // namespace korva::reports::test
