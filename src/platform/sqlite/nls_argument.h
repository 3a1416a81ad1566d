#pragma once

#include <string_view>

#include "platform/sqlite/nls_settings.h"

namespace korva::sqlite {

// The last argument of TO_CHAR and TO_NUMBER: 'NLS_NUMERIC_CHARACTERS = '',.'' NLS_DATE_LANGUAGE =
// AMERICAN' overrides the session's settings for that one call. Returns `session` with the named
// parameters changed; throws OracleError ORA-12702 when the text is not a list of such parameters.
NlsSettings withNlsArgument(NlsSettings session, std::string_view argument);

}  // namespace korva::sqlite
