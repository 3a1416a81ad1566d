#include "session/save_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace korva::session {
namespace {

QString logFileName(const QString& Nome, const QDate& day) {
  const QString stamp = day.toString(QStringLiteral("yyMMdd"));
  return (Nome.isEmpty() ? QStringLiteral("Notificacoes_") : Nome) + stamp + QStringLiteral(".txt");
}

QString logEntry(const QString& msg, const QDateTime& now) {
  if (msg.contains(QLatin1String("INICIO"))) return msg + QStringLiteral("\r\n");
  if (msg.contains(QLatin1String("FIM"))) return msg + QStringLiteral("\r\n\r\n");
  return now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" - ") + msg + QStringLiteral("\r\n");
}

}  // namespace

void SaveLog(const QString& msg, const QString& Nome, const QString& programFolder, const QDateTime& now) {
  const QString folder = QDir(programFolder).filePath(QStringLiteral("LogPDV"));
  if (!QDir().mkpath(folder)) return;

  QFile file(QDir(folder).filePath(logFileName(Nome, now.date())));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
    throw std::runtime_error(QStringLiteral("Não foi possível abrir o arquivo de log %1: %2")
                                 .arg(file.fileName(), file.errorString())
                                 .toStdString());
  }
  const QByteArray bytes = logEntry(msg, now).toLocal8Bit();
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    throw std::runtime_error(QStringLiteral("Erro ao gravar o arquivo de log %1: %2")
                                 .arg(file.fileName(), file.errorString())
                                 .toStdString());
  }
}

QString HostProgramFolder() {
  const QFileInfo exe(QStringLiteral("/proc/self/exe"));
  const QString target = exe.symLinkTarget();
  if (!target.isEmpty()) return QFileInfo(target).absolutePath();
  return QCoreApplication::applicationDirPath();
}

}  // namespace korva::session
