#pragma once
// The module's stored statements as the windows run them on the demo plant: the texts below src/,
// the values their parameters take, the selection-table rows the print-time handlers write.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sqlite/session.h"
#include "platform/sqlite/value.h"

namespace korva::plantdb::test {

struct StoredStatement {
  std::string name;  // path below src/, e.g. "reports/r03/sql/Q_Relatorio.sql"
  std::string text;
};

// Every .sql file under a sql/ folder of src/, by name.
std::vector<StoredStatement> storedStatements();

// The candidate statements of the pickers are fragments, one per line, joined without separators;
// a fragment that ends in "=" is followed by the company code or by the quoted slaughter date.
std::string joinPickerFragments(const std::string& text);

// The demo day's first closed chamber opening of line 1, which the chamber reports print.
struct DemoOpening {
  std::int64_t openingId = 0;
  std::int64_t chamberId = 0;
};
DemoOpening firstClosedOpening(sqlite::Session& session);

// The keys the legends read, as the print-time handlers fill them, each given to `add`.
void addReportSelections(const DemoOpening& opening,
                         const std::function<void(int key, sqlite::Value text, sqlite::Value number)>& add);

// The value the window binds to parameter `name` of the stored statement `file`.
sqlite::Value parameterValue(const std::string& file, const std::string& name, const DemoOpening& opening);

// The statement as the window runs it: fragments joined, id lists in place of the item markers.
std::string runnableText(const StoredStatement& stored, const DemoOpening& opening);

}  // namespace korva::plantdb::test
