/*
 * Runs a modal search over a caller's SELECT statement and returns the chosen values as texts.
 * Open wraps OpenOrFail, which runs the statement once to learn its columns, lays out the grid to
 * match and shows the window. From then on Localizar rebuilds and reruns the statement for each
 * search. Closing with OK leads to ConfirmedValues, which reads the still open dataset. The
 * parameter record drives all of this and is reset afterwards, so it must be filled again before
 * the next Open.
 */
#include "ui/search/tf_pesquisa_global7_report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/data/data_error.h"
#include "platform/toolkit/events.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/tool_button.h"

using korva::search::CellColors;
using korva::search::ModalResult;
using korva::toolkit::runEvent;

namespace {

const QString kSituacaoMessage = QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");

}  // namespace

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(korva::data::Connection& connection, QWidget* owner)
    : SearchWindow(connection, korva::search::kGridColumns, owner) {
  setObjectName(QStringLiteral("F_PesquisaGlobal7Report"));

  Panel_Situacao = new QWidget(Panel_Pesquisa);
  Panel_Situacao->setObjectName(QStringLiteral("Panel_Situacao"));
  auto* situacao = new QHBoxLayout(Panel_Situacao);
  situacao->setContentsMargins(0, 0, 0, 0);
  chkAtivos = new QCheckBox(QStringLiteral("Ativos"), Panel_Situacao);
  chkInativos = new QCheckBox(QStringLiteral("Inativos"), Panel_Situacao);
  chkAtivos->setChecked(true);
  situacao->addWidget(chkAtivos);
  situacao->addWidget(chkInativos);
  situacao->addStretch();
  searchRows()->addWidget(Panel_Situacao);
  // clicked, not toggled: only the user's clicks search, not the reset when the window shows.
  connect(chkAtivos, &QCheckBox::clicked, this, [this] { CheckBoxClicked(); });
  connect(chkInativos, &QCheckBox::clicked, this, [this] { CheckBoxClicked(); });

  Panel_Marcas = new QWidget(this);
  Panel_Marcas->setObjectName(QStringLiteral("Panel_Marcas"));
  auto* marcas = new QHBoxLayout(Panel_Marcas);
  marcas->setContentsMargins(4, 2, 4, 2);
  QStyle* st = style();
  B_SelecionarTodos = new korva::toolkit::IconButton(
      QStringLiteral("Selecionar Todos"), st->standardIcon(QStyle::SP_DialogYesButton), Panel_Marcas);
  B_DesmarcarTodos = new korva::toolkit::IconButton(
      QStringLiteral("Desmarcar Todos"), st->standardIcon(QStyle::SP_DialogNoButton), Panel_Marcas);
  B_InverterSelecao = new korva::toolkit::IconButton(
      QStringLiteral("Inverter Seleção"), st->standardIcon(QStyle::SP_BrowserReload), Panel_Marcas);
  marcas->addWidget(B_SelecionarTodos);
  marcas->addWidget(B_DesmarcarTodos);
  marcas->addWidget(B_InverterSelecao);
  marcas->addStretch();
  windowLayout()->addWidget(Panel_Marcas);
  // These slots are wrapped in runEvent here, while CheckBoxClicked calls runEvent itself because
  // it has a flag to set around the search.
  connect(B_SelecionarTodos, &QToolButton::clicked, this,
          [this] { runEvent([this] { SelecionarTodos(); }); });
  connect(B_DesmarcarTodos, &QToolButton::clicked, this, [this] { runEvent([this] { DesmarcarTodos(); }); });
  connect(B_InverterSelecao, &QToolButton::clicked, this,
          [this] { runEvent([this] { InverterSelecao(); }); });

  // The rule reads activeFilterShown_ and the model when it is called, so installing it once
  // serves every later Open, whatever its columns.
  gridDelegate->setColorRule([this](int row, bool selected) { return ColorsOfRow(row, selected); });
  LimpaParametros();
}

void TF_PesquisaGlobal7Report::onCreate() {
  LimpaParametros();
}

void TF_PesquisaGlobal7Report::LimpaParametros() {
  parametrosPesquisa = TParametrosPesquisa{};
}

// The dataset is closed before its statement changes and then reopened, so that
// cds_Pesquisa.fieldNames() describes the caller's current statement.
void TF_PesquisaGlobal7Report::MontaSQLBase() {
  cds_Pesquisa.close();
  Q_Pesquisa.sql() = korva::search::ReportBaseStatement(parametrosPesquisa.Sql);
  cds_Pesquisa.open();
}

std::optional<QStringList> TF_PesquisaGlobal7Report::Open() {
  try {
    return OpenOrFail();
  } catch (const std::exception&) {
    // The callers (the report pickers) simply get no list; the dialog says nothing.
    LimpaParametros();
    // OpenOrFail may have thrown with the dataset open or the window still up, so both are put
    // back before the caller goes on.
    cds_Pesquisa.close();
    if (isVisible()) hide();
    return std::nullopt;
  }
}

std::optional<QStringList> TF_PesquisaGlobal7Report::OpenOrFail() {
  multiple_ = parametrosPesquisa.utilizaMultiplasSelecao;
  Panel_Marcas->setVisible(multiple_);

  // The resolved name is stored back in the record because ConfigureGrid and Localizar read it
  // from there. An empty result means no active filter: the check box row is hidden and no filter
  // line is added.
  parametrosPesquisa.nomeCampoAtivo =
      korva::search::EffectiveActiveColumn(parametrosPesquisa.nomeCampoAtivo, parametrosPesquisa.Sql);
  activeFilterShown_ = !parametrosPesquisa.nomeCampoAtivo.isEmpty();
  // The column name is pasted into the statement by each search: only a plain identifier may be.
  if (activeFilterShown_ && !korva::search::IsPlainIdentifier(parametrosPesquisa.nomeCampoAtivo))
    throw korva::data::DataError(QStringLiteral("Nome de coluna de situação inválido."));
  Panel_Situacao->setVisible(activeFilterShown_);

  ClearSearchArea();
  // The order matters: ConfigureGrid needs the field names of the opened dataset, and it refills
  // cmbCampo, which would discard a default index set earlier.
  MontaSQLBase();
  ShowSearchFacilities(true);
  ConfigureGrid();
  // The defaults count from 1 and the combo boxes from 0: a DefaultField of 1 selects index 0, and
  // 0 gives -1, which leaves the box with no selection.
  cmbCampo->setCurrentIndex(parametrosPesquisa.DefaultField.toInt32() - 1);
  cmbOperador->setCurrentIndex(parametrosPesquisa.DefaultOperator.toInt32() - 1);

  focusFlag_ = true;
  // Cleared so that an OK left from the previous Open is not taken for this one's answer.
  modalResult_ = ModalResult::None;
  showModal();

  std::optional<QStringList> values;
  if (modalResult_ == ModalResult::OK) {
    values = ConfirmedValues();
    // FormClose keeps the record when the result is OK, so the reset for a confirmed search
    // happens here.
    LimpaParametros();
  }
  cds_Pesquisa.close();
  return values;
}

void TF_PesquisaGlobal7Report::ConfigureGrid() {
  using namespace korva::search;
  const ReportGridPlan plan =
      PlanReportGrid(cds_Pesquisa.fieldNames(), multiple_, parametrosPesquisa.nomeCampoAtivo);
  // The same window serves statements with different columns, so bindings of the previous Open are
  // dropped first.
  gridModel->clearBindings();
  for (int column = 0; column < kGridColumns; ++column)
    gridModel->setBinding(column, plan.bindings[size_t(column)]);
  gridModel->setCheckColumn(multiple_ ? kMarkColumn : -1);
  gridDelegate->setCheckColumn(multiple_ ? kMarkColumn : -1);
  if (multiple_) gridModel->setTitle(kMarkColumn, QStringLiteral(""));

  QHeaderView* header = grdPesquisa->horizontalHeader();
  grdPesquisa->setColumnHidden(kMarkColumn, !multiple_);
  // visibleUpTo is exclusive: with 4, columns 1 to 3 are shown and the data columns from 4 on are
  // hidden.
  for (int column = 1; column <= kDataColumns; ++column)
    grdPesquisa->setColumnHidden(column, column >= plan.visibleUpTo);
  // Hidden but still part of the model, because ColorsOfRow reads the row's active flag from this
  // column.
  grdPesquisa->setColumnHidden(kActiveColumn, true);

  const QHeaderView::ResizeMode dataMode =
      plan.fitToContent ? QHeaderView::ResizeToContents : QHeaderView::Stretch;
  for (int column = 1; column <= kDataColumns; ++column) header->setSectionResizeMode(column, dataMode);
  // A fixed section keeps the width given by resizeSection, whereas stretched or content-sized
  // sections are sized by the header itself.
  header->setSectionResizeMode(kMarkColumn, QHeaderView::Fixed);
  header->resizeSection(kMarkColumn, 24);

  cmbCampo->clear();
  cmbCampo->addItems(plan.searchColumns);
}

QStringList TF_PesquisaGlobal7Report::ConfirmedValues() {
  QStringList values;
  if (multiple_) {
    cds_Pesquisa.first();
    // Column 0 is SEL in multiple mode, so the caller's columns start one further on: ResultField
    // 0 reads column 1.
    const int column = ResultField + 1;
    // A single row is returned whether or not it is marked, because Localizar confirms by itself
    // when one row is found, before the user could mark it.
    if (cds_Pesquisa.recordCount() == 1) {
      values << cds_Pesquisa.field(column).asString();
      return values;
    }
    const korva::data::Field& sel = cds_Pesquisa.fieldByName(QStringLiteral("SEL"));
    for (; !cds_Pesquisa.eof(); cds_Pesquisa.next())
      if (sel.asInteger() == 1) values << cds_Pesquisa.field(column).asString();
    return values;
  }
  // An empty result has no current row, so there is no value to return.
  if (!cds_Pesquisa.isEmpty()) values << cds_Pesquisa.field(ResultField).asString();
  return values;
}

void TF_PesquisaGlobal7Report::FormShow() {
  chkAtivos->setChecked(true);
  chkInativos->setChecked(false);
  // With the flag clear, the first search may confirm at once: if it finds exactly one row, the
  // dialog closes with OK without waiting for the user.
  vAtualizandoCheck = false;
  FocusFor(focusFlag_);
  Localizar();
}

void TF_PesquisaGlobal7Report::FormClose(ModalResult result) {
  if (result != ModalResult::OK) LimpaParametros();
}

void TF_PesquisaGlobal7Report::Localizar() {
  // With both boxes cleared the search stops before touching the dataset, so the grid keeps the
  // rows of the previous search.
  if (activeFilterShown_ && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
    korva::toolkit::showInformation(kSituacaoMessage, this);
    return;
  }
  // Each search starts again from the caller's statement, so conditions of earlier searches do not
  // pile up. CurrentWhereLine also fills condition, whose value travels to ReopenWith apart from
  // the statement text.
  QStringList lines = korva::search::ReportBaseStatement(parametrosPesquisa.Sql);
  korva::search::SearchCondition condition;
  korva::search::ReplaceWhereClause(lines, CurrentWhereLine(&condition));
  if (activeFilterShown_)
    lines << korva::search::ActiveFilterLine(parametrosPesquisa.nomeCampoAtivo, chkAtivos->isChecked(),
                                             chkInativos->isChecked());
  ReopenWith(lines, condition.value);
  // A search started by a check box never closes the window, even with one row left, since the
  // user is still adjusting the filter.
  if (vAtualizandoCheck) return;
  if (cds_Pesquisa.recordCount() == 1)
    CloseWith(ModalResult::OK);
  else if (cds_Pesquisa.recordCount() >= 2)
    cds_Pesquisa.first();
}

void TF_PesquisaGlobal7Report::CheckBoxClicked() {
  vAtualizandoCheck = true;
  runEvent([this] { Localizar(); });
  vAtualizandoCheck = false;
}

void TF_PesquisaGlobal7Report::GridDoubleClick() {
  // Without this check an empty grid would be confirmed with OK, and in multiple mode edit would
  // have no row to change.
  if (!cds_Pesquisa.active() || cds_Pesquisa.isEmpty()) return;
  // The double-clicked row is marked before closing, so it joins the earlier marks: with A and C
  // marked, a double click on B returns all three.
  if (multiple_) {
    cds_Pesquisa.edit();
    cds_Pesquisa.fieldByName(QStringLiteral("SEL")).setValue(korva::data::Variant::fromInt32(1));
    cds_Pesquisa.post();
  }
  CloseWith(ModalResult::OK);
}

void TF_PesquisaGlobal7Report::SelecionarTodos() {
  // The strip is hidden in single mode, but the method is public, so it checks the mode itself.
  if (multiple_) gridModel->applyMarks(korva::search::DatasetGridModel::MarkAction::MarkAll);
}

void TF_PesquisaGlobal7Report::DesmarcarTodos() {
  if (multiple_) gridModel->applyMarks(korva::search::DatasetGridModel::MarkAction::ClearAll);
}

void TF_PesquisaGlobal7Report::InverterSelecao() {
  if (multiple_) gridModel->applyMarks(korva::search::DatasetGridModel::MarkAction::Invert);
}

CellColors TF_PesquisaGlobal7Report::ColorsOfRow(int row, bool selected) const {
  return korva::search::CellColorsFor(selected, activeFilterShown_,
                                      gridModel->cellText(row, korva::search::kActiveColumn));
}
