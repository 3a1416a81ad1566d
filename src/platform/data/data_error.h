#pragma once

#include <QString>
#include <stdexcept>

namespace korva::data {

// An error of the data access layer itself (bad field name, bad filter, a parameter left unset,
// a value that does not convert). The message is meant for the user and is in Portuguese.
// Errors of the database engine are not wrapped: they reach the caller as the engine raised them.
class DataError : public std::runtime_error {
 public:
  explicit DataError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace korva::data
