#include "ui/framework/tcf_global_form7.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "ui/framework/enter_key_rule.h"

namespace {

QWidget* whitePanel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  // Without its own background fill a child widget shows its parent's, and the white palette would
  // have no effect.
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  return panel;
}

QWidget* fixedWidthSpace(QWidget* parent, const char* name, int width) {
  QWidget* space = whitePanel(parent, name);
  space->setFixedWidth(width);
  return space;
}

// The style keeps what it draws (combo boxes, scroll bars, date boxes) in the pixmap cache under a key
// of the widget's palette, and a palette set on a window makes a new key for every widget in it, so
// each window opened and closed left its own drawings and keys behind. The application's palette
// usually has black text already: the window then keeps it and shares the style's drawings with
// every other window.
void useBlackText(QWidget* form) {
  const QPalette& current = form->palette();
  if (current.color(QPalette::WindowText) == Qt::black && current.color(QPalette::Text) == Qt::black) return;
  QPalette black = current;
  black.setColor(QPalette::WindowText, Qt::black);
  black.setColor(QPalette::Text, Qt::black);
  form->setPalette(black);
}

}  // namespace

// Sees the keys of every control of the window before the control does. A separate object, so
// a derived window's own event filters see each event once.
class TCF_Global_Form7::KeyPreview : public QObject {
 public:
  // As a child of the form the filter is deleted with it, and Qt drops a deleted filter by itself.
  explicit KeyPreview(TCF_Global_Form7* form) : QObject(form), form_(form) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt delivers a key to the native window object before the widget; skipping objects that are
    // no widgets keeps such a key from being handled twice.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // The filter sits on the application and sees other windows too. A popup, such as an open
    // combo box list, is a window of its own, so its Enter key is left alone.
    if (receiver->window() != form_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return form_->FormKeyPress(receiver, key->key(), key->modifiers());
  }

 private:
  TCF_Global_Form7* form_;
};

TCF_Global_Form7::TCF_Global_Form7(QWidget* owner) : korva::toolkit::Form(owner) {
  setObjectName(QStringLiteral("CF_Global_Form7"));
  setWindowTitle(QStringLiteral("<Inserir um Título>"));
  setCentredOnScreen(true);
  QFont formFont(QStringLiteral("MS Sans Serif"), 8);
  setFont(formFont);
  useBlackText(this);

  auto* formLayout = new QVBoxLayout(this);
  formLayout->setContentsMargins(0, 0, 0, 0);
  formLayout->setSpacing(0);

  Panel_ToolBar = new QFrame(this);
  Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
  Panel_ToolBar->setFrameShape(QFrame::NoFrame);
  Panel_ToolBar->setAutoFillBackground(true);
  QPalette white = Panel_ToolBar->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel_ToolBar->setPalette(white);
  Panel_ToolBar->setFixedHeight(37);
  auto* stripLayout = new QVBoxLayout(Panel_ToolBar);
  stripLayout->setContentsMargins(0, 0, 0, 0);
  stripLayout->setSpacing(0);

  Panel_TopToolBar = whitePanel(Panel_ToolBar, "Panel_TopToolBar");
  Panel_TopToolBar->setFixedHeight(5);
  stripLayout->addWidget(Panel_TopToolBar);

  ToolBar1 = whitePanel(Panel_ToolBar, "ToolBar1");
  toolBarLayout_ = new QHBoxLayout(ToolBar1);
  toolBarLayout_->setContentsMargins(0, 0, 0, 0);
  toolBarLayout_->setSpacing(0);
  Template_Separator1 = fixedWidthSpace(ToolBar1, "Template_Separator1", 4);
  toolBarLayout_->addWidget(Template_Separator1);
  Panel_Separator_1 = fixedWidthSpace(ToolBar1, "Panel_Separator_1", 1);
  toolBarLayout_->addWidget(Panel_Separator_1);
  toolBarLayout_->addStretch(1);
  stripLayout->addWidget(ToolBar1, 1);

  Bevel_Panel = new QFrame(Panel_ToolBar);
  Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
  Bevel_Panel->setFrameShape(QFrame::HLine);
  Bevel_Panel->setFrameShadow(QFrame::Sunken);
  Bevel_Panel->setFixedHeight(3);
  stripLayout->addWidget(Bevel_Panel);

  formLayout->addWidget(Panel_ToolBar);
  clientArea_ = new QWidget(this);
  clientArea_->setObjectName(QStringLiteral("ClientArea"));
  formLayout->addWidget(clientArea_, 1);

  new KeyPreview(this);
}

void TCF_Global_Form7::addToToolBar(QWidget* widget) {
  widget->setParent(ToolBar1);
  // Inserts just before the closing stretch. After the constructor the layout holds two spaces and
  // the stretch, so the first added widget goes to index 2.
  toolBarLayout_->insertWidget(toolBarLayout_->count() - 1, widget);
}

QWidget* TCF_Global_Form7::addToolBarSeparator(int width) {
  QWidget* space = fixedWidthSpace(ToolBar1, "", width);
  addToToolBar(space);
  return space;
}

bool TCF_Global_Form7::FormKeyPress(QWidget*, int key, Qt::KeyboardModifiers modifiers) {
  switch (korva::ui::enterKeyAction(key, modifiers)) {
    case korva::ui::EnterKeyAction::PassToControl:
      return false;
    case korva::ui::EnterKeyAction::MoveToNextControl:
      // The move starts from the form, so it follows the window's whole tab order whichever
      // control received the key.
      focusNextPrevChild(true);
      return true;
    case korva::ui::EnterKeyAction::Swallow:
      return true;
  }
  return false;
}

void TCF_Global_Form7::showEvent(QShowEvent* event) {
  if (!sizeFixed_) {
    // A single fixed border: the window keeps the size its definition gives it.
    sizeFixed_ = true;
    // WA_Resized is set once a size has been given explicitly; without one the window takes the
    // size its layout asks for.
    if (!testAttribute(Qt::WA_Resized)) adjustSize();
    // Fixing the size here, before the base class handles the show, includes the controls of
    // derived windows. The flag keeps later shows from measuring again.
    setFixedSize(size());
  }
  korva::toolkit::Form::showEvent(event);
}
