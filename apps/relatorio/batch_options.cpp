/*
 * Checks a command line against a table of options and keeps the accepted values as text.
 * ParseBatchArguments finds the spec of each argument, takes a value if its kind needs one and
 * gives both to set(), which validates before it stores. The typed getters convert the text again
 * at each read and rely on that check. Errors leave as UsageError through fail().
 */
#include "batch_options.h"

#include <algorithm>

namespace korva::apps {

namespace {

[[noreturn]] void fail(const QString& message) {
  throw UsageError(message.toStdString());
}

// Matches the whole name, case included, so "--line=3" is not found. The pointer refers into specs
// and lasts only as long as that list is unchanged.
const OptionSpec* findSpec(const QList<OptionSpec>& specs, const QString& name) {
  for (const OptionSpec& spec : specs) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

void checkValue(const OptionSpec& spec, const QString& value) {
  switch (spec.kind) {
    case OptionSpec::Kind::Integer: {
      bool ok = false;
      const qlonglong number = value.toLongLong(&ok);
      // "abc", an empty value and "-1" are refused; "0" passes.
      if (!ok || number < 0) {
        fail(QStringLiteral("Valor inválido para %1: '%2' (informe um número inteiro).")
                 .arg(spec.name, value));
      }
      break;
    }
    case OptionSpec::Kind::Date:
      // Calendar validity counts too: "31/02/2024" has the right form but is refused.
      if (!QDate::fromString(value, QStringLiteral("dd/MM/yyyy")).isValid()) {
        fail(QStringLiteral("Data inválida: '%1' (use dd/mm/aaaa).").arg(value));
      }
      break;
    case OptionSpec::Kind::Choice:
      if (!spec.choices.contains(value)) {
        fail(QStringLiteral("Valor inválido para %1: '%2' (use %3).")
                 .arg(spec.name, value, spec.choices.join(QStringLiteral(", "))));
      }
      break;
    // Text and List values are accepted as typed.
    default:
      break;
  }
}

// Gives "--line ID" for a value, the choices joined by '|' for a choice, and the bare name for a
// switch.
QString describe(const OptionSpec& spec) {
  QString text = spec.name;
  if (spec.kind == OptionSpec::Kind::Choice) {
    text += QLatin1Char(' ') + spec.choices.join(QLatin1Char('|'));
  } else if (spec.kind != OptionSpec::Kind::Switch) {
    text += QLatin1Char(' ') + spec.valueName;
  }
  return text;
}

}  // namespace

OptionSpec SwitchOption(QString name, QString help) {
  OptionSpec spec;
  spec.name = std::move(name);
  spec.help = std::move(help);
  return spec;
}

OptionSpec ValueOption(QString name, OptionSpec::Kind kind, QString valueName, QString help, bool required) {
  OptionSpec spec = SwitchOption(std::move(name), std::move(help));
  spec.kind = kind;
  spec.valueName = std::move(valueName);
  spec.required = required;
  return spec;
}

OptionSpec ChoiceOption(QString name, QStringList choices, QString help) {
  OptionSpec spec = SwitchOption(std::move(name), std::move(help));
  spec.kind = OptionSpec::Kind::Choice;
  spec.choices = std::move(choices);
  return spec;
}

double BatchArguments::integer(const QString& option) const {
  // An absent option reads as 0, so callers use has() to tell it from a typed 0.
  return static_cast<double>(values_.value(option).toLongLong());
}

QDate BatchArguments::date(const QString& option) const {
  return QDate::fromString(values_.value(option), QStringLiteral("dd/MM/yyyy"));
}

QStringList BatchArguments::list(const QString& option) const {
  QStringList items;
  // "1, 2,,3" gives 1, 2 and 3. An absent option splits into one empty item, which is dropped,
  // leaving an empty list.
  for (const QString& item : values_.value(option).split(QLatin1Char(','))) {
    if (!item.trimmed().isEmpty()) items << item.trimmed();
  }
  return items;
}

int BatchArguments::choice(const QString& option) const {
  return choices_.value(option, -1);
}

void BatchArguments::set(const OptionSpec& spec, const QString& value) {
  checkValue(spec, value);
  values_.insert(spec.name, value);
  // checkValue has already found the value among the choices, so the index is never -1 here;
  // choice() returns -1 only for an option not given.
  if (spec.kind == OptionSpec::Kind::Choice) choices_.insert(spec.name, spec.choices.indexOf(value));
}

BatchArguments ParseBatchArguments(const QList<OptionSpec>& specs, const QStringList& arguments) {
  BatchArguments parsed;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& option = arguments[i];
    const OptionSpec* spec = findSpec(specs, option);
    if (spec == nullptr) fail(QStringLiteral("Opção desconhecida: %1.").arg(option));
    if (spec->kind == OptionSpec::Kind::Switch) {
      // The stored text serves to make has() true.
      parsed.set(*spec, QStringLiteral("1"));
      continue;
    }
    if (i + 1 >= arguments.size()) fail(QStringLiteral("Falta o valor da opção %1.").arg(option));
    // The next argument is taken as the value even if it starts with "--", and ++i keeps it from
    // being read as an option.
    parsed.set(*spec, arguments[++i]);
  }
  // Done after the whole line is read, so required options may come in any position.
  for (const OptionSpec& spec : specs) {
    if (spec.required && !parsed.has(spec.name)) {
      fail(QStringLiteral("Falta a opção obrigatória %1 (%2).").arg(spec.name, spec.help));
    }
  }
  return parsed;
}

QString OptionsUsage(const QList<OptionSpec>& specs) {
  qsizetype width = 0;
  // The widest entry is measured first so that the help texts line up in one column.
  for (const OptionSpec& spec : specs) width = std::max(width, describe(spec).size());
  QString text;
  for (const OptionSpec& spec : specs) {
    text += QStringLiteral("  %1  %2%3\n")
                .arg(describe(spec).leftJustified(width), spec.help,
                     spec.required ? QStringLiteral(" (obrigatório)") : QString());
  }
  return text;
}

}  // namespace korva::apps
