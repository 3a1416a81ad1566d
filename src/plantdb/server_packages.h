#pragma once

#include <string>

namespace korva::plantdb {

// The plant's packaged functions and procedures for a PostgreSQL server, in PL/pgSQL, giving the
// answers the embedded file's packages give for the same rows. A package's member lives in its
// owner's schema as PACKAGE__MEMBER (KORVA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE is
// korva_pec.pkg_lote_abate__nome_pecuarista_lote), as the file names a table SCHEMA__NAME.
//
// Session state is the connection's own: the company and the national settings are custom settings
// (korva.empresa, korva.nls_date_format, ...) set for the session, and the selection table
// KORVA.CLAUSULA_IN is the temporary table pg_temp.clausula_in that korva.make_session_objects()
// makes when a connection opens.
std::string serverPackageStatements();

}  // namespace korva::plantdb
