#include "reports/r10/sql_trace.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/data/command.h"
#include "platform/data/data_error.h"
#include "platform/files/private_folder.h"
#include "platform/files/replace_file.h"
#include "session/module_settings.h"

namespace korva::reports::r10 {

namespace {

[[noreturn]] void cannotCreate(const QString& folder) {
  throw data::DataError(
      QStringLiteral("Não foi possível criar a pasta de rastreamento de SQL \"%1\".").arg(folder));
}

// Creates the folder and each missing parent, owner-only; folders that exist are left as they are,
// but are used only when no one else could have put them there or could change them: the setting's
// shipped default lies in a folder every user may write.
void ensureFolder(const QString& folder) {
  if (folder.trimmed().isEmpty())
    throw data::DataError(
        QStringLiteral("A pasta de rastreamento de SQL (PastaTraceSQL) não está configurada."));
  auto refuse = [&](const QString& reason) {
    throw data::DataError(QStringLiteral("A pasta de rastreamento de SQL \"%1\" não foi usada: %2.")
                              .arg(QDir::toNativeSeparators(folder), reason));
  };
  if (const QString reason = files::UntrustedWayReason(folder); !reason.isEmpty()) refuse(reason);
  if (!files::CreatePrivateFolder(folder)) cannotCreate(folder);
  if (const QString reason = files::UntrustedFolderReason(folder); !reason.isEmpty()) refuse(reason);
}

// Both separators are refused on every platform, so the file stays directly inside the folder.
bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

}  // namespace

QString WriteSqlTrace(const QString& folder, const QString& componentName, const QString& sqlText) {
  if (!isPlainFileName(componentName))
    throw data::DataError(
        QStringLiteral("Nome de componente inválido para o rastreamento de SQL: \"%1\".").arg(componentName));
  ensureFolder(folder);
  const QString path = QDir(folder).filePath(componentName + QStringLiteral(".sql"));
  // Whole or not at all: Qt's QSaveFile renames a file cut short when the disk refuses its last bytes.
  try {
    files::ReplaceFile(path, sqlText.toUtf8(), 0600, files::FinalLink::Replace);
  } catch (const files::FileWriteError& error) {
    throw data::DataError(
        QStringLiteral("Não foi possível gravar o arquivo de rastreamento de SQL \"%1\": %2")
            .arg(QDir::toNativeSeparators(path), error.reason()));
  }
  return path;
}

QString GravaTraceSQL(const data::Command& query) {
  return WriteSqlTrace(session::ModuleSettings::traceSqlFolder(), query.name(), query.sqlText());
}

}  // namespace korva::reports::r10
