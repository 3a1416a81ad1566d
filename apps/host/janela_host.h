/*
 * Declares a form that keeps its state in its widgets and turns each button click into a call on
 * the module.
 */
#pragma once

#include <QWidget>
#include <memory>

#include "modulo_carregado.h"

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

// The demo host's window: connection parameters, company, and one button per report.
class JanelaHost : public QWidget {
  Q_OBJECT

 public:
  JanelaHost(ModuloCarregado& modulo, const QString& parametrosIniciais);

 private:
  QString Parametros() const;
  void Conectar();
  void TrocarEmpresa();
  void AbrirRelatorio(int report);
  template <class Call>
  void Executa(Call call);

  // Held by reference, so the owner must not unload it while clicks can still arrive.
  ModuloCarregado& modulo_;
  QLineEdit* servidor_;
  QLineEdit* usuario_;
  QLineEdit* senha_;
  QLineEdit* empresaPadrao_;
  QDoubleSpinBox* empresa_;
  QCheckBox* modal_;
  QList<QPushButton*> relatorios_;
};
