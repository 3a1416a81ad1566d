/*
 * Keeps one object per process that finds or creates the QApplication, tracks top-level windows
 * and takes everything down again. Fonts and translations are set up on either kind of
 * application, so ensureQtApplication() comes before any window is made. Windows are held by
 * QPointer, so one deleted elsewhere simply reads as null.
 */
#include "platform/toolkit/application.h"

#include <QApplication>
#include <QFont>
#include <QTranslator>
#include <algorithm>
#include <stdexcept>

#include "platform/toolkit/qt_translations.h"
#include "platform/toolkit/shared_icons.h"

namespace korva::toolkit {
namespace {

// The Windows font families named by the windows' definitions, mapped to the metric-compatible
// families installed on every machine of the project.
void installFontSubstitutes() {
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
}

}  // namespace

ModuleApplication::ModuleApplication() = default;

// Defined here because the unique_ptr members need the complete Qt types. It deletes no adopted
// window; shutdown() does that.
ModuleApplication::~ModuleApplication() = default;

ModuleApplication& ModuleApplication::instance() {
  static ModuleApplication application;
  return application;
}

QApplication& ModuleApplication::ensureQtApplication() {
  if (auto* existing = QCoreApplication::instance()) {
    auto* widgets = qobject_cast<QApplication*>(existing);
    if (!widgets)
      throw std::runtime_error(
          "O programa hospedeiro não oferece uma aplicação com janelas (QApplication); o módulo não "
          "pode abrir suas janelas.");
    installFontSubstitutes();
    installQtTranslations();
    return *widgets;
  }
  // QApplication keeps references to argc and argv, so they must outlive it; hence static.
  static int argc = 1;
  static char name[] = "korva_rastreabilidade";
  static char* argv[] = {name, nullptr};
  ownApplication_ = std::make_unique<QApplication>(argc, argv);
  installFontSubstitutes();
  installQtTranslations();
  return *ownApplication_;
}

void ModuleApplication::installQtTranslations() {
  // A failed load leaves the pointer empty, so the next call tries again.
  if (qtTranslator_) return;
  qtTranslator_ = loadQtTranslations(QLocale::system(), qtTranslationsFolder());
  if (qtTranslator_) QCoreApplication::installTranslator(qtTranslator_.get());
}

void ModuleApplication::removeQtTranslations() {
  if (!qtTranslator_) return;
  if (QCoreApplication::instance()) QCoreApplication::removeTranslator(qtTranslator_.get());
  qtTranslator_.reset();
}

void ModuleApplication::adopt(QWidget* window) {
  // Dropping dead entries first keeps the list from growing as windows come and go.
  std::erase_if(windows_, [](const QPointer<QWidget>& w) { return w.isNull(); });
  if (std::find(windows_.begin(), windows_.end(), window) == windows_.end()) windows_.emplace_back(window);
}

std::vector<QWidget*> ModuleApplication::windows() const {
  std::vector<QWidget*> alive;
  for (const auto& window : windows_)
    if (window) alive.push_back(window.data());
  return alive;
}

void ModuleApplication::destroyWindows() {
  while (!windows_.empty()) {
    QPointer<QWidget> window = windows_.back();
    // Removed before the delete, so a destructor that calls back finds a consistent list. If an
    // earlier delete already took this window, the pointer is null and nothing happens.
    windows_.pop_back();
    delete window.data();
  }
}

void ModuleApplication::shutdown() {
  // Widgets must go while a QApplication still exists, so it is released last; with a host's
  // application that reset does nothing.
  destroyWindows();
  releaseSharedIcons();
  removeQtTranslations();
  ownApplication_.reset();
}

void ModuleApplication::processPendingMessages() {
  if (!QCoreApplication::instance()) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // processEvents() does not carry out deleteLater() requests by itself, so they are sent
  // explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ModuleApplication::destroyLater(QWidget* window) {
  if (window) window->deleteLater();
}

}  // namespace korva::toolkit
