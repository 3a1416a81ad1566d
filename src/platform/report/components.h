#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/display_list.h"
#include "platform/report/font_style.h"

namespace korva::report {

class DataPipeline;
class Group;
class Report;

// The parts a band is made of. Geometry in mm, relative to the band (or region) holding the
// component. Print-time handlers may change any property; layout reads them when the band
// prints, after the band's before-print event and the component's own print event.
class Component {
 public:
  enum class Kind { Label, DataText, SystemVariable, Calc, Shape, Line, Image, Region, SubReport };

  explicit Component(QString name) : name(std::move(name)) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual Kind kind() const = 0;

  void setGeometry(double l, double t, double w, double h) {
    left = l;
    top = t;
    width = w;
    height = h;
  }
  double bottom() const { return top + height; }

  QString name;
  double left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  // Grows to the bottom of the band or region holding it (frames and column rules).
  bool stretchToParent = false;
  // Runs just before the component is laid out.
  std::function<void()> onPrint;
};

// Everything that prints text: one line, or a memo when wordWrap is on.
class TextComponent : public Component {
 public:
  using Component::Component;
  virtual QString text() const = 0;

  FontStyle font;
  QColor color = Qt::black;
  QColor background;  // invalid: transparent
  Alignment alignment = Alignment::Left;
  bool wordWrap = false;      // break lines at blanks (and inside a word longer than a line)
  bool wrapAnywhere = false;  // break lines at any character
  bool stretch = false;       // grow taller to show every line
};

class Label final : public TextComponent {
 public:
  Label(QString name, QString caption) : TextComponent(std::move(name)), caption(std::move(caption)) {}
  Kind kind() const override { return Kind::Label; }
  QString text() const override { return caption; }
  QString caption;
};

// The value of a pipeline field, through a display format.
class DataText final : public TextComponent {
 public:
  DataText(QString name, DataPipeline* pipeline, QString field)
      : TextComponent(std::move(name)), pipeline(pipeline), field(std::move(field)) {}
  Kind kind() const override { return Kind::DataText; }
  QString text() const override;

  DataPipeline* pipeline;
  QString field;
  QString displayFormat;
  bool blankWhenZero = false;
};

class SystemVariable final : public TextComponent {
 public:
  enum class Variable { PageNumber, PageCount, PageOfCount, PrintDateTime };
  SystemVariable(QString name, Variable variable, const Report* report)
      : TextComponent(std::move(name)), variable(variable), report(report) {}
  Kind kind() const override { return Kind::SystemVariable; }
  QString text() const override;

  Variable variable;
  const Report* report;
  QString displayFormat;  // for the print date-time; "dd/mm/yyyy hh:nn" when empty
};

// A running count or sum over the rows of a pipeline, reset when a group starts (or when the
// report or sub-report holding it starts).
class Calc final : public TextComponent {
 public:
  enum class Function { Count, Sum };
  Calc(QString name, Function function, DataPipeline* pipeline, QString field = {})
      : TextComponent(std::move(name)), function(function), pipeline(pipeline), field(std::move(field)) {}
  Kind kind() const override { return Kind::Calc; }
  QString text() const override;

  void reset() { total = 0.0; }
  void accumulate();

  Function function;
  DataPipeline* pipeline;
  QString field;
  Group* resetGroup = nullptr;
  QString displayFormat;
  bool blankWhenZero = false;
  double total = 0.0;
};

class Shape final : public Component {
 public:
  using Component::Component;
  Kind kind() const override { return Kind::Shape; }
  QColor fill;  // invalid: not filled
  QColor penColor = Qt::black;
  double penWidthPt = 0.75;  // 0: no frame
};

class Line final : public Component {
 public:
  enum class Direction { Horizontal, Vertical };
  Line(QString name, Direction direction) : Component(std::move(name)), direction(direction) {}
  Kind kind() const override { return Kind::Line; }
  Direction direction;
  QColor color = Qt::black;
  double weightPt = 0.75;
};

class Image final : public Component {
 public:
  using Component::Component;
  Kind kind() const override { return Kind::Image; }
  QImage picture;
  bool stretch = true;      // scale to the box
  bool keepAspect = false;  // ... keeping the proportions
  bool center = false;      // centre the picture in its box
};

// A container whose children move together; it grows with them and can be kept on one page.
class Region final : public Component {
 public:
  using Component::Component;
  Kind kind() const override { return Kind::Region; }

  template <class T, class... Args>
  T* add(Args&&... args) {
    children.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T*>(children.back().get());
  }

  std::vector<std::unique_ptr<Component>> children;
  QColor fill;
  QColor penColor = Qt::black;
  double penWidthPt = 0.0;
  bool keepTogether = false;
};

// A report of its own, over its own pipeline, printed in the band where it stands; the
// components below it move down by as much as it grows.
class SubReport final : public Component {
 public:
  explicit SubReport(QString name);
  ~SubReport() override;
  Kind kind() const override { return Kind::SubReport; }

  Report& report() { return *child; }
  std::unique_ptr<Report> child;
  bool keepTogether = false;
};

}  // namespace korva::report
