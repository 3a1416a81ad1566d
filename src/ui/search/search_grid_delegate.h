#pragma once
// Paints and edits the cells of a search grid: the mark column as a centred check box that a click
// anywhere in the cell ticks or clears, the data cells in the colours of a rule (see cell_colors.h).

#include <QStyledItemDelegate>
#include <functional>

#include "ui/search/cell_colors.h"

namespace korva::search {

class SearchGridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // The colours of a data cell of `row`; `selected` is true on the grid's selected row.
  using ColorRule = std::function<CellColors(int row, bool selected)>;

  explicit SearchGridDelegate(QObject* parent = nullptr);

  void setColorRule(ColorRule rule) { colorRule_ = std::move(rule); }
  void setCheckColumn(int column) { checkColumn_ = column; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  void paintCheck(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

  ColorRule colorRule_;
  int checkColumn_ = -1;
};

}  // namespace korva::search
