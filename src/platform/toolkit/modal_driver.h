#pragma once
// Test seam for modal showing: while a ScopedModalDriver is alive, Form::showModal() shows the
// form and calls the driver in place of the nested message loop. The driver acts like the user
// (real key and mouse events through QTest), may let pending messages run
// (ModuleApplication::processPendingMessages) one step at a time, and closes the form. A form the
// driver leaves open is closed when the driver returns. Nested modal showings call the driver
// again with the inner form.

#include <functional>

namespace korva::toolkit {

class Form;

using ModalDriver = std::function<void(Form& form)>;

class ScopedModalDriver {
 public:
  explicit ScopedModalDriver(ModalDriver driver);
  ~ScopedModalDriver();
  ScopedModalDriver(const ScopedModalDriver&) = delete;
  ScopedModalDriver& operator=(const ScopedModalDriver&) = delete;

  // The driver in force, or an empty function when real modal loops run.
  static const ModalDriver& current();

 private:
  ModalDriver previous_;
};

}  // namespace korva::toolkit
