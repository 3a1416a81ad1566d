#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/data/field.h"
#include "platform/data/filter_expression.h"
#include "platform/data/row_store.h"
#include "platform/data/value_compare.h"
#include "platform/data/variant.h"

namespace korva::data {

// The whole result of a statement: column definitions and the values row after row.
struct RecordBatch {
  QList<FieldDef> fields;
  RowStore rows;
};

// Whatever fills a dataset when it opens (a query on the connection). fetchAll runs the
// statement with its current text and parameters and returns every row; errors propagate.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  virtual RecordBatch fetchAll() = 0;
};

// What changed in a dataset, for whoever watches it (a grid, a report pipeline, a detail set).
enum class DatasetEvent {
  Opened,  // new structure and rows
  Closed,
  RowsChanged,   // the visible rows or their order changed (filter, index, master row, post)
  Scrolled,      // the current row moved
  ValueChanged,  // a field of the current row was written
  Destroyed,
};

struct LocateOptions {
  bool caseInsensitive = false;
  bool partialKey = false;  // text fields match when they begin with the value
};

// An in-memory dataset: the whole result of a query, or a table built in code.
//
// Rows are visited through a cursor over the visible rows, which are the stored rows that pass
// the filter (when on) and the master link (when set), in index order (when set) or in the order
// fetched. Walking: first(); while (!eof()) { ...; next(); }.
//
// Local edits (edit, field.setValue, post) change only the in-memory copy. Moving the cursor
// while editing posts the edit first.
class ClientDataset {
 public:
  enum class State { Inactive, Browse, Edit, Insert };
  // A row's identity, valid while the dataset stays open (filters and order do not change it).
  struct Bookmark {
    qint64 row = -1;
    bool isValid() const { return row >= 0; }
    friend bool operator==(Bookmark, Bookmark) = default;
  };
  using Observer = std::function<void(DatasetEvent)>;

  explicit ClientDataset(QString name = QString());
  ~ClientDataset();
  ClientDataset(const ClientDataset&) = delete;
  ClientDataset& operator=(const ClientDataset&) = delete;

  const QString& name() const { return name_; }

  // --- Opening and closing ---------------------------------------------------------------
  // The source the dataset fetches from when it opens (not owned).
  void setSource(RecordSource* source) { source_ = source; }
  RecordSource* source() const { return source_; }

  // Fetches the source's whole result (runs the statement again every time). On failure the
  // dataset stays closed and the error propagates unchanged.
  void open();
  void close();
  // Closes and opens again: the statement runs again; local edits are gone.
  void reopen();
  bool active() const { return state_ != State::Inactive; }
  State state() const { return state_; }

  // --- Datasets built in code ------------------------------------------------------------
  // Definitions may change only while the dataset is closed.
  void addFieldDef(const FieldDef& def);
  void addFieldDef(const QString& name, FieldType type, int size = 0);
  void clearFields();
  // Opens the dataset empty, with the defined fields.
  void createDataset();

  // --- Fields --------------------------------------------------------------------------
  int fieldCount() const { return int(fields_.size()); }
  Field& field(int index);
  const Field& field(int index) const;
  Field* findField(const QString& name);  // any letter case; nullptr when absent
  const Field* findField(const QString& name) const;
  Field& fieldByName(const QString& name);  // throws DataError "Campo 'X' não encontrado."
  const Field& fieldByName(const QString& name) const;
  QStringList fieldNames() const;

  // --- Navigation ----------------------------------------------------------------------
  void first();
  void last();
  void next();   // past the last row: stays on it and eof() becomes true
  void prior();  // before the first row: stays on it and bof() becomes true
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  bool isEmpty() const { return view_.empty(); }
  int recordCount() const { return int(view_.size()); }
  int recNo() const;  // 1-based position among the visible rows; 0 when there is none
  void moveToRecNo(int recNo);

  Bookmark bookmark() const;
  bool bookmarkValid(Bookmark bookmark) const;  // the row exists and is visible
  // Throws DataError when the row is not visible (filtered out, other master row).
  void gotoBookmark(Bookmark bookmark);

  // Moves to the first visible row (in the current order) whose fields equal the values;
  // returns false and stays put when there is none. `fieldNames` is "A;B" or a single name.
  bool locate(const QString& fieldNames, const QList<Variant>& values, LocateOptions options = {});
  bool locate(const QString& fieldName, const Variant& value, LocateOptions options = {}) {
    return locate(fieldName, QList<Variant>{value}, options);
  }

  // --- Local edits ---------------------------------------------------------------------
  void edit();    // the current row; throws on an empty dataset
  void append();  // a new row of nulls, added at the end when posted
  void post();    // keeps the cursor on the posted row when it stays visible
  void cancel();
  void setFieldValue(int column, const Variant& value);  // Field::setValue goes here
  const Variant& currentValue(int column) const;         // Field::value comes here

  // --- Filter --------------------------------------------------------------------------
  // The text is checked when set (syntax) and bound to fields when applied. Changing the filter
  // or switching it on or off keeps the cursor on its row (end of data included) when that row is
  // still visible, else moves to the first visible row. Setting the text it already has, or the
  // state it is already in, changes nothing: a report handler that re-applies a filter on every
  // page (off, same text, on) leaves a walk over the dataset where it was.
  void setFilter(const QString& text);
  const QString& filter() const { return filterText_; }
  void setFiltered(bool on);
  bool filtered() const { return filtered_; }

  // --- Index order ---------------------------------------------------------------------
  // "A;B;C": ascending by A, then B, then C (nulls first, text in the Portuguese collation).
  // Empty: the order fetched. The cursor stays on its row.
  void setIndexFieldNames(const QString& names);
  const QString& indexFieldNames() const { return indexFieldNames_; }

  // --- Master-detail -------------------------------------------------------------------
  // Shows only the rows whose detail fields equal the master fields of the master's current row,
  // refreshed whenever the master moves, reopens or changes. The detail fields are the first
  // index fields when an index order is set (as many as there are master fields), else fields
  // with the master fields' names. A closed or empty master shows no rows. Not owned; a master
  // that is destroyed first simply drops the link.
  void setMasterSource(ClientDataset* master, const QString& masterFields);
  void clearMasterSource();
  ClientDataset* masterSource() const { return master_; }

  // --- Watching ------------------------------------------------------------------------
  int addObserver(Observer observer);
  void removeObserver(int id);

 private:
  using Row = qint64;

  void requireActive() const;
  void requireInactive(const char* what) const;
  void adoptBatch(RecordBatch&& batch);
  void buildFields();
  void clearFieldObjects();
  Field* scanForField(const QString& name) const;  // the first field of that name in any letter case
  void checkBrowseMode();                          // posts a pending edit before moving
  Row currentRow() const;
  const Variant& cell(Row row, int column) const { return rows_.cell(row, column); }
  std::vector<int> resolveFieldList(const QString& names) const;
  bool passesFilter(Row row) const;
  std::optional<QList<Variant>> masterKey();
  bool matchesMaster(Row row, const QList<Variant>& key) const;
  void sortByIndex();
  void rebuildView(Row keep, bool keepPosition);
  // The rows of the master key in display order, when the link order can find them; false when
  // the whole result must be scanned.
  bool collectLinkedRows(const QList<Variant>& key);
  void forgetLinkOrder() {
    linkOrderColumns_.clear();
    linkOrder_.clear();
  }
  void applyFilterChange();
  void setPosition(qsizetype position);
  void notify(DatasetEvent event);
  void onMasterEvent(DatasetEvent event);
  void bindFilter();
  void prepareMasterLink();
  bool rowMatches(Row row, const std::vector<int>& columns, const QList<Variant>& values,
                  const LocateOptions& options) const;

  QString name_;
  RecordSource* source_ = nullptr;
  State state_ = State::Inactive;

  QList<FieldDef> defs_;
  std::vector<std::unique_ptr<Field>> fields_;
  // The fields by their names as defined and case-folded: report texts look a field up by name
  // for every value they print.
  QHash<QString, Field*> fieldsByName_;
  int columnCount_ = 0;
  RowStore rows_;

  std::vector<Row> view_;  // visible rows in display order
  // Every row ordered by the master link's columns, then the index, built when a master row is
  // first shown: a report moves its master once per group, and the rows of one master key are
  // then found by a binary search instead of a scan of the whole result. Only for links whose
  // values are numbers, dates or nulls (text has no order that equality agrees with).
  std::vector<Row> linkOrder_;
  std::vector<int> linkOrderColumns_;  // what linkOrder_ is ordered by; empty when not built
  bool linkOrderUsable_ = false;
  qsizetype position_ = -1;
  bool eof_ = true;
  bool bof_ = true;

  std::vector<Variant> editBuffer_;
  Row editRow_ = -1;  // -1 while inserting

  QString filterText_;
  FilterExpression filterExpression_;
  bool filterBound_ = false;
  bool filtered_ = false;

  QString indexFieldNames_;
  std::vector<int> indexColumns_;

  ClientDataset* master_ = nullptr;
  QString masterFieldNames_;
  int masterObserverId_ = -1;
  std::vector<int> masterColumns_;
  std::vector<int> detailColumns_;

  struct ObserverEntry {
    int id;
    Observer callback;
  };
  std::vector<ObserverEntry> observers_;
  int nextObserverId_ = 1;
};

}  // namespace korva::data
