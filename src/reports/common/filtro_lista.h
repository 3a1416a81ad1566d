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
#include "reports/common/regras_filtro.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace korva::reports {

struct NomesFiltro {
  QString memo;
  QString botao;
  QString rotulo;
};

class FiltroLista : public QObject {
  Q_OBJECT

 public:
  // The widgets are created as children of `parent`; the window places them.
  FiltroLista(ConfiguracaoFiltro configuracao, const NomesFiltro& nomes, QWidget* parent);

  QLabel* Legenda;        // caption left of the memo
  QPlainTextEdit* Memo;   // edtDestinos, edtLote, edtCamara
  QToolButton* Botao;     // b_pesquisaDestino, btnLote, btnCamara
  QLabel* Rotulo;         // lblDestinos, txtLote, txtCamara

  const RegrasFiltro& regras() const { return regras_; }

  // The candidate statement, built when the picker opens.
  void setSqlCandidatos(std::function<QString()> builder) { sqlCandidatos_ = std::move(builder); }
  // The slaughter date of the window (lot picker only).
  void setDataAbate(std::function<data::DateTime()> date) { dataAbate_ = std::move(date); }
  // The dialog the picker opens; the module's multiple-selection dialog unless set.
  void setPesquisa(PesquisaMultipla pesquisa) { pesquisa_ = std::move(pesquisa); }

  QStringList Linhas() const;

  // The picker (button click, F3 in the memo). Errors propagate to the caller.
  void PesquisaClick();
  // The memo lost the focus: the label follows the memo.
  void MemoExit();
  // The write routine of a run.
  FiltroGravado Grava() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setLinhas(const QStringList& lines);

  RegrasFiltro regras_;
  std::function<QString()> sqlCandidatos_;
  std::function<data::DateTime()> dataAbate_;
  PesquisaMultipla pesquisa_;
};

}  // namespace korva::reports
