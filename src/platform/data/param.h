#pragma once

#include <QString>

#include "platform/data/date_time.h"
#include "platform/data/variant.h"

namespace korva::data {

// A named parameter of a command. It is bound with the kind of its value: numbers set with
// setAsFloat go to the database as floating point, dates as dates, text as text. A parameter that
// was never given a value (not even null) stops the command with an error that names it.
class Param {
 public:
  explicit Param(QString name) : name_(std::move(name)) {}

  const QString& name() const { return name_; }  // upper case
  const Variant& value() const { return value_; }
  bool isAssigned() const { return assigned_; }

  void setValue(const Variant& value) {
    value_ = value;
    assigned_ = true;
  }
  void setAsInteger(std::int32_t value) { setValue(Variant::fromInt32(value)); }
  void setAsSmallInt(std::int16_t value) { setValue(Variant::fromInt16(value)); }
  void setAsFloat(double value) { setValue(Variant::fromFloat64(value)); }
  void setAsString(const QString& value) { setValue(Variant::fromString(value)); }
  void setAsDateTime(DateTime value) { setValue(Variant::fromDateTime(value)); }
  void setAsDate(DateTime value) { setValue(Variant::fromDateTime(value.dateOnly())); }
  void clear() { setValue(Variant::null()); }  // assigned, as null
  void unassign() {
    value_ = Variant();
    assigned_ = false;
  }

 private:
  QString name_;
  Variant value_;
  bool assigned_ = false;
};

}  // namespace korva::data
