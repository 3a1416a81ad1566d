#pragma once
// Small builders for the report layouts: each places one component in a band or a region, in
// millimetres, from a Placement instead of a row of positional numbers.
//
//   addLabel(band, "ppLabelLinha", "Linha Produção:", {1.0, 18.6, 27.0, 3.8}, arial(8, true),
//            Alignment::Right);

#include <QColor>
#include <QString>

#include "platform/report/components.h"
#include "platform/report/font_style.h"
#include "platform/report/report.h"

namespace korva::reports {

// Where a component lies in its band or region, in millimetres.
struct Placement {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
};

// The plant's documents are set in Arial (Liberation Sans here, metric compatible).
report::FontStyle arial(double size, bool bold = false, bool italic = false);

template <class T>
T* placeAt(T* component, Placement at) {
  component->setGeometry(at.left, at.top, at.width, at.height);
  return component;
}

// Container: a report::Band or a report::Region.
template <class Container>
report::Label* addLabel(Container& container, const QString& name, const QString& caption, Placement at,
                        report::FontStyle font, report::Alignment alignment = report::Alignment::Left) {
  auto* label = placeAt(container.template add<report::Label>(name, caption), at);
  label->font = font;
  label->alignment = alignment;
  return label;
}

template <class Container>
report::DataText* addField(Container& container, const QString& name, report::DataPipeline* pipeline,
                           const QString& fieldName, Placement at, report::FontStyle font,
                           report::Alignment alignment = report::Alignment::Left) {
  auto* text = placeAt(container.template add<report::DataText>(name, pipeline, fieldName), at);
  text->font = font;
  text->alignment = alignment;
  return text;
}

template <class Container>
report::Shape* addBox(Container& container, const QString& name, Placement at, QColor fill = QColor()) {
  auto* shape = placeAt(container.template add<report::Shape>(name), at);
  shape->fill = fill;
  return shape;
}

template <class Container>
report::Line* addHorizontalLine(Container& container, const QString& name, double left, double top,
                                double width) {
  return placeAt(container.template add<report::Line>(name, report::Line::Direction::Horizontal),
                 {left, top, width, 0.0});
}

// A text that wraps inside its box and grows downwards with its lines, pushing down what lies below
// it (a filter caption of any length): in a stretching band, nothing is cut or printed over.
template <class Text>
Text* wrapping(Text* text) {
  text->wordWrap = true;
  text->stretch = true;
  return text;
}

// The band starts an entry of the document's outline, titled as it prints: the caption, then the
// value ("Lote: 12").
void outlineAs(report::Band& band, const report::TextComponent* caption, const report::TextComponent* value);
// The same with a fixed title ("Resumo").
void outlineAs(report::Band& band, const QString& title);

// A vertical rule from the top of the band that stretches with it, as between the cells of a row.
report::Line* addVerticalRule(report::Band& band, const QString& name, double left, double height = 3.2);

}  // namespace korva::reports
