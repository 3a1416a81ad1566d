#pragma once
// Qt's own texts (the print dialog, its questions, the standard buttons) in the workstation's
// language. Every text of the module is Brazilian Portuguese, so a workstation without a language
// ("C", POSIX, unset) or with one Qt has no catalogue for gets Brazilian Portuguese too.

#include <QLocale>
#include <QString>
#include <memory>

class QTranslator;

namespace korva::toolkit {

// The folder of Qt's catalogues on this machine (Debian: package qt6-translations-l10n).
QString qtTranslationsFolder();

// Qt's base catalogue for `locale` from `folder`, or the Brazilian Portuguese one when the locale
// is "C" or the folder has none for it; nothing when neither loads.
std::unique_ptr<QTranslator> loadQtTranslations(const QLocale& locale, const QString& folder);

}  // namespace korva::toolkit
