// The golden cases on a PostgreSQL server: the same statements through the server's printing give
// the same rows and the same errors, but for the constructs the printing refuses, each listed.
#include "platform/sqlite/golden_backend.h"

namespace korva::sqlite::test {

INSTANTIATE_TEST_SUITE_P(OnServer, Golden,
                         ::testing::Combine(::testing::Values(Backend::Server),
                                            ::testing::ValuesIn(goldenCases())),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(OnServer, GoldenErrors,
                         ::testing::Combine(::testing::Values(Backend::Server),
                                            ::testing::ValuesIn(goldenErrorCases())),
                         CaseName());

}  // namespace korva::sqlite::test
