#pragma once
// The options of korva-relatorio: each report declares its own (a table of BatchOption), the
// connection and output options are shared. Parsing checks the values (integers, dates, choices)
// and the required options, and fails with a Portuguese message naming the option.

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace korva::apps {

struct BatchOption {
  enum class Kind {
    Switch,   // no value
    Text,     // any text
    File,     // a file's name, never empty
    Integer,  // digits only, from 0 to 2^53 - 1 (held exactly by a double)
    Date,     // dd/mm/yyyy, four-digit year
    List,     // values separated by commas
    Choice,   // one of `choices`
  };

  QString name;  // "--line"
  Kind kind = Kind::Switch;
  QString valueName;  // shown in the usage: "ID", "dd/mm/aaaa"
  QString help;       // one line, Portuguese
  bool required = false;
  QStringList choices;
};

// Builders that keep the tables of options short.
BatchOption SwitchOption(QString name, QString help);
BatchOption ValueOption(QString name, BatchOption::Kind kind, QString valueName, QString help,
                        bool required = false);
BatchOption ChoiceOption(QString name, QStringList choices, QString help);

// A command-line error: the message names the option; the caller prints the usage after it.
class UsageError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class BatchArguments {
 public:
  bool has(const QString& option) const { return values_.contains(option); }
  QString text(const QString& option) const { return values_.value(option); }
  double integer(const QString& option) const;
  QDate date(const QString& option) const;
  QStringList list(const QString& option) const;
  // The index of the value in the option's choices.
  int choice(const QString& option) const;

  void set(const BatchOption& declared, const QString& value);

 private:
  QMap<QString, QString> values_;
  QMap<QString, int> choices_;
};

// Reads `arguments` (the report's name already taken off) against `declaredOptions`.
BatchArguments ParseBatchArguments(const QList<BatchOption>& declaredOptions, const QStringList& arguments);

// One line per option, aligned, for the usage text.
QString OptionsUsage(const QList<BatchOption>& declaredOptions);

}  // namespace korva::apps
