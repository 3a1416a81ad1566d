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
// The name stays inside the folder (one with a slash is refused); missing folders are made 0700 and
// a new file 0600, whatever the umask; a symbolic link for the file, or one of another user's on the
// way to the folder, is refused rather than followed.
void SaveLog(const QString& msg, const QString& Nome, const QString& programFolder, const QDateTime& now);

// The folder that holds LogPDV for a host whose program lies in `programFolder`: that folder when
// a LogPDV folder is already there (an administrator prepared it) or when it is the own, writable
// folder of a user other than root (a copy of the host unpacked in the home); otherwise the user's
// data folder ($XDG_DATA_HOME, else ~/.local/share) + "korva/rastreabilidade", so an installed host
// never writes into /usr/bin.
QString NotificationLogParent(const QString& programFolder);

// The folder of the host's program file (the process executable, not this library).
QString HostProgramFolder();

}  // namespace korva::session
