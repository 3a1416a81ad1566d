#pragma once

#include <QDateTime>
#include <QString>

namespace korva::session {

// Appends one entry to the daily notification log "<folder>/LogPDV/<name><yymmdd>.txt"
// (name "Notificacoes_" when Nome is empty), 8-bit text in the locale's encoding with CR LF.
// A message holding "INICIO" is written as it is; else one holding "FIM" is written followed by an
// empty line; any other is written after the local date and time and " - ".
// A folder that cannot be created ends the call silently; other write errors are raised
// (std::runtime_error naming the file and the reason), and an entry is written whole or not at all.
void SaveLog(const QString& msg, const QString& Nome, const QString& programFolder, const QDateTime& now);

// The folder of the host's program file (the process executable, not this library).
QString HostProgramFolder();

}  // namespace korva::session
