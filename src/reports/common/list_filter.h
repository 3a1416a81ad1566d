#pragma once
// One free-list filter of a report window: the memo (one code per line), the picture button that
// opens the multiple-selection dialog on the candidates, the navy label beside the button that
// reads the "all" text while the memo is blank, and the caption left of the memo.
//
// The window names the parts as its own components (edtDestinos, b_pesquisaDestino, lblDestinos;
// edtLote, btnLote, txtLote; edtCamara, btnCamara, txtCamara) and gives the filter what only it
// knows: the candidate statement (with its company and date) and the slaughter date.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/data/date_time.h"
#include "reports/common/filter_rules.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace korva::reports {

struct FilterNames {
  QString memo;
  QString button;
  QString label;
};

class ListFilter : public QObject {
  Q_OBJECT

 public:
  // The widgets are created as children of `parent`; the window places them.
  ListFilter(FilterSettings configuracao, const FilterNames& nomes, QWidget* parent);

  QLabel* Caption;       // caption left of the memo
  QPlainTextEdit* Memo;  // edtDestinos, edtLote, edtCamara
  QToolButton* Button;   // b_pesquisaDestino, btnLote, btnCamara
  QLabel* Label;         // lblDestinos, txtLote, txtCamara

  const FilterRules& regras() const { return rules_; }

  // The candidate statement, built when the picker opens.
  void setCandidateSql(std::function<QString()> builder) { candidateSql_ = std::move(builder); }
  // The slaughter date of the window (lot picker only).
  void setSlaughterDate(std::function<data::DateTime()> date) { slaughterDate_ = std::move(date); }
  // The dialog the picker opens; the module's multiple-selection dialog unless set.
  void setSearch(MultipleSearch pesquisa) { search_ = std::move(pesquisa); }

  QStringList Lines() const;

  // The picker (button click, F3 in the memo). Errors propagate to the caller.
  void PickerClick();
  // The memo lost the focus: the label follows the memo.
  void MemoExit();
  // The write routine of a run.
  WrittenFilter Write() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setLinhas(const QStringList& lines);

  FilterRules rules_;
  std::function<QString()> candidateSql_;
  std::function<data::DateTime()> slaughterDate_;
  MultipleSearch search_;
};

}  // namespace korva::reports
