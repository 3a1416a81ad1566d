/*
 * Lays out a form for connection data, company and reports, and passes what the user enters to a
 * ModuloCarregado. Parameter text is split into fields at construction and put together again by
 * Parametros() at each connection. Conectar() must succeed once before a report button can be
 * clicked, whereas the company button works from the start. Executa() wraps the module calls and
 * reports a standard exception in a message box.
 */
#include "janela_host.h"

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
QString valor(const QString& parametros, const QString& nome) {
  // The two-character line end is tried before its single characters; otherwise "\r\n" would
  // produce an extra empty line.
  for (const QString& line : parametros.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Lines without '=' are passed over. Only the name ignores case; the value is returned with
    // its spaces and any further '=' intact.
    if (eq >= 0 && line.left(eq).compare(nome, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  // A missing name gives an empty string, which leaves the field blank.
  return {};
}

}  // namespace

JanelaHost::JanelaHost(ModuloCarregado& modulo, const QString& parametrosIniciais) : modulo_(modulo) {
  setWindowTitle(QStringLiteral("Korva - Rastreabilidade (hospedeiro de demonstração)"));
  auto* form = new QFormLayout;
  servidor_ = new QLineEdit(valor(parametrosIniciais, QStringLiteral("SERVER NAME")));
  usuario_ = new QLineEdit(valor(parametrosIniciais, QStringLiteral("USER NAME")));
  senha_ = new QLineEdit(valor(parametrosIniciais, QStringLiteral("PASSWORD")));
  senha_->setEchoMode(QLineEdit::Password);
  empresaPadrao_ = new QLineEdit(valor(parametrosIniciais, QStringLiteral("DEFAULT COMPANY")));
  form->addRow(QStringLiteral("Banco de dados (SERVER NAME):"), servidor_);
  form->addRow(QStringLiteral("Usuário:"), usuario_);
  form->addRow(QStringLiteral("Senha:"), senha_);
  form->addRow(QStringLiteral("Empresa padrão:"), empresaPadrao_);
  auto* conectar = new QPushButton(QStringLiteral("&Conectar"));
  form->addRow(conectar);

  empresa_ = new QDoubleSpinBox;
  empresa_->setDecimals(0);
  // Company codes entered here are limited to 0 through 9999.
  empresa_->setRange(0, 9999);
  auto* trocar = new QPushButton(QStringLiteral("&Alterar empresa"));
  form->addRow(empresa_, trocar);

  modal_ = new QCheckBox(QStringLiteral("Abrir &modal"));
  modal_->setChecked(true);
  form->addRow(modal_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(QString::fromUtf8(ModuloCarregado::kTitulos[i]));
    button->setEnabled(false);
    layout->addWidget(button);
    relatorios_ << button;
    // The index taken by the lambda selects the same report as kTitulos[i], so both tables must
    // keep one order.
    connect(button, &QPushButton::clicked, this, [this, i] { AbrirRelatorio(i); });
  }
  connect(conectar, &QPushButton::clicked, this, &JanelaHost::Conectar);
  connect(trocar, &QPushButton::clicked, this, &JanelaHost::TrocarEmpresa);
}

QString JanelaHost::Parametros() const {
  // All four values are replaced together; chained arg() calls would expand a "%2" inside an
  // earlier value.
  return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4")
      .arg(servidor_->text(), usuario_->text(), senha_->text(), empresaPadrao_->text());
}

template <class Call>
void JanelaHost::Executa(Call call) {
  try {
    call();
  } catch (const std::exception& e) {
    // Handled here so that the exception does not leave a slot and pass through Qt's event loop.
    QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
  }
}

void JanelaHost::Conectar() {
  Executa([this] {
    modulo_.DBSyncXE(Parametros());
    // Comes after DBSyncXE because an exception there leaves the lambda before any button changes.
    for (QPushButton* b : relatorios_) b->setEnabled(true);
  });
}

void JanelaHost::TrocarEmpresa() {
  Executa([this] { modulo_.SetEmpresa(empresa_->value()); });
}

void JanelaHost::AbrirRelatorio(int report) {
  Executa([this, report] { modulo_.AbreRelatorio(report, modal_->isChecked()); });
}
