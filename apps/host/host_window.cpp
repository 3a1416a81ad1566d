/*
 * Builds the demo form and forwards its buttons to the loaded module. The initial parameter text
 * fills the four connection fields, and parameters() writes them back in the same NAME=VALUE form
 * when the user connects. The report buttons start disabled and are enabled once DBSyncXE returns
 * without throwing. Calls into the module go through run(), which shows a standard exception as a
 * message box.
 */
#include "host_window.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <exception>

namespace {

// The value of one NAME=VALUE line (first occurrence, name without regard to case).
QString valueOf(const QString& parameters, const QString& name) {
  // "\r\n" stands first in the pattern so that a Windows line end counts as one break, not two.
  for (const QString& line : parameters.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Nothing is trimmed: "user name=ana" matches USER NAME but "USER NAME =ana" does not. The
    // value runs from the first '=', so "PASSWORD=a=b" yields "a=b".
    if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return {};
}

}  // namespace

HostWindow::HostWindow(LoadedModule& module, const QString& initialParameters) : module_(module) {
  setWindowTitle(QStringLiteral("Korva - Rastreabilidade (hospedeiro de demonstração)"));
  auto* form = new QFormLayout;
  server_ = new QLineEdit(valueOf(initialParameters, QStringLiteral("SERVER NAME")));
  user_ = new QLineEdit(valueOf(initialParameters, QStringLiteral("USER NAME")));
  password_ = new QLineEdit(valueOf(initialParameters, QStringLiteral("PASSWORD")));
  password_->setEchoMode(QLineEdit::Password);
  defaultCompany_ = new QLineEdit(valueOf(initialParameters, QStringLiteral("DEFAULT COMPANY")));
  form->addRow(QStringLiteral("Banco de dados (SERVER NAME):"), server_);
  form->addRow(QStringLiteral("Usuário:"), user_);
  form->addRow(QStringLiteral("Senha:"), password_);
  form->addRow(QStringLiteral("Empresa padrão:"), defaultCompany_);
  auto* connectButton = new QPushButton(QStringLiteral("&Conectar"));
  form->addRow(connectButton);

  company_ = new QDoubleSpinBox;
  // No decimals keeps the value whole, while value() still gives the double that SetEmpresa takes.
  company_->setDecimals(0);
  company_->setRange(0, 9999);
  auto* changeButton = new QPushButton(QStringLiteral("&Alterar empresa"));
  form->addRow(company_, changeButton);

  modal_ = new QCheckBox(QStringLiteral("Abrir &modal"));
  modal_->setChecked(true);
  form->addRow(modal_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(QString::fromUtf8(LoadedModule::kReportTitles[i]));
    button->setEnabled(false);
    layout->addWidget(button);
    reports_ << button;
    // i is captured by value, so each button keeps the index that also picked its title.
    connect(button, &QPushButton::clicked, this, [this, i] { openReport(i); });
  }
  connect(connectButton, &QPushButton::clicked, this, &HostWindow::connectDatabase);
  connect(changeButton, &QPushButton::clicked, this, &HostWindow::changeCompany);
}

QString HostWindow::parameters() const {
  // The four-argument arg() substitutes in one pass, so a "%1" typed in the password stays as it
  // is.
  return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4")
      .arg(server_->text(), user_->text(), password_->text(), defaultCompany_->text());
}

template <class Call>
void HostWindow::run(Call call) {
  try {
    call();
  } catch (const std::exception& e) {
    QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
  }
}

void HostWindow::connectDatabase() {
  run([this] {
    module_.DBSyncXE(parameters());
    // Skipped when DBSyncXE throws, so a failed first connection leaves the buttons disabled and a
    // failed later one leaves them enabled.
    for (QPushButton* b : reports_) b->setEnabled(true);
  });
}

void HostWindow::changeCompany() {
  run([this] { module_.SetEmpresa(company_->value()); });
}

void HostWindow::openReport(int report) {
  run([this, report] { module_.openReport(report, modal_->isChecked()); });
}
