/*
 * Draws the cells of a search grid and turns clicks and keys on its mark column into check-state
 * changes. Painting splits by column: the check column goes to paintCheck, while other cells take
 * their colours from the colour rule and leave the text to the widget's style. editorEvent reads
 * the check state from the model and writes the opposite back, so the delegate holds no marks of
 * its own. While the check column is -1, every cell is treated as data.
 */
#include "ui/search/search_grid_delegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace korva::search {

SearchGridDelegate::SearchGridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void SearchGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  if (index.column() == checkColumn_) {
    paintCheck(painter, option, index);
    return;
  }
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const bool selected = option.state & QStyle::State_Selected;
  const CellColors colors =
      colorRule_ ? colorRule_(index.row(), selected) : CellColorsFor(selected, false, QString());
  painter->fillRect(option.rect, colors.background);
  // The cell is filled already; the style draws only the text, in the rule's colour.
  cell.state &= ~QStyle::State_Selected;
  // Drops the brush that initStyleOption may have taken from the model, which the style would
  // otherwise paint over the fill above.
  cell.backgroundBrush = Qt::NoBrush;
  cell.palette.setColor(QPalette::Text, colors.text);
  cell.palette.setColor(QPalette::HighlightedText, colors.text);
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

void SearchGridDelegate::paintCheck(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  painter->fillRect(option.rect, selected ? kSelectedRowBackground : QColor(Qt::white));
  QStyleOptionButton box;
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  // Only the indicator's size is used; its position is discarded so that the box can be centred in
  // the cell.
  const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, widget);
  box.rect = QRect(QPoint(0, 0), indicator.size());
  box.rect.moveCenter(option.rect.center());
  box.state = QStyle::State_Enabled |
              (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
  style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

bool SearchGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (index.column() != checkColumn_) return QStyledItemDelegate::editorEvent(event, model, option, index);
  bool toggle = false;
  // Acting on the release alone gives one toggle per click; acting on the press too would flip the
  // mark back.
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    toggle = key == Qt::Key_Space || key == Qt::Key_Select;
  }
  // False leaves the event to the view, so a mouse press in this column can still select the row.
  if (!toggle) return false;
  const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

}  // namespace korva::search
