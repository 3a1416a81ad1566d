#pragma once
// The wait cursor shown while a database statement runs. Nested scopes show one cursor; the
// previous cursor comes back when the outermost scope ends, also when the statement fails.

namespace korva::toolkit {

class SqlWaitCursor {
 public:
  SqlWaitCursor();
  ~SqlWaitCursor();
  SqlWaitCursor(const SqlWaitCursor&) = delete;
  SqlWaitCursor& operator=(const SqlWaitCursor&) = delete;

  // How many scopes are open right now (0 when the normal cursor shows).
  static int depth();

 private:
  bool shown_ = false;
};

}  // namespace korva::toolkit
