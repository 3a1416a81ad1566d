/*
 * Installs a process-wide Qt message handler that drops platform notes, debug and info messages,
 * and writes the rest to standard error.
 */
#include "quiet_platform_messages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace korva::apps {

namespace {

bool isPlatformChatter(const QMessageLogContext& context, const QString& message) {
  // The context may carry no category, so a null pointer is replaced before conversion.
  const QString category = QString::fromLatin1(context.category ? context.category : "");
  if (category.startsWith(QStringLiteral("qt.qpa"))) return true;
  return message.contains(QStringLiteral("This plugin does not support")) ||
         message.contains(QStringLiteral("XDG_RUNTIME_DIR")) ||
         message.contains(QStringLiteral("runtime directory"));
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Fatal messages skip this filter, so the reason for an abort is still printed.
  if (type != QtFatalMsg && isPlatformChatter(context, message)) return;
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  std::fprintf(stderr, "%s\n", qUtf8Printable(message));
  if (type == QtFatalMsg) std::abort();
}

}  // namespace

void QuietPlatformMessages() {
  qInstallMessageHandler(handler);
}

}  // namespace korva::apps
