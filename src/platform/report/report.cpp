/*
 * Turns a report's components into printed text and builds and searches the tree of bands that
 * holds them. Texts are worked out when asked for: data fields read the pipeline, system variables
 * the report's run-time state, and calculated fields a running total that accumulate() must have
 * fed beforehand. The report owns its bands and groups, and a search by name goes down through
 * regions and into the reports inside sub-reports.
 */
#include "platform/report/report.h"

#include "platform/report/data_pipeline.h"
#include "platform/report/display_format.h"

namespace korva::report {

QString DataText::text() const {
  if (!pipeline) return {};
  return formatValue(pipeline->value(field), displayFormat, blankWhenZero);
}

QString SystemVariable::text() const {
  switch (variable) {
    // The page count is still 0 during a first pass, so page 3 reads "Página 3 de 0" there and
    // gets its real count only in the second.
    case Variable::PageNumber:
      return QString::number(report->pageNumber());
    case Variable::PageCount:
      return QString::number(report->pageCount());
    case Variable::PageOfCount:
      return QStringLiteral("Página %1 de %2").arg(report->pageNumber()).arg(report->pageCount());
    case Variable::PrintDateTime:
      return formatDateTime(report->printDateTime(),
                            displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : displayFormat);
  }
  return {};
}

QString Calc::text() const {
  return formatValue(QVariant(total), displayFormat, blankWhenZero);
}

// Count adds one per call without reading the field, so null rows count too. Otherwise the field
// is read, which needs a pipeline, and nulls are skipped: 10, null, 5 gives a Count of 3, or else
// a total of 15.
void Calc::accumulate() {
  if (function == Function::Count) {
    total += 1.0;
    return;
  }
  const QVariant v = pipeline->value(field);
  if (!v.isNull()) total += v.toDouble();
}

SubReport::SubReport(QString name) : Component(name), child(std::make_unique<Report>(name)) {}
SubReport::~SubReport() = default;

PageSetup PageSetup::a4(Orientation orientation) {
  PageSetup setup;
  // The defaults are portrait, 210 x 297 mm, so landscape swaps them to 297 x 210; orientation()
  // is later derived from these two sizes alone.
  if (orientation == Orientation::Landscape) std::swap(setup.paperWidth, setup.paperHeight);
  return setup;
}

namespace {
// Depth first, in list order: a container's own name is tested before its contents, and the first
// match wins when names repeat.
Component* findIn(const std::vector<std::unique_ptr<Component>>& list, const QString& name) {
  for (const auto& c : list) {
    if (c->name == name) return c.get();
    if (auto* region = dynamic_cast<Region*>(c.get()))
      if (Component* found = findIn(region->children, name)) return found;
    if (auto* sub = dynamic_cast<SubReport*>(c.get()))
      if (Component* found = sub->child->find(name)) return found;
  }
  return nullptr;
}
}  // namespace

Component* Band::find(const QString& componentName) const {
  return findIn(components, componentName);
}

// The detail band exists from the start, so detail() can always dereference it; the other bands
// stay null until added.
Report::Report(QString name)
    : name(std::move(name)), detail_(std::make_unique<Band>(QStringLiteral("Detail"))) {}
Report::~Report() = default;

// A second call destroys the earlier band with its components, so references and pointers from the
// first call no longer hold. The other adders of a single band work the same way.
Band& Report::addTitle(double height) {
  title_ = std::make_unique<Band>(QStringLiteral("Title"), height);
  return *title_;
}
Band& Report::addPageHeader(double height) {
  pageHeader_ = std::make_unique<Band>(QStringLiteral("PageHeader"), height);
  return *pageHeader_;
}
Band& Report::addPageFooter(double height) {
  pageFooter_ = std::make_unique<Band>(QStringLiteral("PageFooter"), height);
  return *pageFooter_;
}
Band& Report::addColumnHeader(double height) {
  columnHeader_ = std::make_unique<Band>(QStringLiteral("ColumnHeader"), height);
  return *columnHeader_;
}
Band& Report::addColumnFooter(double height) {
  columnFooter_ = std::make_unique<Band>(QStringLiteral("ColumnFooter"), height);
  return *columnFooter_;
}
Band& Report::addSummary(double height) {
  summary_ = std::make_unique<Band>(QStringLiteral("Summary"), height);
  return *summary_;
}
// Groups are held by pointer, so the returned reference stays valid as more groups are added.
Group& Report::addGroup(const QString& groupName, const QString& breakField) {
  groups_.push_back(std::make_unique<Group>(groupName, breakField));
  return *groups_.back();
}

Component* Report::find(const QString& componentName) const {
  // Bands never added are null and are skipped. Group bands come last, so a name used in both the
  // detail and a group header finds the detail's component.
  for (const Band* band : {title_.get(), pageHeader_.get(), columnHeader_.get(), detail_.get(),
                           columnFooter_.get(), summary_.get(), pageFooter_.get()})
    if (band)
      if (Component* c = band->find(componentName)) return c;
  for (const auto& g : groups_) {
    if (Component* c = g->header.find(componentName)) return c;
    if (Component* c = g->footer.find(componentName)) return c;
  }
  return nullptr;
}

}  // namespace korva::report
