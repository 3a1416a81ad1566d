/*
 * Prepares one insert on the main connection and repeats it for each number, changing just the
 * parameter values.
 */
#include "reports/common/key_number_writer.h"

#include "platform/data/variant.h"
#include "session/global_library.h"
#include "session/stored_sql.h"

namespace korva::reports {

KeyNumberWriter::KeyNumberWriter(std::int32_t chave) : insert_(session::MainConnection()), chave_(chave) {
  insert_.setSqlText(
      session::StoredSql(QStringLiteral("session"), QStringLiteral("InsereClausulaIn_NUMERO")));
  // write() reuses these two addresses, so the parameters must stay in place inside insert_ for
  // the writer's lifetime.
  chaveParam_ = &insert_.paramByName(QStringLiteral("CHAVE"));
  dados_ = &insert_.paramByName(QStringLiteral("DADOS"));
}

void KeyNumberWriter::write(double numero) {
  chaveParam_->setAsInteger(chave_);
  dados_->setValue(data::Variant::fromFloat64(numero));
  insert_.execute();
}

}  // namespace korva::reports
