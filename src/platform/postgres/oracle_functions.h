#pragma once

namespace korva::postgres {

// The schema korva_ora: Oracle's functions with Oracle's answers, for the SQL the translator prints
// for the server and for the plant's server-side functions. Text results are never '' (NULL
// instead), positions and lengths count characters, and numbers and dates take the session's
// national settings, kept with the connection as the settings korva.nls_numeric_characters
// (decimal character, then group separator) and korva.nls_date_format.
const char* oracleFunctionsScript();

}  // namespace korva::postgres
