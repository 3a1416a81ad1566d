#pragma once
// TNumEdit: the module's numeric edit box. It accepts only what makes a number (Brazilian decimal
// comma: "," and "." both type the locale's separator), draws its value with thousands
// separators while it does not have the focus, and checks a range when the focus leaves it.
// The typing rules live in NumEditKeyFilter (num_edit_rules.h).

#include <QLineEdit>
#include <functional>

#include "platform/toolkit/events.h"
#include "ui/framework/num_edit_rules.h"

class TNumEdit : public QLineEdit {
  Q_OBJECT

 public:
  // A key handler sees every key before the box does; setting `key` to 0 keeps it from the box.
  using KeyEvent = std::function<void(QObject* Sender, int& key, Qt::KeyboardModifiers shift)>;

  explicit TNumEdit(QWidget* parent = nullptr);

  double value() const;
  void setValue(double value);

  int decimals() const { return FDecimals; }
  void setDecimals(int decimals);

  double minValue() const { return FMinValue; }
  void setMinValue(double value) { FMinValue = value; }
  double maxValue() const { return FMaxValue; }
  void setMaxValue(double value) { FMaxValue = value; }

  bool showSeparator() const { return FShowSeparator; }
  void setShowSeparator(bool show);

  void setOnOutOfRange(korva::toolkit::NotifyEvent handler) { FOnOutOfRange = std::move(handler); }
  void setOnEnter(korva::toolkit::NotifyEvent handler) { onEnter_ = std::move(handler); }
  void setOnExit(korva::toolkit::NotifyEvent handler) { onExit_ = std::move(handler); }
  void setOnKeyDown(KeyEvent handler) { onKeyDown_ = std::move(handler); }

  QChar decimalSeparator() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;

 private:
  korva::ui::NumEditState state() const;
  void applyState(const korva::ui::NumEditState& state);
  void typeCharacter(QChar key);
  void performClipboard(QChar key);
  bool textFits(const QString& text) const;
  bool hasRange() const { return FMinValue != 0 || FMaxValue != 0; }
  void showFixedText();
  void drawValue();

  int FDecimals = 2;
  double FMinValue = 0;
  double FMaxValue = 0;
  bool FShowSeparator = true;
  korva::toolkit::NotifyEvent FOnOutOfRange;
  korva::toolkit::NotifyEvent onEnter_;
  korva::toolkit::NotifyEvent onExit_;
  KeyEvent onKeyDown_;
  bool selectAllOnMousePress_ = false;
  bool entered_ = false;  // the focus came in and has not left for another control
};
