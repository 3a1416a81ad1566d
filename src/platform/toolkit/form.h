#pragma once
// The toolkit's form: a top-level window of the module, shown modally or not.
//
// Creation has two steps, as the window toolkit the module was designed on has: the constructors
// build the components, then the creation handler (onCreate) runs once with the most derived
// window complete, so a base window can see what its derived window bound to its buttons.
// Form::create<T>() does both; a form built with `new` runs its creation handler at its first
// showing at the latest.
//
// A form without an owner belongs to the module's application object, which destroys it at
// shut-down if it is still alive. A form with an owner is a separate window kept above its owner
// and destroyed with it.
//
// Closing a form hides it. A modal showing runs a nested message loop until the form is closed;
// tests replace that loop through ScopedModalDriver (modal_driver.h).

#include <QWidget>

namespace korva::toolkit {

class Form : public QWidget {
  Q_OBJECT

 public:
  explicit Form(QWidget* owner = nullptr);

  template <class T, class... Args>
  static T* create(Args&&... args) {
    T* form = new T(std::forward<Args>(args)...);
    form->ensureCreated();
    return form;
  }

  // Shows the form and returns when it is closed.
  void showModal();
  // Shows the form and returns at once.
  void showNonModal();
  bool isShowingModal() const { return showingModal_; }

  // Placed in the middle of the screen at its first showing.
  void setCentredOnScreen(bool centred) { centredOnScreen_ = centred; }

  // Runs the creation handler unless it has run already.
  void ensureCreated();

 signals:
  // The form was closed (by code, its close box, Alt+F4 or a button).
  void closed();

 protected:
  // The creation handler: runs once, after every constructor has finished.
  virtual void onCreate() {}

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void centreOnScreen();

  bool created_ = false;
  bool showingModal_ = false;
  bool centredOnScreen_ = false;
  bool placed_ = false;
};

}  // namespace korva::toolkit
