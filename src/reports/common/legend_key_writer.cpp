/*
 * Looks the three parameters up once, after the statement text is set, and keeps pointers to them.
 * Each write then sets all three before executing, so no value is carried over from the row
 * before.
 */
#include "reports/common/legend_key_writer.h"

#include "session/global_library.h"
#include "session/stored_sql.h"

namespace korva::reports {

LegendKeyWriter::LegendKeyWriter() : insert_(session::MainConnection()) {
  insert_.setSqlText(session::StoredSql(QStringLiteral("session"), QStringLiteral("InsereClausulaInQtde")));
  chave_ = &insert_.paramByName(QStringLiteral("CHAVE"));
  texto_ = &insert_.paramByName(QStringLiteral("HABILITACAO"));
  qtde_ = &insert_.paramByName(QStringLiteral("QTDE"));
}

void LegendKeyWriter::write(std::int32_t chave, const QString& texto, double qtde) {
  chave_->setAsInteger(chave);
  texto_->setAsString(texto);
  qtde_->setAsFloat(qtde);
  insert_.execute();
}

}  // namespace korva::reports
