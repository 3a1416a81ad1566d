/*
 * Turns a command line into checked values that the reports read back by option name.
 * ParseBatchArguments matches each word against the declared options, and BatchArguments::set
 * checks a value before storing its text, so the typed getters convert text that has already
 * passed and report no errors themselves. Problems leave as a UsageError thrown by fail. The same
 * declarations feed OptionsUsage, which keeps the help text in step with what is accepted.
 */
#include "batch_options.h"

#include <QRegularExpression>
#include <algorithm>

namespace korva::apps {

namespace {

// Being noreturn lets callers go on as if the check held: ParseBatchArguments dereferences a
// pointer right after failing on null. The message is stored as UTF-8.
[[noreturn]] void fail(const QString& message) {
  throw UsageError(message.toStdString());
}

// The pointer refers into the caller's list, so it holds only while that list lives unchanged.
// Names must match whole, including the dashes and the case.
const BatchOption* findSpec(const QList<BatchOption>& declaredOptions, const QString& name) {
  for (const BatchOption& declared : declaredOptions) {
    if (declared.name == name) return &declared;
  }
  return nullptr;
}

// The largest whole number the module's numeric fields (doubles) hold exactly: 2^53 - 1.
constexpr qlonglong kLargestExactInteger = 9007199254740991LL;

// Digits only: no sign, blank, exponent or thousands separator, so the value is read as typed.
bool isDigits(const QString& value) {
  // all_of is true for an empty range, so the empty value has to be refused first.
  if (value.isEmpty()) return false;
  return std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void checkInteger(const BatchOption& declared, const QString& value) {
  if (!isDigits(value)) {
    fail(QStringLiteral("Valor inválido para %1: '%2' (informe um número inteiro).")
             .arg(declared.name, value));
  }
  bool ok = false;
  const qlonglong number = value.toLongLong(&ok);
  // ok is false when the digits overflow 64 bits; the second test catches what fits there but not
  // exactly in a double. 9007199254740991 passes and 9007199254740992 fails.
  if (!ok || number > kLargestExactInteger) {
    fail(QStringLiteral("Valor fora do intervalo para %1: '%2' (de 0 a %3).")
             .arg(declared.name, value)
             .arg(kLargestExactInteger));
  }
}

// dd/mm/yyyy with exactly those digits: Qt alone takes a signed year ("14/03/-2025").
void checkDate(const QString& value) {
  // Both tests are needed: the pattern fixes the digit count, and QDate rejects days that do not
  // exist. 31/02/2025 has the right shape but is no date.
  static const QRegularExpression shape(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
  if (!shape.match(value).hasMatch() || !QDate::fromString(value, QStringLiteral("dd/MM/yyyy")).isValid()) {
    fail(QStringLiteral("Data inválida: '%1' (use dd/mm/aaaa).").arg(value));
  }
}

void checkValue(const BatchOption& declared, const QString& value) {
  // Optional Text and List values may be empty; Integer, Date and Choice refuse an empty value in
  // their own checks below.
  if ((declared.required || declared.kind == BatchOption::Kind::File) && value.isEmpty())
    fail(QStringLiteral("Valor vazio para %1.").arg(declared.name));
  switch (declared.kind) {
    case BatchOption::Kind::Integer:
      checkInteger(declared, value);
      break;
    case BatchOption::Kind::Date:
      checkDate(value);
      break;
    case BatchOption::Kind::Choice:
      if (!declared.choices.contains(value)) {
        // The three texts are substituted in one call, so a value that itself contains %3 is shown
        // as typed.
        fail(QStringLiteral("Valor inválido para %1: '%2' (use %3).")
                 .arg(declared.name, value, declared.choices.join(QStringLiteral(", "))));
      }
      break;
    default:
      break;
  }
}

// Gives the left column of the usage, such as "--line ID" or "--situation
// conforme|nao-conforme|todas"; a switch shows its name alone.
QString describe(const BatchOption& declared) {
  QString text = declared.name;
  if (declared.kind == BatchOption::Kind::Choice) {
    text += QLatin1Char(' ') + declared.choices.join(QLatin1Char('|'));
  } else if (declared.kind != BatchOption::Kind::Switch) {
    text += QLatin1Char(' ') + declared.valueName;
  }
  return text;
}

}  // namespace

BatchOption SwitchOption(QString name, QString help) {
  BatchOption declared;
  declared.name = std::move(name);
  declared.help = std::move(help);
  return declared;
}

// Starts from a switch and overrides its kind, so the fields not set here keep the defaults of
// BatchOption.
BatchOption ValueOption(QString name, BatchOption::Kind kind, QString valueName, QString help,
                        bool required) {
  BatchOption declared = SwitchOption(std::move(name), std::move(help));
  declared.kind = kind;
  declared.valueName = std::move(valueName);
  declared.required = required;
  return declared;
}

BatchOption ChoiceOption(QString name, QStringList choices, QString help) {
  BatchOption declared = SwitchOption(std::move(name), std::move(help));
  declared.kind = BatchOption::Kind::Choice;
  declared.choices = std::move(choices);
  return declared;
}

// An absent option gives 0, the same as a typed 0; has() tells them apart. The cast is exact
// because checkInteger capped the value.
double BatchArguments::integer(const QString& option) const {
  return static_cast<double>(values_.value(option).toLongLong());
}

// Gives an invalid QDate when the option is absent.
QDate BatchArguments::date(const QString& option) const {
  return QDate::fromString(values_.value(option), QStringLiteral("dd/MM/yyyy"));
}

// Blank items are dropped and the others trimmed: "A, ,B" gives A and B. An absent option splits
// to one empty item and so gives an empty list.
QStringList BatchArguments::list(const QString& option) const {
  QStringList items;
  for (const QString& item : values_.value(option).split(QLatin1Char(','))) {
    if (!item.trimmed().isEmpty()) items << item.trimmed();
  }
  return items;
}

// Gives -1 when the option is absent, so callers ask has() before using it as an index.
int BatchArguments::choice(const QString& option) const {
  return choices_.value(option, -1);
}

// The check comes first, so a refused value is never stored. A repeated option replaces its
// earlier value, and for a choice its index too, which keeps the two maps in step.
void BatchArguments::set(const BatchOption& declared, const QString& value) {
  checkValue(declared, value);
  values_.insert(declared.name, value);
  if (declared.kind == BatchOption::Kind::Choice)
    choices_.insert(declared.name, declared.choices.indexOf(value));
}

BatchArguments ParseBatchArguments(const QList<BatchOption>& declaredOptions, const QStringList& arguments) {
  BatchArguments parsed;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& option = arguments[i];
    const BatchOption* declared = findSpec(declaredOptions, option);
    if (declared == nullptr) fail(QStringLiteral("Opção desconhecida: %1.").arg(option));
    if (declared->kind == BatchOption::Kind::Switch) {
      // The "1" only makes has() true; a switch is read by its presence.
      parsed.set(*declared, QStringLiteral("1"));
      continue;
    }
    if (i + 1 >= arguments.size()) fail(QStringLiteral("Falta o valor da opção %1.").arg(option));
    // The next word is taken as the value even if it looks like an option: in "--line --date",
    // --line receives "--date" and fails as an integer.
    parsed.set(*declared, arguments[++i]);
  }
  // Checked after the whole line is read, so options may come in any order. On return, each
  // required option has a valid, non-empty value, and callers read those without asking has().
  for (const BatchOption& declared : declaredOptions) {
    if (declared.required && !parsed.has(declared.name)) {
      fail(QStringLiteral("Falta a opção obrigatória %1 (%2).").arg(declared.name, declared.help));
    }
  }
  return parsed;
}

// Measures the widest left column first, then pads the others to it: next to "--date dd/mm/aaaa"
// (17 characters), "--line ID" gets 8 more blanks.
QString OptionsUsage(const QList<BatchOption>& declaredOptions) {
  qsizetype width = 0;
  for (const BatchOption& declared : declaredOptions) width = std::max(width, describe(declared).size());
  QString text;
  for (const BatchOption& declared : declaredOptions) {
    text += QStringLiteral("  %1  %2%3\n")
                .arg(describe(declared).leftJustified(width), declared.help,
                     declared.required ? QStringLiteral(" (obrigatório)") : QString());
  }
  return text;
}

}  // namespace korva::apps
