/*
 * Joins the memo, the picker button and the label of one filter to the rules object that decides
 * what they mean. A pick copies the memo's lines, lets the rules append the chosen codes and puts
 * the result back. Key and focus events of the memo arrive through an event filter, and the label
 * is worked out again when the memo is left. Writing a run's filter reads the lines from the memo
 * at that moment, so the memo's text is the only copy of the list.
 */
#include "reports/common/list_filter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolButton>

#include "platform/toolkit/events.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/shared_icons.h"
#include "reports/common/memo_lines.h"

namespace korva::reports {

namespace {

const QString kAvisoDataAbate = QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. ");

// The picker's picture: a magnifying glass, drawn in code like the module's other icons.
QIcon drawMagnifyingGlass() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 0, 128), 2));
  painter.drawEllipse(QRectF(2, 2, 8, 8));
  painter.setPen(QPen(QColor(0, 0, 128), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(10, 10), QPointF(14, 14));
  return QIcon(pixmap);
}

// Drawn once and shared, as the module's other icons are (see shared_icons.h).
QIcon iconePesquisa() {
  return korva::toolkit::sharedIcon(QStringLiteral("reports/lupa"), drawMagnifyingGlass);
}

}  // namespace

ListFilter::ListFilter(FilterSettings configuracao, const FilterNames& nomes, QWidget* parent)
    : QObject(parent), rules_(std::move(configuracao)), search_(ModuleMultipleSearch()) {
  // Read from rules_, since configuracao has been moved from by now.
  const FilterSettings& c = rules_.settings();
  setObjectName(nomes.memo + QStringLiteral("Filtro"));

  Caption = new QLabel(c.memoCaption, parent);
  Memo = new QPlainTextEdit(parent);
  Memo->setObjectName(nomes.memo);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setTabChangesFocus(true);
  Memo->setFixedHeight(60);
  // Lets this object see F3 and the loss of focus without a subclass of the text box.
  Memo->installEventFilter(this);
  Caption->setBuddy(Memo);

  Button = new QToolButton(parent);
  Button->setObjectName(nomes.button);
  Button->setIcon(iconePesquisa());
  Button->setAutoRaise(true);
  // A click leaves the focus in the memo, so opening the picker does not count as leaving the
  // memo.
  Button->setFocusPolicy(Qt::NoFocus);
  connect(Button, &QToolButton::clicked, this, [this] { toolkit::runEvent([this] { PickerClick(); }); });

  Label = new QLabel(c.initialLabel, parent);
  Label->setObjectName(nomes.label);
  QFont bold = Label->font();
  bold.setBold(true);
  Label->setFont(bold);
  QPalette navy = Label->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  Label->setPalette(navy);
}

QStringList ListFilter::Lines() const {
  return LinesOfText(Memo->toPlainText());
}

void ListFilter::setLinhas(const QStringList& lines) {
  Memo->setPlainText(TextOfLines(lines));
}

void ListFilter::PickerClick() {
  const FilterSettings& c = rules_.settings();
  // A date function that was not set counts as a missing date, and so does a day number of zero or
  // less. The check comes before the candidate statement is built, as that statement may depend on
  // the date.
  if (c.needsSlaughterDate && (!slaughterDate_ || slaughterDate_().days() <= 0)) {
    toolkit::showWarning(kAvisoDataAbate);
    return;
  }
  QStringList lines = Lines();
  const QString sql = candidateSql_ ? candidateSql_() : QString();
  // Remembered because an exception gives no return value: a changed line count is then the only
  // sign that codes were appended.
  const qsizetype before = lines.size();
  bool appended = false;
  try {
    appended = rules_.Pick(lines, sql, search_);
  } catch (...) {
    // Codes appended before a failure stay in the memo: they are in the selection table already.
    if (lines.size() != before) setLinhas(lines);
    throw;
  }
  // Nothing was added, so the memo is left alone; setting its text again would lose the cursor
  // position and the undo history.
  if (!appended) return;
  setLinhas(lines);
  Memo->setFocus(Qt::OtherFocusReason);
  // The focus is now in the memo and no exit has happened, so the label would otherwise stay old
  // until the user leaves.
  if (c.labelOnPick) MemoExit();
}

void ListFilter::MemoExit() {
  Label->setText(rules_.LabelAfterExit(Memo->toPlainText()));
}

WrittenFilter ListFilter::Write() const {
  return rules_.Write(Lines());
}

bool ListFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Memo) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F3 && rules_.settings().f3OpensPicker) {
      toolkit::runEvent([this] { PickerClick(); });
      // Consumes the key, so the memo does not handle F3 as well. Where F3 is not enabled, the key
      // goes on to the memo like any other.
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
