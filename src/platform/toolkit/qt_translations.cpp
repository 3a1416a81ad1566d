/*
 * Finds Qt's base catalogue on disk and loads it into a translator that the caller then owns.
 */
#include "platform/toolkit/qt_translations.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace korva::toolkit {
namespace {

const QString kCatalogue = QStringLiteral("qtbase");

}  // namespace

QString qtTranslationsFolder() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

std::unique_ptr<QTranslator> loadQtTranslations(const QLocale& locale, const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  if (locale.language() != QLocale::C && translator->load(locale, kCatalogue, QStringLiteral("_"), folder))
    return translator;
  // Reached for the C locale or after a failed load; the same translator is reused, now looking
  // for a name such as qtbase_pt_BR.
  if (translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), kCatalogue, QStringLiteral("_"),
                       folder))
    return translator;
  return nullptr;
}

}  // namespace korva::toolkit
