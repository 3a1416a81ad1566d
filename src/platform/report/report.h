#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/components.h"
#include "platform/report/units.h"

namespace korva::report {

struct PageSetup {
  enum class Orientation { Portrait, Landscape };

  double paperWidth = 210.0;  // as the paper lies when printed
  double paperHeight = 297.0;
  double marginLeft = 6.35, marginTop = 6.35, marginRight = 6.35, marginBottom = 6.35;

  static PageSetup a4(Orientation orientation);
  Orientation orientation() const {
    return paperWidth > paperHeight ? Orientation::Landscape : Orientation::Portrait;
  }
  double printableWidth() const { return paperWidth - marginLeft - marginRight; }
  double printableHeight() const { return paperHeight - marginTop - marginBottom; }
};

class Band {
 public:
  explicit Band(QString name, double height = 0.0) : name(std::move(name)), height(height) {}
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  template <class T, class... Args>
  T* add(Args&&... args) {
    components.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T*>(components.back().get());
  }
  Component* find(const QString& componentName) const;

  QString name;
  double height;
  bool visible = true;
  bool stretch = false;  // grows with its content
  bool newPage = false;  // starts on a new page (summary)
  std::function<void()> beforePrint;
  // Set on the bands that start an entry of the document's outline (a group's header, the
  // summary, a legend's title): the entry's title, read when the band prints, after its
  // before-print event. A group header printed again at the top of a page starts no entry.
  std::function<QString()> outlineTitle;
  std::vector<std::unique_ptr<Component>> components;
};

// Rows of the report's pipeline with the same value of breakField form a group.
class Group {
 public:
  Group(QString name, QString breakField)
      : name(std::move(name)),
        breakField(std::move(breakField)),
        header(this->name + QStringLiteral("Header")),
        footer(this->name + QStringLiteral("Footer")) {}

  QString name;
  QString breakField;
  bool newPage = false;        // each group starts on a new page
  bool reprintHeader = false;  // header printed again at the top of each further page
  bool keepTogether = false;   // moved whole to the next column or page when it fits there
  Band header;
  Band footer;
};

// Newspaper columns of the detail (and group) bands.
struct Columns {
  enum class Direction { DownThenAcross, AcrossThenDown };
  int count = 1;
  double spacing = 0.0;  // distance between the left edges of two columns; 0: width / count
  double width = 0.0;    // width of one column; 0: spacing (or width / count)
  Direction direction = Direction::DownThenAcross;
};

// A report definition: the main report, or the inside of a sub-report (which uses neither its
// page setup nor page bands). The run-time state readable from handlers (page number, page
// count, pass) lives here too.
class Report {
 public:
  explicit Report(QString name = QStringLiteral("Report"));
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  Band& addTitle(double height);
  Band& addPageHeader(double height);
  Band& addPageFooter(double height);
  Band& addColumnHeader(double height);
  Band& addColumnFooter(double height);
  Band& addSummary(double height);
  Band& detail() { return *detail_; }
  Group& addGroup(const QString& groupName, const QString& breakField);

  Band* title() const { return title_.get(); }
  Band* pageHeader() const { return pageHeader_.get(); }
  Band* pageFooter() const { return pageFooter_.get(); }
  Band* columnHeader() const { return columnHeader_.get(); }
  Band* columnFooter() const { return columnFooter_.get(); }
  Band* summary() const { return summary_.get(); }
  const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

  // Finds a component by name in any band, region or sub-report of this report.
  Component* find(const QString& componentName) const;
  template <class T>
  T* findAs(const QString& componentName) const {
    return dynamic_cast<T*>(find(componentName));
  }

  QString name;
  QString documentTitle;  // the print job's name and the PDF's title
  // The spreadsheet sheet of its detail rows (printed_rows.h); empty: "Detalhe" for a main report,
  // the sub-report's name for a sub-report.
  QString sheetName;
  PageSetup page;
  Unit units = Unit::Millimetre;
  DataPipeline* pipeline = nullptr;  // none: the detail prints once
  Columns columns;
  bool twoPass = false;  // pass one counts the pages; events run in both passes

  std::function<void()> beforePrint;   // once per production, before anything is laid out
  std::function<void()> endFirstPass;  // between the two passes

  // Run-time state, for handlers.
  int pageNumber() const { return pageNumber_; }
  int pageCount() const { return pageCount_; }  // known in the second pass (0 before)
  bool secondPass() const { return secondPass_; }
  // The date-time of the production, as the print date-time variable shows it: the one fixed
  // here, else SOURCE_DATE_EPOCH (source_date_epoch.h), else the clock's.
  QDateTime printDateTime() const { return printDateTime_; }
  // Fixes the date-time that system variables print (archived or reproducible output).
  void setFixedPrintDateTime(const QDateTime& when) { fixedPrintDateTime_ = when; }
  QDateTime fixedPrintDateTime() const { return fixedPrintDateTime_; }

 private:
  friend class LayoutEngine;
  friend class ReportRun;

  std::unique_ptr<Band> title_, pageHeader_, pageFooter_, columnHeader_, columnFooter_, summary_, detail_;
  std::vector<std::unique_ptr<Group>> groups_;

  int pageNumber_ = 0;
  int pageCount_ = 0;
  bool secondPass_ = false;
  QDateTime printDateTime_;
  QDateTime fixedPrintDateTime_;
};

}  // namespace korva::report
