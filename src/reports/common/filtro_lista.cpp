/*
 * Ties the memo, button and label of one filter to the rules object that owns the configuration. A
 * button click or F3 passes the memo's lines, the candidate statement and the dialog to the rules,
 * and codes they append are put back into the memo; leaving the memo recomputes the label from its
 * text. The memo is the only store of the list, so the picker and the write routine read it anew
 * on every call. The statement and date callbacks are set after construction and run at pick time.
 */
#include "reports/common/filtro_lista.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolButton>

#include "platform/toolkit/events.h"
#include "platform/toolkit/message_box.h"
#include "reports/common/linhas_memo.h"

namespace korva::reports {

namespace {

const QString kAvisoDataAbate = QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. ");

// The picker's picture: a magnifying glass, drawn in code like the module's other icons.
QIcon iconePesquisa() {
  QPixmap pixmap(16, 16);
  // A new pixmap holds undefined pixels, so it is cleared before the ring and the handle are
  // painted.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 0, 128), 2));
  painter.drawEllipse(QRectF(2, 2, 8, 8));
  painter.setPen(QPen(QColor(0, 0, 128), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(10, 10), QPointF(14, 14));
  return QIcon(pixmap);
}

}  // namespace

FiltroLista::FiltroLista(ConfiguracaoFiltro configuracao, const NomesFiltro& nomes, QWidget* parent)
    : QObject(parent), regras_(std::move(configuracao)), pesquisa_(PesquisaMultiplaDoModulo()) {
  const ConfiguracaoFiltro& c = regras_.configuracao();
  setObjectName(nomes.memo + QStringLiteral("Filtro"));

  Legenda = new QLabel(c.rotuloMemo, parent);
  Memo = new QPlainTextEdit(parent);
  Memo->setObjectName(nomes.memo);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setTabChangesFocus(true);
  Memo->setFixedHeight(60);
  // The key and focus handling in eventFilter depends on this installation; the memo class itself
  // is not subclassed.
  Memo->installEventFilter(this);
  Legenda->setBuddy(Memo);

  Botao = new QToolButton(parent);
  Botao->setObjectName(nomes.botao);
  Botao->setIcon(iconePesquisa());
  Botao->setAutoRaise(true);
  // A click leaves the focus in the memo, so opening the picker does not count as leaving the memo
  // by itself.
  Botao->setFocusPolicy(Qt::NoFocus);
  // PesquisaClick lets errors through, and an exception must not leave a Qt slot, so the call goes
  // through runEvent.
  connect(Botao, &QToolButton::clicked, this, [this] { toolkit::runEvent([this] { PesquisaClick(); }); });

  Rotulo = new QLabel(c.rotuloInicial, parent);
  Rotulo->setObjectName(nomes.rotulo);
  QFont bold = Rotulo->font();
  bold.setBold(true);
  Rotulo->setFont(bold);
  QPalette navy = Rotulo->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  Rotulo->setPalette(navy);
}

QStringList FiltroLista::Linhas() const { return LinhasDoTexto(Memo->toPlainText()); }

void FiltroLista::setLinhas(const QStringList& lines) { Memo->setPlainText(TextoDasLinhas(lines)); }

void FiltroLista::PesquisaClick() {
  const ConfiguracaoFiltro& c = regras_.configuracao();
  // A window that never set the date callback is treated like one without a date, and so is a day
  // number of zero or below.
  if (c.exigeDataAbate && (!dataAbate_ || dataAbate_().days() <= 0)) {
    toolkit::showWarning(kAvisoDataAbate);
    return;
  }
  QStringList lines = Linhas();
  const QString sql = sqlCandidatos_ ? sqlCandidatos_() : QString();
  // The count before the call lets the handler below tell whether the rules appended anything
  // before they failed.
  const qsizetype before = lines.size();
  bool appended = false;
  try {
    appended = regras_.Pesquisa(lines, sql, pesquisa_);
  } catch (...) {
    // Codes appended before a failure stay in the memo: they are in the selection table already.
    if (lines.size() != before) setLinhas(lines);
    throw;
  }
  if (!appended) return;
  setLinhas(lines);
  Memo->setFocus(Qt::OtherFocusReason);
  // The focus has just been put in the memo, so no exit will refresh the label until the user
  // leaves; it is done here instead.
  if (c.atualizaRotuloAoEscolher) MemoExit();
}

void FiltroLista::MemoExit() { Rotulo->setText(regras_.RotuloAposSaida(Memo->toPlainText())); }

FiltroGravado FiltroLista::Grava() const { return regras_.Grava(Linhas()); }

bool FiltroLista::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Memo) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F3 && regras_.configuracao().f3AbrePesquisa) {
      toolkit::runEvent([this] { PesquisaClick(); });
      // The key is consumed, so the memo does not see it. A focus loss, by contrast, is passed on
      // below so that the memo still handles it.
      return true;
    }
  } else if (event->type() == QEvent::FocusOut) {
    // Leaving for another control of the window; a dialog or menu taking over is not an exit.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      toolkit::runEvent([this] { MemoExit(); });
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace korva::reports
