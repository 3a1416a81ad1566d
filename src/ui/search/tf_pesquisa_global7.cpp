/*
 * Runs a caller's statement in a modal list and hands back one value of the confirmed row. Open
 * loads the rows, prepares the search area and blocks until the window closes; meanwhile Localizar
 * and OrdenaPorColuna rewrite the statement held in Q_Pesquisa and reopen it. Each reopening
 * resets the grid model, which makes ConfigureGrid hide ROWID again.
 */
#include "ui/search/tf_pesquisa_global7.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

#include "platform/toolkit/events.h"

using korva::search::ModalResult;

namespace {

bool isRowId(const QString& name) {
  return name.toUpper() == QLatin1String("ROWID");
}

}  // namespace

TF_PesquisaGlobal7::TF_PesquisaGlobal7(korva::data::Connection& connection, QWidget* owner)
    : SearchWindow(connection, 0, owner) {
  setObjectName(QStringLiteral("F_PesquisaGlobal7"));
  gridModel->setAutoColumns(true);
  QHeaderView* header = grdPesquisa->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  connect(header, &QHeaderView::sectionClicked, this,
          [this](int column) { korva::toolkit::runEvent([&] { OrdenaPorColuna(column); }); });
  // A result set that opens again (search, ordering) keeps the ROWID column out of sight.
  connect(gridModel, &QAbstractItemModel::modelReset, this, [this] { ConfigureGrid(); });
}

// The statement runs before the window appears, so its error reaches the caller with nothing
// shown, and FillSearchColumns can read the result's column names.
korva::data::Variant TF_PesquisaGlobal7::Open(const QString& SQL, int ResultField, int DefaultField,
                                              int DefaultOperator, pgStyle Style, const QString& OrderField) {
  cds_Pesquisa.close();
  ReopenWith(korva::search::SingleBaseStatement(SQL, OrderField), std::nullopt);

  const bool wordSearch = Style == pgWordSearch;
  ClearSearchArea();
  ShowSearchFacilities(wordSearch);
  if (wordSearch) {
    FillSearchColumns(DefaultField);
    cmbOperador->setCurrentIndex(DefaultOperator - 1);
  }
  focusFlag_ = wordSearch;

  // The window is reused, and closeEvent replaces only None: an OK left from the previous call
  // would turn a close by the window frame into a confirmation.
  modalResult_ = ModalResult::None;
  showModal();

  korva::data::Variant value = korva::data::Variant::null();
  // Confirming a list left empty (or closed by a failed search) has no row to take a value from.
  const bool hasRow = cds_Pesquisa.active() && !cds_Pesquisa.isEmpty();
  // ResultField 1 reads field 0. Positions count the result's own columns, a hidden ROWID
  // included, and the value is read before the dataset closes.
  if (modalResult_ == ModalResult::OK && hasRow) value = cds_Pesquisa.field(ResultField - 1).value();
  cds_Pesquisa.close();
  return value;
}

// The default is applied before ROWID goes, since it counts that column too. With ROWID, CODIGO,
// NOME and default 3, NOME is chosen and ends at index 1; with default 1, CODIGO is chosen.
void TF_PesquisaGlobal7::FillSearchColumns(int defaultField) {
  const QStringList names = cds_Pesquisa.fieldNames();
  cmbCampo->clear();
  cmbCampo->addItems(names);
  cmbCampo->setCurrentIndex(defaultField - 1);
  const QString chosen = cmbCampo->currentText();
  for (int i = cmbCampo->count() - 1; i >= 0; --i) {
    if (!isRowId(cmbCampo->itemText(i))) continue;
    cmbCampo->removeItem(i);
    // The entry chosen by position stays chosen; when it was ROWID itself, the first column is.
    const int keep = isRowId(chosen) ? 0 : cmbCampo->findText(chosen, Qt::MatchExactly);
    cmbCampo->setCurrentIndex(cmbCampo->count() > 0 ? keep : -1);
    break;
  }
}

// Sets both states, so a column hidden for an earlier statement shows again when the next one puts
// another name there.
void TF_PesquisaGlobal7::ConfigureGrid() {
  for (int column = 0; column < gridModel->columnCount(); ++column)
    grdPesquisa->setColumnHidden(column, isRowId(gridModel->binding(column)));
}

void TF_PesquisaGlobal7::FormShow() {
  FocusFor(focusFlag_);
}

// Works on a copy of the lines, so a missing column or marker throws before the open result is
// touched. A single match confirms the dialog at once; with no match the window stays open on an
// empty list.
void TF_PesquisaGlobal7::Localizar() {
  QStringList lines = Q_Pesquisa.sql();
  korva::search::SearchCondition condition;
  korva::search::ReplaceWhereClause(lines, CurrentWhereLine(&condition));
  ReopenWith(lines, condition.value);
  if (cds_Pesquisa.recordCount() == 1)
    CloseWith(ModalResult::OK);
  else if (cds_Pesquisa.recordCount() >= 2)
    cds_Pesquisa.first();
}

// Only the ORDER BY part is replaced, so a search in force keeps its WHERE line. A column without
// a binding is ignored.
void TF_PesquisaGlobal7::OrdenaPorColuna(int column) {
  const QString name = gridModel->binding(column);
  if (name.isEmpty()) return;
  QStringList lines = Q_Pesquisa.sql();
  korva::search::ReplaceOrderBy(lines, name);
  // The search value of the condition in force stays bound.
  ReopenWith(lines, std::nullopt);
}
