/*
 * Declares the form whose private handlers read the input widgets at each click and pass their
 * values to the module.
 */
#pragma once

#include <QWidget>
#include <memory>

#include "loaded_module.h"

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

// The demo host's window: connection parameters, company, and one button per report.
class HostWindow : public QWidget {
  Q_OBJECT

 public:
  HostWindow(LoadedModule& module, const QString& initialParameters);

 private:
  QString parameters() const;
  void connectDatabase();
  void changeCompany();
  void openReport(int report);
  template <class Call>
  void run(Call call);

  // Not owned: the module must stay loaded while the buttons can be clicked.
  LoadedModule& module_;
  QLineEdit* server_;
  QLineEdit* user_;
  QLineEdit* password_;
  QLineEdit* defaultCompany_;
  QDoubleSpinBox* company_;
  QCheckBox* modal_;
  QList<QPushButton*> reports_;
};
