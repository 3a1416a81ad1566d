#pragma once
// GravaTraceSQL, the debugging aid of the pH registry window: after each run the item statement
// as it was sent (id lists in place, the other binds still as placeholders) is kept in the file
// "<Q component name>.sql" of the trace folder (the module setting PastaTraceSQL), replacing the
// previous run's file.
//
// - The folder is created when missing, with its missing parents, readable by its owner only.
// - Folder and file name are joined as paths; the name is the component's own, never typed text.
// - The text goes to a temporary file in the folder that is then renamed over the old trace
//   (files::ReplaceFile), so a failed write leaves the previous trace (or none), never half a
//   statement; the file is readable by its owner only.
// - Any failure raises an error naming the folder or file; the run ends with it.

#include <QString>

namespace korva::data {
class Command;
}

namespace korva::reports::r10 {

// Writes the query's current SQL text into the folder of the PastaTraceSQL setting; returns the
// path of the file.
QString GravaTraceSQL(const data::Command& query);

// The same into a given folder, for a statement named `componentName`.
QString WriteSqlTrace(const QString& folder, const QString& componentName, const QString& sqlText);

}  // namespace korva::reports::r10
