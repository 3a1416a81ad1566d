#pragma once

namespace korva::test {

// Every test process sees KORVA_SOURCE_DIR and KORVA_BINARY_DIR (the project's folders, for
// fixtures and for the programs a test runs), the offscreen platform unless told otherwise, and
// module settings private to the process.
void PrepareTestEnvironment();

}  // namespace korva::test
