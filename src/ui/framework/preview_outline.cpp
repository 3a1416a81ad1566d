/*
 * Keeps each entry's page number in its list item, apart from the text shown, so that a click and
 * Enter can both look it up through pageOf and emit pageChosen.
 */
#include "ui/framework/preview_outline.h"

#include <QKeyEvent>

namespace korva::ui {

namespace {
constexpr int kPageRole = Qt::UserRole;
}

PreviewOutline::PreviewOutline(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("outlineList"));
  setToolTip(QStringLiteral("Estrutura do relatório: clique ou Enter vai para a página"));
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (const int page = pageOf(row(item)); page > 0) emit pageChosen(page);
  });
}

void PreviewOutline::setEntries(const std::vector<korva::report::OutlineEntry>& entries) {
  clear();
  for (const auto& entry : entries) {
    // Giving the list as parent appends the item to it and makes the list its owner; the clear()
    // above deletes the items of the previous call.
    auto* item = new QListWidgetItem(QStringLiteral("%1 (pág. %2)").arg(entry.title).arg(entry.page), this);
    item->setData(kPageRole, entry.page);
  }
}

int PreviewOutline::pageOf(int row) const {
  const QListWidgetItem* entry = item(row);
  return entry ? entry->data(kPageRole).toInt() : 0;
}

void PreviewOutline::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (const int page = pageOf(currentRow()); page > 0) emit pageChosen(page);
    // Accepted even when no row is current (pageOf then gives 0 and nothing is emitted), so that
    // Enter does not travel on to the parent window.
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace korva::ui
