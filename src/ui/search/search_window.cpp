/*
 * Builds the common window of the search dialogs and carries it from showing to closing. The
 * search area's choices become a WHERE line and a bound value, which a derived window's Localizar
 * puts into the statement and hands to ReopenWith; the reopened dataset then feeds the grid
 * through gridModel. Grid row and dataset cursor follow each other, with syncingRow_ breaking the
 * loop between them. Buttons, menu entries and keys that end the dialog go through CloseWith, and
 * closeEvent passes the result on to FormClose. Derived windows supply FormShow and Localizar, and
 * may replace the handling of closing and double clicks.
 */
#include "ui/search/search_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/data/data_error.h"
#include "platform/toolkit/events.h"
#include "platform/toolkit/wait_cursor.h"

namespace korva::search {

using korva::toolkit::runEvent;
using korva::toolkit::ToolButton;

namespace {

// The palette is copied, changed and set back, so its other colours stay as they were. Without
// auto-fill a plain child widget would not paint its Window colour.
void paintWhite(QWidget* widget) {
  widget->setAutoFillBackground(true);
  QPalette white = widget->palette();
  white.setColor(QPalette::Window, Qt::white);
  widget->setPalette(white);
}

bool isEnterKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// The build order matters: BuildGrid needs gridModel, BuildMenus attaches to the grid and the
// search text, and UpdateLocalizarEnabled needs both the button and the text field. The strips
// appear from top to bottom in the order they are added to the layout.
SearchWindow::SearchWindow(korva::data::Connection& connection, int gridColumns, QWidget* owner)
    : korva::toolkit::Form(owner),
      Q_Pesquisa(connection, QStringLiteral("Q_Pesquisa")),
      cds_Pesquisa(QStringLiteral("cds_Pesquisa")) {
  setWindowTitle(QStringLiteral("Pesquisa "));
  setCentredOnScreen(true);
  resize(640, 420);
  cds_Pesquisa.setSource(&Q_Pesquisa);

  windowLayout_ = new QVBoxLayout(this);
  windowLayout_->setContentsMargins(0, 0, 0, 0);
  windowLayout_->setSpacing(0);
  BuildToolBar(windowLayout_);
  BuildSearchArea(windowLayout_);

  gridModel = new DatasetGridModel(gridColumns, this);
  gridModel->setDataset(&cds_Pesquisa);
  BuildGrid(windowLayout_);
  BuildMenus();
  UpdateLocalizarEnabled();
}

SearchWindow::~SearchWindow() {
  // The grid's model watches the dataset; it must stop before the dataset goes. Letting go resets
  // the model, and the derived window, already destroyed, must not hear of it.
  gridModel->disconnect(this);
  gridModel->setDataset(nullptr);
}

void SearchWindow::BuildToolBar(QVBoxLayout* layout) {
  auto* toolBar = new QWidget(this);
  toolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
  paintWhite(toolBar);
  auto* row = new QHBoxLayout(toolBar);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(2);
  QStyle* st = style();
  B_OK =
      new ToolButton(QStringLiteral("&OK"), QString(), st->standardIcon(QStyle::SP_DialogOkButton), toolBar);
  B_Cancela = new ToolButton(QStringLiteral("&Cancela"), QString(),
                             st->standardIcon(QStyle::SP_DialogCancelButton), toolBar);
  B_Localizar = new ToolButton(QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"),
                               st->standardIcon(QStyle::SP_FileDialogContentsView), toolBar);
  B_Tabela = new ToolButton(QStringLiteral("&Tabela"), QString(),
                            st->standardIcon(QStyle::SP_FileDialogDetailedView), toolBar);
  B_Tabela->hide();  // kept for the layout of the family; it has no action
  auto* divider = new QWidget(toolBar);
  divider->setFixedWidth(12);
  row->addWidget(B_OK);
  row->addWidget(B_Cancela);
  row->addWidget(divider);
  row->addWidget(B_Localizar);
  row->addWidget(B_Tabela);
  row->addStretch();
  layout->addWidget(toolBar);

  B_OK->setOnClick([this](QObject*) { CloseWith(ModalResult::OK); });
  B_Cancela->setOnClick([this](QObject*) { CloseWith(ModalResult::Cancel); });
  B_Localizar->setOnClick([this](QObject*) { Localizar(); });
}

void SearchWindow::BuildSearchArea(QVBoxLayout* layout) {
  Panel_Pesquisa = new QWidget(this);
  Panel_Pesquisa->setObjectName(QStringLiteral("Panel_Pesquisa"));
  auto* area = new QHBoxLayout(Panel_Pesquisa);
  area->setContentsMargins(6, 4, 6, 4);

  searchRows_ = new QVBoxLayout();
  auto* searchLine = new QHBoxLayout();
  cmbCampo = new QComboBox(Panel_Pesquisa);
  cmbCampo->setObjectName(QStringLiteral("cmbCampo"));
  cmbOperador = new QComboBox(Panel_Pesquisa);
  cmbOperador->setObjectName(QStringLiteral("cmbOperador"));
  // The position in this list is the mode's number less one: a caller's default of 3 selects index
  // 2, "Contendo".
  cmbOperador->addItems(SearchModes());
  edtPesquisa = new QLineEdit(Panel_Pesquisa);
  edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
  // The stretch factors 2, 1 and 3 divide the line's spare width, so 600 spare pixels split into
  // roughly 200, 100 and 300.
  searchLine->addWidget(cmbCampo, 2);
  searchLine->addWidget(cmbOperador, 1);
  searchLine->addWidget(edtPesquisa, 3);
  searchRows_->addLayout(searchLine);
  area->addLayout(searchRows_, 1);

  auto* cases = new QVBoxLayout();
  // The three buttons share one parent, which makes them mutually exclusive: checking one clears
  // the others.
  rbMaiusculas = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel_Pesquisa);
  rbMinusculas = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel_Pesquisa);
  rbIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel_Pesquisa);
  rbMaiusculas->setChecked(true);
  cases->addWidget(rbMaiusculas);
  cases->addWidget(rbMinusculas);
  cases->addWidget(rbIdentico);
  area->addLayout(cases);
  layout->addWidget(Panel_Pesquisa);

  connect(edtPesquisa, &QLineEdit::textChanged, this, [this] { UpdateLocalizarEnabled(); });
  // The filter sees Enter before the text field does, and so before the key can travel up to the
  // window, where it would confirm the dialog.
  edtPesquisa->installEventFilter(this);
}

void SearchWindow::BuildGrid(QVBoxLayout* layout) {
  grdPesquisa = new QTableView(this);
  grdPesquisa->setObjectName(QStringLiteral("grdPesquisa"));
  // The model must be set before the selection model is connected below, because setModel gives
  // the view a new selection model and a connection to the earlier one would go quiet.
  grdPesquisa->setModel(gridModel);
  gridDelegate = new SearchGridDelegate(grdPesquisa);
  grdPesquisa->setItemDelegate(gridDelegate);
  grdPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdPesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
  // No cell editor opens on a click or key; the delegate still receives the mouse events through
  // editorEvent.
  grdPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdPesquisa->setShowGrid(true);
  // Row height follows the font: a font 16 pixels high gives rows of 22.
  grdPesquisa->verticalHeader()->setDefaultSectionSize(grdPesquisa->fontMetrics().height() + 6);
  grdPesquisa->horizontalHeader()->setSectionsClickable(true);
  QFont titleFont = grdPesquisa->horizontalHeader()->font();
  titleFont.setBold(true);
  grdPesquisa->horizontalHeader()->setFont(titleFont);
  layout->addWidget(grdPesquisa, 1);

  connect(grdPesquisa->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // Moves made by SyncGridRow, the loss of a current row and a closed dataset are
            // ignored. Model rows count from 0 and record numbers from 1, so row 4 is record 5;
            // the comparison skips a move to the record the cursor is already on.
            if (syncingRow_ || !current.isValid() || !cds_Pesquisa.active()) return;
            if (cds_Pesquisa.recNo() != current.row() + 1)
              runEvent([&] { cds_Pesquisa.moveToRecNo(current.row() + 1); });
          });
  // The opposite direction: a cursor moved in the dataset, for example by first(), pulls the
  // grid's current row along.
  connect(gridModel, &DatasetGridModel::currentRowChanged, this, [this](int row) { SyncGridRow(row); });
  connect(grdPesquisa, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex&) { runEvent([this] { GridDoubleClick(); }); });
}

void SearchWindow::BuildMenus() {
  PopupMenu = new QMenu(this);
  mnuLocalizar = PopupMenu->addAction(QStringLiteral("&Localizar"));
  mnuLocalizar->setShortcut(QKeySequence(Qt::Key_F3));
  mnuLocalizar->setShortcutContext(Qt::WindowShortcut);
  addAction(mnuLocalizar);  // F3 works anywhere in the window
  PopupMenu->addSeparator();
  // Enter and Esc are handled as keys of the window (the search text keeps Enter for itself); the
  // menu only shows them.
  mnuOK = PopupMenu->addAction(QStringLiteral("OK"));
  mnuOK->setShortcut(QKeySequence(Qt::Key_Return));
  mnuOK->setShortcutContext(Qt::WidgetShortcut);
  mnuCancela = PopupMenu->addAction(QStringLiteral("Cancela"));
  mnuCancela->setShortcut(QKeySequence(Qt::Key_Escape));
  mnuCancela->setShortcutContext(Qt::WidgetShortcut);
  connect(mnuLocalizar, &QAction::triggered, this, [this] { runEvent([this] { Localizar(); }); });
  connect(mnuOK, &QAction::triggered, this, [this] { CloseWith(ModalResult::OK); });
  connect(mnuCancela, &QAction::triggered, this, [this] { CloseWith(ModalResult::Cancel); });

  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu->popup(mapToGlobal(at)); });
  grdPesquisa->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports the click in viewport coordinates, so it is the viewport that maps it;
  // mapping from the grid itself would shift the menu by the size of the headers.
  connect(grdPesquisa, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu->popup(grdPesquisa->viewport()->mapToGlobal(at)); });

  PopupPesquisa = new QMenu(this);
  mnuPesquisaLocalizar = PopupPesquisa->addAction(QStringLiteral("Localizar"));
  mnuPesquisaLocalizar->setShortcut(QKeySequence(Qt::Key_Return));
  mnuPesquisaLocalizar->setShortcutContext(Qt::WidgetShortcut);
  // Takes the same route as Enter in the search text, including the move of the focus to the grid
  // afterwards.
  connect(mnuPesquisaLocalizar, &QAction::triggered, this, [this] { RunSearchFromText(); });
  edtPesquisa->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(edtPesquisa, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupPesquisa->popup(edtPesquisa->mapToGlobal(at)); });
}

// Governs the button alone; F3 and Enter in the search text do not depend on it. The constructor
// calls it once because textChanged has not fired for the initial empty text.
void SearchWindow::UpdateLocalizarEnabled() {
  B_Localizar->setEnabled(!edtPesquisa->text().isEmpty());
}

void SearchWindow::ShowSearchFacilities(bool shown) {
  B_Localizar->setVisible(shown);
  Panel_Pesquisa->setVisible(shown);
  mnuLocalizar->setVisible(shown);
  // A disabled action ignores its shortcut, so F3 goes dead together with the hidden button and
  // search area.
  mnuLocalizar->setEnabled(shown);
}

// Clearing a text that was not empty fires textChanged, which also disables the Localizar button.
// The column and mode lists are left as they are.
void SearchWindow::ClearSearchArea() {
  edtPesquisa->clear();
  rbMaiusculas->setChecked(true);
}

// The result must be stored before close(), because closeEvent runs inside that call and turns
// None into Cancel.
void SearchWindow::CloseWith(ModalResult result) {
  modalResult_ = result;
  close();
}

CaseOption SearchWindow::caseOption() const {
  if (rbMinusculas->isChecked()) return CaseOption::Minusculas;
  if (rbIdentico->isChecked()) return CaseOption::Identico;
  return CaseOption::Maiusculas;
}

// `condition` must point to a valid object; it receives the value the caller has to bind along
// with the returned line. With column Nome, upper case, mode "Contendo" and text " ana ", the line
// is WHERE Upper("Nome") LIKE :VALOR_PESQUISA and the value is %ANA%.
QString SearchWindow::CurrentWhereLine(SearchCondition* condition) const {
  const QString column = cmbCampo->currentText();
  if (cmbCampo->currentIndex() < 0 || column.isEmpty())
    throw korva::data::DataError(QStringLiteral("Escolha a coluna da pesquisa."));
  // The text takes its case here, before Predicado builds the pattern, so the bound value matches
  // the Upper or Lower around the column.
  const SearchTerm term = BuildSearchTerm(caseOption(), column, edtPesquisa->text());
  *condition = Predicado(cmbOperador->currentText(), term.text);
  return WhereLine(term, *condition);
}

// The result set is closed before its statement changes, and the value is bound after the new
// lines are in place. With no `searchValue` the parameters are not touched, which suits a
// statement without a condition and one whose value is already bound.
void SearchWindow::ReopenWith(const QStringList& lines, const std::optional<QString>& searchValue) {
  korva::toolkit::SqlWaitCursor wait;
  cds_Pesquisa.close();
  Q_Pesquisa.sql() = lines;
  if (searchValue) Q_Pesquisa.paramByName(kSearchValueParam).setAsString(*searchValue);
  cds_Pesquisa.open();
}

void SearchWindow::SyncGridRow(int row) {
  if (row < 0 || row >= gridModel->rowCount()) return;
  const QModelIndex current = grdPesquisa->currentIndex();
  if (current.isValid() && current.row() == row) return;
  // The selection signal arrives during setCurrentIndex, so the flag has to span that call;
  // otherwise the handler in BuildGrid would try to move the cursor again.
  syncingRow_ = true;
  // Keeps the user's column, or starts at 0, and steps right past hidden ones: with columns 0 and
  // 1 hidden and no current cell it lands on column 2. The search stops at the last column.
  int column = current.isValid() ? current.column() : 0;
  while (column < gridModel->columnCount() - 1 && grdPesquisa->isColumnHidden(column)) ++column;
  grdPesquisa->setCurrentIndex(gridModel->index(row, column));
  syncingRow_ = false;
}

// When the search area is hidden the text field is not visible, so the focus goes to the grid even
// if the text was asked for.
void SearchWindow::FocusFor(bool searchText) {
  if (searchText && edtPesquisa->isVisible()) {
    edtPesquisa->setFocus();
    edtPesquisa->selectAll();
  } else {
    grdPesquisa->setFocus();
  }
}

// Localizar may close the window, hence the visibility check. If it throws, the focus line is
// skipped and the user stays in the search text.
void SearchWindow::RunSearchFromText() {
  runEvent([this] {
    Localizar();
    if (isVisible()) grdPesquisa->setFocus();
  });
}

// FormShow runs after the base class has shown the window, and once per showing: a call on a
// window already visible does not repeat it.
void SearchWindow::setVisible(bool visible) {
  const bool wasVisible = isVisible();
  korva::toolkit::Form::setVisible(visible);
  if (visible && !wasVisible && isVisible()) runEvent([this] { FormShow(); });
}

// A close that did not come through CloseWith, such as the window frame's button, arrives with
// None and counts as Cancel.
void SearchWindow::closeEvent(QCloseEvent* event) {
  if (modalResult_ == ModalResult::None) modalResult_ = ModalResult::Cancel;
  runEvent([this] { FormClose(modalResult_); });
  korva::toolkit::Form::closeEvent(event);
}

// Handled keys return at once, so the base class does not act on them too.
void SearchWindow::keyPressEvent(QKeyEvent* event) {
  if (isEnterKey(event->key()) && event->modifiers() == Qt::NoModifier) {
    CloseWith(ModalResult::OK);
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    CloseWith(ModalResult::Cancel);
    return;
  }
  korva::toolkit::Form::keyPressEvent(event);
}

// Returning true consumes the key. Were Enter passed on, it could reach keyPressEvent and close
// the dialog with OK instead of searching.
bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtPesquisa && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (isEnterKey(key->key())) {
      RunSearchFromText();
      return true;
    }
  }
  return korva::toolkit::Form::eventFilter(watched, event);
}

}  // namespace korva::search
