#pragma once
// TCF_Global_Form7: the plain base of every report window. A fixed-size window centred on the
// screen, a white tool bar strip at the top, the parameters below it; the window sees every key
// before its controls do and turns Enter into a move to the next control.

#include <QFrame>

#include "platform/toolkit/form.h"

class QHBoxLayout;

class TCF_Global_Form7 : public korva::toolkit::Form {
  Q_OBJECT

 public:
  explicit TCF_Global_Form7(QWidget* owner = nullptr);

  // The tool bar strip and its parts.
  QFrame* Panel_ToolBar;
  QWidget* Panel_TopToolBar;
  QWidget* ToolBar1;
  QWidget* Template_Separator1;
  QWidget* Panel_Separator_1;
  QFrame* Bevel_Panel;

  // Where a derived window places its parameter controls.
  QWidget* clientArea() const { return clientArea_; }

 protected:
  // Adds a widget to the right end of the tool bar's buttons.
  void addToToolBar(QWidget* widget);
  // Adds empty space of `width` pixels to the tool bar.
  QWidget* addToolBarSeparator(int width);

  void showEvent(QShowEvent* event) override;

 private:
  class KeyPreview;
  friend class KeyPreview;

  // Key preview: a key typed in any control of this window; true when the window consumed it.
  bool FormKeyPress(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers);

  QHBoxLayout* toolBarLayout_;
  QWidget* clientArea_;
  bool sizeFixed_ = false;
};
