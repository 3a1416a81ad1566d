/*
 * Holds a table of records in memory and shows part of it through a cursor. rows_ keeps the
 * records, view_ lists the row numbers that pass the filter and the master link, in index order,
 * and position_ points into view_. rebuildView recomputes the view and the cursor when the filter,
 * index, master or contents may have changed what is visible. Edits are made in editBuffer_ and
 * reach rows_ in post(), which navigation calls when an edit is pending. Observers are told by
 * events, and a detail dataset is itself an observer of its master.
 */
#include "platform/data/client_dataset.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "platform/data/data_error.h"

namespace korva::data {

namespace {

// Nulls, numbers and dates: values whose comparison is a total order that equality agrees with.
bool ordersByValue(const Variant& value) {
  if (value.isEmptyOrNull()) return true;
  // Text and byte arrays send collectLinkedRows back to the full scan. NaN is refused because it
  // is neither less than, greater than nor equal to anything, which a sort and a binary search
  // cannot work with.
  if (value.isText() || value.type() == VariantType::ByteArray) return false;
  return !std::isnan(value.toDouble());
}

const Variant& nullValue() {
  // Static because currentValue returns a reference, which must outlive the call.
  static const Variant value = Variant::null();
  return value;
}

QStringList splitFieldList(const QString& names) {
  QStringList result;
  for (const QString& part : names.split(QLatin1Char(';'))) {
    const QString name = part.trimmed();
    if (!name.isEmpty()) result << name;
  }
  return result;
}

// Names and types decide whether the Field objects can be kept; a different size alone does not
// rebuild them.
bool sameStructure(const QList<FieldDef>& a, const QList<FieldDef>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].type != b[i].type) return false;
  }
  return true;
}

bool textStartsWith(const Variant& value, const Variant& prefix, bool caseInsensitive) {
  return value.toString().startsWith(prefix.toString(),
                                     caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

}  // namespace

ClientDataset::ClientDataset(QString name) : name_(std::move(name)) {}

ClientDataset::~ClientDataset() {
  // The callback registered with the master captures `this`, so it is withdrawn first. The
  // Destroyed event then lets this dataset's own details drop their pointer to it.
  if (master_ && masterObserverId_ >= 0) master_->removeObserver(masterObserverId_);
  notify(DatasetEvent::Destroyed);
}

// --- State checks -------------------------------------------------------------------------

void ClientDataset::requireActive() const {
  if (!active()) {
    throw DataError(
        QStringLiteral("Operação não permitida: o conjunto de dados '%1' está fechado.").arg(name_));
  }
}

void ClientDataset::requireInactive(const char* what) const {
  if (active()) {
    throw DataError(QStringLiteral("Operação não permitida com o conjunto de dados '%1' aberto: %2.")
                        .arg(name_, QString::fromUtf8(what)));
  }
}

// --- Opening and closing ------------------------------------------------------------------

void ClientDataset::open() {
  if (active()) return;
  if (!source_) {
    throw DataError(QStringLiteral("O conjunto de dados '%1' não tem origem de dados.").arg(name_));
  }
  adoptBatch(source_->fetchAll());
}

void ClientDataset::adoptBatch(RecordBatch&& batch) {
  // Compared before defs_ is overwritten. When the structure is unchanged the Field objects
  // survive, so references to them stay valid across a reopen.
  const bool keepFields = !fields_.empty() && sameStructure(defs_, batch.fields);
  defs_ = std::move(batch.fields);
  if (!keepFields) buildFields();
  columnCount_ = int(defs_.size());
  rows_ = std::move(batch.rows);
  forgetLinkOrder();
  // Rows whose width differs from the field list are replaced by an empty store of the right
  // width, so that column numbers taken from the fields stay within a row.
  if (columnCount_ == 0 || rows_.columnCount() != columnCount_) rows_ = RowStore(columnCount_);
  state_ = State::Browse;
  // The filter holds column numbers of the previous structure, so it has to be bound again before
  // its next use.
  filterBound_ = false;
  try {
    // An index field missing from the new structure throws here. Closing before the rethrow leaves
    // the dataset inactive instead of half open.
    indexColumns_ = resolveFieldList(indexFieldNames_);
    rebuildView(-1, false);
  } catch (...) {
    close();
    throw;
  }
  notify(DatasetEvent::Opened);
}

void ClientDataset::close() {
  if (!active()) return;
  // A pending edit is dropped, not posted. The definitions and Field objects are kept, so that
  // adoptBatch can reuse them at the next opening.
  editBuffer_.clear();
  rows_.clear();
  forgetLinkOrder();
  view_.clear();
  position_ = -1;
  eof_ = bof_ = true;
  state_ = State::Inactive;
  notify(DatasetEvent::Closed);
}

void ClientDataset::reopen() {
  close();
  open();
}

// --- Datasets built in code ---------------------------------------------------------------

void ClientDataset::addFieldDef(const FieldDef& def) {
  requireInactive("definir campos");
  if (def.name.trimmed().isEmpty()) throw DataError(QStringLiteral("Campo sem nome."));
  for (const FieldDef& existing : std::as_const(defs_)) {
    // Case is ignored because findField ignores it too: "Peso" and "PESO" could not be told apart
    // later.
    if (existing.name.compare(def.name, Qt::CaseInsensitive) == 0) {
      throw DataError(QStringLiteral("Campo '%1' definido duas vezes.").arg(def.name));
    }
  }
  defs_.append(def);
  // Emptying the Field objects also makes adoptBatch build them again in createDataset, where the
  // definitions themselves compare equal.
  clearFieldObjects();
}

void ClientDataset::addFieldDef(const QString& name, FieldType type, int size) {
  addFieldDef(FieldDef{name, type, size, 0, 0});
}

void ClientDataset::clearFields() {
  requireInactive("remover campos");
  defs_.clear();
  clearFieldObjects();
  columnCount_ = 0;
}

void ClientDataset::createDataset() {
  requireInactive("criar");
  if (defs_.isEmpty()) throw DataError(QStringLiteral("O conjunto de dados '%1' não tem campos.").arg(name_));
  adoptBatch(RecordBatch{defs_, RowStore(int(defs_.size()))});
}

void ClientDataset::buildFields() {
  clearFieldObjects();
  for (qsizetype i = 0; i < defs_.size(); ++i)
    fields_.push_back(std::make_unique<Field>(*this, int(i), defs_[i]));
  // Each name as defined and case-folded leads to the field the full comparison finds for it.
  for (const auto& field : fields_) {
    for (const QString& key : {field->name(), field->name().toCaseFolded()}) {
      // The first field to claim a key keeps it. If a source returns two columns of the same name,
      // both lead to the first, as in the scan.
      if (!fieldsByName_.contains(key)) fieldsByName_.insert(key, scanForField(key));
    }
  }
}

void ClientDataset::clearFieldObjects() {
  fields_.clear();
  fieldsByName_.clear();
}

// --- Fields -------------------------------------------------------------------------------

Field& ClientDataset::field(int index) {
  if (index < 0 || index >= fieldCount()) {
    throw DataError(QStringLiteral("Índice de campo fora do intervalo: %1.").arg(index));
  }
  return *fields_[size_t(index)];
}

const Field& ClientDataset::field(int index) const {
  return const_cast<ClientDataset*>(this)->field(index);
}

Field* ClientDataset::findField(const QString& name) {
  // A field "Lote" is stored under "Lote" and "lote". A request for "LOTE" misses the first lookup
  // and hits the folded one; a name in neither form costs a scan of the fields.
  if (const auto found = fieldsByName_.constFind(name); found != fieldsByName_.cend()) return *found;
  if (const auto found = fieldsByName_.constFind(name.toCaseFolded()); found != fieldsByName_.cend())
    return *found;
  return scanForField(name);
}

Field* ClientDataset::scanForField(const QString& name) const {
  for (const auto& f : fields_) {
    if (f->name().compare(name, Qt::CaseInsensitive) == 0) return f.get();
  }
  return nullptr;
}

const Field* ClientDataset::findField(const QString& name) const {
  return const_cast<ClientDataset*>(this)->findField(name);
}

Field& ClientDataset::fieldByName(const QString& name) {
  Field* f = findField(name);
  if (!f) throw DataError(QStringLiteral("%1: Campo '%2' não encontrado.").arg(name_, name));
  return *f;
}

const Field& ClientDataset::fieldByName(const QString& name) const {
  return const_cast<ClientDataset*>(this)->fieldByName(name);
}

QStringList ClientDataset::fieldNames() const {
  QStringList names;
  for (const auto& f : fields_) names << f->name();
  return names;
}

std::vector<int> ClientDataset::resolveFieldList(const QString& names) const {
  std::vector<int> columns;
  for (const QString& name : splitFieldList(names)) columns.push_back(fieldByName(name).index());
  return columns;
}

// --- The visible rows ---------------------------------------------------------------------

ClientDataset::Row ClientDataset::currentRow() const {
  // The result is a row number in rows_, not a place in the view: with view_ {4, 7} and position_
  // 1 it is 7. It is -1 when the cursor is on no row.
  if (position_ < 0 || position_ >= qsizetype(view_.size())) return -1;
  return view_[size_t(position_)];
}

void ClientDataset::bindFilter() {
  // Names are turned into column numbers once per filter text and structure; setFilter and
  // adoptBatch clear the flag. An unknown name is passed on as -1.
  if (filterBound_) return;
  filterExpression_.bind([this](const QString& name) {
    const Field* f = findField(name);
    return f ? f->index() : -1;
  });
  filterBound_ = true;
}

void ClientDataset::prepareMasterLink() {
  masterColumns_.clear();
  detailColumns_.clear();
  if (!master_ || !master_->active()) return;
  masterColumns_ = master_->resolveFieldList(masterFieldNames_);
  const QStringList masterNames = splitFieldList(masterFieldNames_);
  // The leading index fields pair with the master fields by position: master field LOTE with index
  // "NUMERO;DATA" links LOTE to NUMERO. With fewer index fields than master fields, the detail
  // fields are those with the master's names.
  if (indexColumns_.size() >= masterColumns_.size() && !indexColumns_.empty()) {
    detailColumns_.assign(indexColumns_.begin(), indexColumns_.begin() + qsizetype(masterColumns_.size()));
  } else {
    for (const QString& name : masterNames) detailColumns_.push_back(fieldByName(name).index());
  }
}

bool ClientDataset::passesFilter(Row row) const {
  if (!filtered_ || filterExpression_.isEmpty()) return true;
  return filterExpression_.accepts([this, row](int column) -> const Variant& { return cell(row, column); });
}

// The master's key values on its current row. Without a link: nothing. With a link but no master
// row (closed, empty): an empty key, which no row matches.
std::optional<QList<Variant>> ClientDataset::masterKey() {
  if (!master_) return std::nullopt;
  prepareMasterLink();
  QList<Variant> key;
  if (master_->active() && master_->currentRow() >= 0) {
    for (int column : masterColumns_) key << master_->currentValue(column);
  }
  return key;
}

bool ClientDataset::matchesMaster(Row row, const QList<Variant>& key) const {
  // Needed because a closed master also leaves detailColumns_ empty, and the loop below would then
  // accept the row.
  if (key.isEmpty()) return false;
  for (size_t i = 0; i < detailColumns_.size(); ++i) {
    if (!sameValue(cell(row, detailColumns_[i]), key[qsizetype(i)])) return false;
  }
  return true;
}

void ClientDataset::sortByIndex() {
  if (indexColumns_.empty()) return;
  // The sort is stable and the view is filled in row order, so rows with equal index values stay
  // in the order they were stored.
  std::stable_sort(view_.begin(), view_.end(), [this](Row a, Row b) {
    for (int column : indexColumns_) {
      const int order = compareValues(cell(a, column), cell(b, column));
      if (order != 0) return order < 0;
    }
    return false;
  });
}

// Finds the master's rows by binary search in linkOrder_, a list of row numbers sorted by link
// columns and then index columns, so that moving the master does not scan the whole table. False
// means the shortcut does not apply; view_ is then untouched and rebuildView scans instead.
bool ClientDataset::collectLinkedRows(const QList<Variant>& key) {
  if (key.isEmpty() || detailColumns_.empty()) return false;
  if (!std::all_of(key.begin(), key.end(), ordersByValue)) return false;
  std::vector<int> columns = detailColumns_;
  // Rows of one key are equal in the link columns, so the index columns after them give the order
  // sortByIndex would. A column present in both parts is harmless, as its second comparison ties.
  columns.insert(columns.end(), indexColumns_.begin(), indexColumns_.end());
  // The column list tells which order the saved one was built for, so a changed index or link
  // rebuilds it here. Changed rows do not show in this list, which is why adoptBatch, close and
  // post call forgetLinkOrder.
  if (columns != linkOrderColumns_) {
    linkOrderColumns_ = std::move(columns);
    linkOrderUsable_ = true;
    // One unsuitable cell in a link column rules the list out. The verdict is saved with the
    // columns, so later master moves go to the scan without checking the cells again.
    for (Row row = 0; row < rows_.rowCount() && linkOrderUsable_; ++row) {
      for (int column : detailColumns_)
        linkOrderUsable_ = linkOrderUsable_ && ordersByValue(cell(row, column));
    }
    linkOrder_.clear();
    if (linkOrderUsable_) {
      linkOrder_.resize(size_t(rows_.rowCount()));
      std::iota(linkOrder_.begin(), linkOrder_.end(), Row(0));
      std::stable_sort(linkOrder_.begin(), linkOrder_.end(), [this](Row a, Row b) {
        for (int column : linkOrderColumns_) {
          const int order = compareValues(cell(a, column), cell(b, column));
          if (order != 0) return order < 0;
        }
        return false;
      });
    }
  }
  if (!linkOrderUsable_) return false;
  const auto keyOrder = [this, &key](Row row) {
    for (size_t i = 0; i < detailColumns_.size(); ++i) {
      const int order = compareValues(cell(row, detailColumns_[i]), key[qsizetype(i)]);
      if (order != 0) return order;
    }
    return 0;
  };
  // With link values 3, 5, 5, 8 and key 5, the search stops at the first 5; the loop then takes
  // both fives and ends at 8.
  auto first =
      std::partition_point(linkOrder_.begin(), linkOrder_.end(), [&](Row row) { return keyOrder(row) < 0; });
  for (; first != linkOrder_.end() && keyOrder(*first) == 0; ++first) {
    // Ordering and equality are separate functions, so matchesMaster still decides, giving the
    // same rows as the full scan.
    if (matchesMaster(*first, key) && passesFilter(*first)) view_.push_back(*first);
  }
  return true;
}

// Recomputes the view and places the cursor. `keep` is a row number in rows_, or -1 to start at
// the first visible row; `keepPosition` matters when that row is no longer visible.
void ClientDataset::rebuildView(Row keep, bool keepPosition) {
  const qsizetype oldPosition = position_;
  if (filtered_) bindFilter();
  const std::optional<QList<Variant>> key = masterKey();
  view_.clear();
  if (!key || !collectLinkedRows(*key)) {
    view_.reserve(size_t(rows_.rowCount()));
    for (Row row = 0; row < rows_.rowCount(); ++row) {
      if (key && !matchesMaster(row, *key)) continue;
      if (passesFilter(row)) view_.push_back(row);
    }
    sortByIndex();
  }

  // The cursor stays on the kept row when it is still visible; else at the same place, or first.
  qsizetype position = view_.empty() ? -1 : 0;
  if (keep >= 0) {
    const auto found = std::find(view_.begin(), view_.end(), keep);
    if (found != view_.end()) {
      position = found - view_.begin();
    } else if (keepPosition && !view_.empty()) {
      // If the cursor was at position 4 of five rows and the edited row drops out of the filter,
      // four remain and the cursor goes to position 3.
      position = std::clamp<qsizetype>(oldPosition, 0, qsizetype(view_.size()) - 1);
    }
  }
  position_ = position;
  bof_ = position_ <= 0;
  eof_ = view_.empty();
  // Sent last, when view, cursor and flags agree, because observers may read the dataset or move
  // its cursor from the callback.
  notify(DatasetEvent::RowsChanged);
}

void ClientDataset::setPosition(qsizetype position) {
  const bool moved = position != position_;
  position_ = position;
  // first() on a dataset already at its first row sends nothing, which spares the details a
  // rebuild.
  if (moved) notify(DatasetEvent::Scrolled);
}

// --- Navigation ---------------------------------------------------------------------------

void ClientDataset::checkBrowseMode() {
  requireActive();
  // Typed values are posted, not lost, when the cursor moves. Posting can rebuild the view, so
  // callers must test positions and counts after this call.
  if (state_ == State::Edit || state_ == State::Insert) post();
}

void ClientDataset::first() {
  checkBrowseMode();
  setPosition(view_.empty() ? -1 : 0);
  bof_ = true;
  eof_ = view_.empty();
}

void ClientDataset::last() {
  checkBrowseMode();
  setPosition(qsizetype(view_.size()) - 1);
  eof_ = true;
  bof_ = view_.empty();
}

void ClientDataset::next() {
  checkBrowseMode();
  if (position_ + 1 < qsizetype(view_.size())) {
    setPosition(position_ + 1);
    bof_ = false;
    eof_ = false;
  } else {
    // eof_ is set by trying to pass the last row, not by reaching it, so a loop until eof_ also
    // visits that row. With two rows, the first next() moves to the second and the next one sets
    // eof_ without moving.
    eof_ = true;
  }
}

void ClientDataset::prior() {
  checkBrowseMode();
  if (position_ > 0) {
    setPosition(position_ - 1);
    bof_ = false;
    eof_ = false;
  } else {
    bof_ = true;
  }
}

int ClientDataset::recNo() const {
  return active() && position_ >= 0 ? int(position_) + 1 : 0;
}

void ClientDataset::moveToRecNo(int recNo) {
  checkBrowseMode();
  if (recNo < 1 || recNo > recordCount()) {
    throw DataError(
        QStringLiteral("Registro %1 inexistente no conjunto de dados '%2'.").arg(recNo).arg(name_));
  }
  setPosition(recNo - 1);
  bof_ = eof_ = false;
}

ClientDataset::Bookmark ClientDataset::bookmark() const {
  // A bookmark keeps the row number in rows_, not the position, so it still finds its record after
  // the view is sorted or filtered differently, as long as the row is visible.
  return Bookmark{active() ? currentRow() : -1};
}

bool ClientDataset::bookmarkValid(Bookmark bookmark) const {
  return active() && bookmark.isValid() && std::find(view_.begin(), view_.end(), bookmark.row) != view_.end();
}

void ClientDataset::gotoBookmark(Bookmark bookmark) {
  checkBrowseMode();
  const auto found = std::find(view_.begin(), view_.end(), bookmark.row);
  if (!bookmark.isValid() || found == view_.end()) {
    throw DataError(QStringLiteral("Registro não encontrado no conjunto de dados '%1'.").arg(name_));
  }
  setPosition(found - view_.begin());
  bof_ = eof_ = false;
}

bool ClientDataset::rowMatches(Row row, const std::vector<int>& columns, const QList<Variant>& values,
                               const LocateOptions& options) const {
  const TextCase textCase = options.caseInsensitive ? TextCase::Insensitive : TextCase::Sensitive;
  for (size_t i = 0; i < columns.size(); ++i) {
    const Variant& value = cell(row, columns[i]);
    const Variant& wanted = values[qsizetype(i)];
    // Prefix matching applies when both sides are text; other values in the same key must be
    // equal. "LOTE" finds "LOTE-01", while the number 1 does not find 10.
    const bool partial = options.partialKey && value.isText() && wanted.isText();
    if (partial ? !textStartsWith(value, wanted, options.caseInsensitive)
                : !sameValue(value, wanted, textCase)) {
      return false;
    }
  }
  return true;
}

bool ClientDataset::locate(const QString& fieldNames, const QList<Variant>& values, LocateOptions options) {
  checkBrowseMode();
  const std::vector<int> columns = resolveFieldList(fieldNames);
  if (columns.empty() || qsizetype(columns.size()) != values.size()) {
    throw DataError(QStringLiteral("Localizar em '%1': %2 campo(s) para %3 valor(es).")
                        .arg(name_)
                        .arg(columns.size())
                        .arg(values.size()));
  }
  // The search starts at the first visible row whatever the cursor's place. Without a match the
  // cursor and its flags stay as they were after checkBrowseMode.
  for (size_t position = 0; position < view_.size(); ++position) {
    if (rowMatches(view_[position], columns, values, options)) {
      setPosition(qsizetype(position));
      bof_ = eof_ = false;
      return true;
    }
  }
  return false;
}

// --- Local edits --------------------------------------------------------------------------

const Variant& ClientDataset::currentValue(int column) const {
  requireActive();
  if (column < 0 || column >= columnCount_) {
    throw DataError(QStringLiteral("Índice de campo fora do intervalo: %1.").arg(column));
  }
  // During an edit or insert the buffer is read, so typed values show before they are posted, and
  // an insert can be read even when the view is empty.
  if (state_ == State::Edit || state_ == State::Insert) return editBuffer_[size_t(column)];
  const Row row = currentRow();
  return row < 0 ? nullValue() : cell(row, column);
}

void ClientDataset::edit() {
  requireActive();
  if (state_ == State::Edit || state_ == State::Insert) return;
  const Row row = currentRow();
  if (row < 0) {
    throw DataError(QStringLiteral("Não há registro para editar no conjunto de dados '%1'.").arg(name_));
  }
  // The edit works on a copy, which is why cancel() has nothing to restore in rows_.
  const Variant* cells = rows_.row(row);
  editBuffer_.assign(cells, cells + columnCount_);
  editRow_ = row;
  state_ = State::Edit;
}

void ClientDataset::append() {
  checkBrowseMode();
  editBuffer_.assign(size_t(columnCount_), Variant::null());
  // No row exists yet: the view and cursor stay unchanged until post() appends the record.
  editRow_ = -1;
  state_ = State::Insert;
}

void ClientDataset::setFieldValue(int column, const Variant& value) {
  requireActive();
  if (state_ != State::Edit && state_ != State::Insert) {
    throw DataError(QStringLiteral("O conjunto de dados '%1' não está em modo de edição.").arg(name_));
  }
  const FieldDef& def = defs_[column];
  editBuffer_[size_t(column)] = coerceToFieldType(value, def.type);
  notify(DatasetEvent::ValueChanged);
}

void ClientDataset::post() {
  requireActive();
  if (state_ != State::Edit && state_ != State::Insert) return;
  Row row = editRow_;
  const bool inserting = state_ == State::Insert;
  // Without a filter, index or master, a record's place in the view cannot depend on its values,
  // so the view is updated in place and the rebuild is avoided.
  const bool affectsView = filtered_ || !indexColumns_.empty() || master_ != nullptr;
  if (inserting) {
    // The count before appendRow is the new row's number.
    row = rows_.rowCount();
    std::move(editBuffer_.begin(), editBuffer_.end(), rows_.appendRow());
    if (!affectsView) view_.push_back(row);
  } else {
    std::move(editBuffer_.begin(), editBuffer_.end(), rows_.row(row));
  }
  editBuffer_.clear();
  // A changed value may sort elsewhere and a new row is missing from the saved order, so it must
  // go before rebuildView uses it.
  forgetLinkOrder();
  // Set before observers are told: one that navigates from its callback would otherwise meet
  // checkBrowseMode in edit state and post again.
  state_ = State::Browse;
  if (affectsView) {
    rebuildView(row, true);
    return;
  }
  const auto found = std::find(view_.begin(), view_.end(), row);
  position_ = found - view_.begin();
  bof_ = eof_ = false;
  // An appended row is a new visible row; an edited one only changed its values in place.
  notify(inserting ? DatasetEvent::RowsChanged : DatasetEvent::ValueChanged);
}

void ClientDataset::cancel() {
  if (state_ != State::Edit && state_ != State::Insert) return;
  editBuffer_.clear();
  state_ = State::Browse;
  notify(DatasetEvent::ValueChanged);
}

// --- Filter, index, master ----------------------------------------------------------------

void ClientDataset::setFilter(const QString& text) {
  if (text == filterText_) return;
  // Parsed before anything changes, so an exception from the parser leaves the old filter and a
  // pending edit as they were.
  FilterExpression parsed = FilterExpression::parse(text);
  if (active()) checkBrowseMode();
  filterText_ = text;
  filterExpression_ = std::move(parsed);
  filterBound_ = false;
  if (active() && filtered_) applyFilterChange();
}

void ClientDataset::setFiltered(bool on) {
  if (on == filtered_) return;
  if (active()) checkBrowseMode();
  filtered_ = on;
  if (active()) applyFilterChange();
}

void ClientDataset::applyFilterChange() {
  const Row row = currentRow();
  const bool wasBof = bof_, wasEof = eof_;
  rebuildView(row, false);
  // rebuildView sets the flags as for a fresh view. If the same row is still current they are put
  // back, so a cursor that had run past the end still reports it.
  if (row >= 0 && currentRow() == row) {
    bof_ = wasBof;
    eof_ = wasEof;
  }
}

void ClientDataset::setIndexFieldNames(const QString& names) {
  if (active()) {
    checkBrowseMode();
    // Resolved before the names are stored, so an unknown field throws with the old index intact.
    // On a closed dataset the names are kept unchecked until adoptBatch resolves them.
    std::vector<int> columns = resolveFieldList(names);
    indexFieldNames_ = names;
    indexColumns_ = std::move(columns);
    rebuildView(currentRow(), false);
  } else {
    indexFieldNames_ = names;
  }
}

void ClientDataset::setMasterSource(ClientDataset* master, const QString& masterFields) {
  if (master == this)
    throw DataError(QStringLiteral("Um conjunto de dados não pode ser mestre de si mesmo."));
  if (active()) checkBrowseMode();
  // The observer number belongs to the old master, so it is withdrawn before master_ is replaced.
  if (master_ && masterObserverId_ >= 0) master_->removeObserver(masterObserverId_);
  master_ = master;
  masterFieldNames_ = masterFields;
  masterObserverId_ = -1;
  if (master_) {
    masterObserverId_ = master_->addObserver([this](DatasetEvent event) { onMasterEvent(event); });
  }
  if (active()) rebuildView(-1, false);
}

void ClientDataset::clearMasterSource() {
  setMasterSource(nullptr, QString());
}

void ClientDataset::onMasterEvent(DatasetEvent event) {
  if (event == DatasetEvent::Destroyed) {
    // The pointer is cleared before the rebuild, which then runs without a link and shows the rows
    // of all masters, subject to the filter. The registration needs no removal, as it goes with
    // the master.
    master_ = nullptr;
    masterObserverId_ = -1;
    if (active()) rebuildView(-1, false);
    return;
  }
  if (!active()) return;
  // Values typed into the master are not posted yet; the detail follows on post.
  if (event == DatasetEvent::ValueChanged) return;
  // A pending detail edit is saved before the view changes to another master row, since its record
  // may no longer be visible afterwards.
  if (state_ == State::Edit || state_ == State::Insert) post();
  rebuildView(-1, false);
}

// --- Watching -----------------------------------------------------------------------------

int ClientDataset::addObserver(Observer observer) {
  // Numbers are not reused, so removing an observer by an old number cannot take out a later one.
  const int id = nextObserverId_++;
  observers_.push_back({id, std::move(observer)});
  return id;
}

void ClientDataset::removeObserver(int id) {
  std::erase_if(observers_, [id](const ObserverEntry& e) { return e.id == id; });
}

void ClientDataset::notify(DatasetEvent event) {
  if (observers_.empty()) return;
  // A copy: an observer may add or remove observers while it runs; one removed meanwhile is
  // not called any more.
  const std::vector<ObserverEntry> current = observers_;
  // An observer added by a callback is not in the copy, so it first hears of the next event.
  for (const ObserverEntry& entry : current) {
    const bool stillThere = std::any_of(observers_.begin(), observers_.end(),
                                        [&](const ObserverEntry& e) { return e.id == entry.id; });
    if (stillThere) entry.callback(event);
  }
}

}  // namespace korva::data
