#pragma once

#include <QString>
#include <stdexcept>
#include <string>

namespace korva::report {

// Every failure of the engine (a band that cannot fit a page, a field a pipeline does not have,
// a PDF that cannot be written) is one of these, with a Portuguese text a user can read.
class ReportError : public std::runtime_error {
 public:
  explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromStdString(what()); }
};

}  // namespace korva::report
