#include "platform/toolkit/open_list_escape.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

namespace korva::toolkit {
namespace {

// Claims Esc for the open list: a shortcut-override event that is accepted goes on as a plain key
// press, which the list's own handling turns into closing it.
class OpenListEscape : public QObject {
 public:
  explicit OpenListEscape(QComboBox* combo) : QObject(combo), combo_(combo) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && combo_->view()->isVisible() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      event->accept();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QComboBox* combo_;
};

}  // namespace

void keepEscapeInOpenList(QComboBox* combo) {
  auto* filter = new OpenListEscape(combo);
  combo->installEventFilter(filter);
  combo->view()->installEventFilter(filter);
}

}  // namespace korva::toolkit
