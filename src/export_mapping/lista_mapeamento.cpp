/*
 * Keeps mappings in insertion order and finds them by a linear scan from the front.
 */
#include "export_mapping/lista_mapeamento.h"

void TListaMapeamento::Add(const QString& key, std::unique_ptr<TDeDadosParaJSON> mapping) {
  // With two equal keys both entries count, but Find keeps returning the earlier one.
  FEntries.push_back(Entry{key, std::move(mapping)});
}

int TListaMapeamento::IndexOf(const QString& key) const {
  for (std::size_t i = 0; i < FEntries.size(); ++i) {
    if (FEntries[i].key.compare(key, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  }
  return -1;
}

const TDeDadosParaJSON* TListaMapeamento::Find(const QString& key) const {
  const int index = IndexOf(key);
  return index < 0 ? nullptr : FEntries[index].mapping.get();
}

int TListaMapeamento::Clear() {
  int freed = 0;
  for (Entry& entry : FEntries) {
    // An entry added with a null mapping is skipped, so the result can be below Count().
    if (entry.mapping) {
      entry.mapping.reset();
      ++freed;
    }
  }
  FEntries.clear();
  return freed;
}
