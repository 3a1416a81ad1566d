#pragma once
// The module's application object.
//
// The module lives inside a host process: it reuses the host's QApplication and creates one only
// when the host has none. It owns the module's top-level windows (report windows, dialogs) and
// destroys the ones still alive when the module shuts down, as a library unload requires.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QApplication;
class QTranslator;

namespace korva::toolkit {

class ModuleApplication {
 public:
  static ModuleApplication& instance();

  // The QApplication the module's windows run on; created on first use when the host has none.
  // Throws when the host runs a QCoreApplication without widgets. Qt's own texts are put into the
  // workstation's language (Brazilian Portuguese when it has none) once, also on a host's
  // application.
  QApplication& ensureQtApplication();
  bool createdQtApplication() const { return ownApplication_ != nullptr; }

  // Makes the module responsible for destroying `window` at shut-down unless it is gone by then.
  void adopt(QWidget* window);
  // The adopted windows still alive, oldest first.
  std::vector<QWidget*> windows() const;
  // Destroys every adopted window still alive, newest first.
  void destroyWindows();
  // Destroys the windows, then the QApplication when the module created it.
  void shutdown();
  // Takes the module's catalogue of Qt's texts out of the application (LibExit): a host that
  // keeps running after the module is finished gets its own texts back.
  void removeQtTranslations();
  // The catalogue the module installed, or nothing.
  const QTranslator* qtTranslator() const { return qtTranslator_.get(); }

  // Lets the application handle the window messages waiting in its queue, deferred
  // destructions included.
  static void processPendingMessages();
  // Destroys `window` once the pending window messages have been handled.
  static void destroyLater(QWidget* window);

 private:
  ModuleApplication();
  ~ModuleApplication();
  void installQtTranslations();

  std::vector<QPointer<QWidget>> windows_;
  std::unique_ptr<QApplication> ownApplication_;
  std::unique_ptr<QTranslator> qtTranslator_;
};

}  // namespace korva::toolkit
