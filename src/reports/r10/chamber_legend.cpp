/*
 * Copies the fetched legend rows into a new batch with a text and a title column appended. A first
 * pass finds out whether the rows mix maturation states, since that decides how every line is
 * worded; a second pass words the lines, drops repeats and copies the rest.
 */
#include "reports/r10/chamber_legend.h"

#include <set>
#include <utility>

#include "platform/data/data_error.h"
#include "reports/r10/general_legend.h"

namespace korva::reports::r10 {

namespace {

int columnOf(const data::RecordBatch& batch, const QString& name) {
  for (int i = 0; i < batch.fields.size(); ++i) {
    if (batch.fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  throw data::DataError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
}

}  // namespace

data::RecordBatch ChamberLegendRows(data::RecordBatch fetched) {
  const int descricao = columnOf(fetched, QStringLiteral("DESCRICAO"));
  const int descricaoPh = columnOf(fetched, QStringLiteral("DESCRICAO_PH"));
  const int ph = columnOf(fetched, QStringLiteral("PH"));
  const data::RowStore& rows = fetched.rows;
  const int columns = rows.columnCount();

  bool bothStates = false;
  // Comparing with row 0 is enough, because any mix of states has a row that differs from the
  // first. With no rows or one row the flag stays false.
  for (qint64 r = 1; r < rows.rowCount() && !bothStates; ++r) {
    bothStates = rows.cell(r, descricaoPh).toString() != rows.cell(0, descricaoPh).toString();
  }

  data::RecordBatch out;
  out.fields = fetched.fields;
  out.fields.append(data::FieldDef{kLegendText, data::FieldType::String, 88});
  out.fields.append(data::FieldDef{kPhTitle, data::FieldType::String, 20});
  out.rows = data::RowStore(columns + 2);
  std::set<std::pair<QString, QString>> printed;
  for (qint64 r = 0; r < rows.rowCount(); ++r) {
    const data::Variant& plain = rows.cell(r, descricao);
    data::Variant text = plain;
    data::Variant title = rows.cell(r, descricaoPh);
    if (bothStates) {
      text = data::Variant::fromString(GeneralLegendText(plain.toString(), title.toString()));
      title = data::Variant::fromString(QStringLiteral("pH Aceito"));
    }
    // The check runs before appendRow, so a repeat leaves no blank row behind. The same text with
    // another pH range is a different pair and still prints.
    if (!printed.emplace(text.toString(), rows.cell(r, ph).toString()).second) continue;
    data::Variant* cells = out.rows.appendRow();
    for (int c = 0; c < columns; ++c) cells[c] = rows.cell(r, c);
    // The added cells follow the fetched ones, in the order their fields were appended above.
    cells[columns] = std::move(text);
    cells[columns + 1] = std::move(title);
  }
  return out;
}

}  // namespace korva::reports::r10
