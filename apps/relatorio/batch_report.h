#pragma once
// One row of korva-relatorio's table of reports: the report's name on the command line, its
// title, its own options, the window it runs and how the options fill that window's controls.
// The run itself (module start-up, connection, printing to the PDF) is the same for every report.

#include <QString>
#include <functional>
#include <memory>

#include "batch_options.h"
#include "platform/toolkit/form.h"
#include "ui/framework/tcf_print_form7.h"

namespace korva::apps {

struct BatchReport {
  QString name;   // "r03"
  QString title;  // "Monitoramento - Calha de Sangria"
  QList<BatchOption> options;
  std::function<std::unique_ptr<TCF_Print_Form7>()> createWindow;
  // Sets the window's controls from the options as a user would; returns what went wrong (a line
  // or lot that does not exist), or an empty text.
  std::function<QString(TCF_Print_Form7&, const BatchArguments&)> fillWindow;
};

// A row for the report window `Window`, whose filling takes the window itself.
template <class Window>
BatchReport MakeBatchReport(QString name, QString title, QList<BatchOption> options,
                            std::function<QString(Window&, const BatchArguments&)> fill) {
  BatchReport report;
  report.name = std::move(name);
  report.title = std::move(title);
  report.options = std::move(options);
  report.createWindow = [] { return std::unique_ptr<TCF_Print_Form7>(toolkit::Form::create<Window>()); };
  report.fillWindow = [fill](TCF_Print_Form7& window, const BatchArguments& arguments) {
    return fill(static_cast<Window&>(window), arguments);
  };
  return report;
}

}  // namespace korva::apps
