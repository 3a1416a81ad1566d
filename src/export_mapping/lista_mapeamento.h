#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "export_mapping/de_dados_para_json.h"

// An ordered list of text keys, each owning one mapping. Not sorted; a key may repeat. Lookups
// ignore letter case and find the first entry with the key.
class TListaMapeamento {
 public:
  void Add(const QString& key, std::unique_ptr<TDeDadosParaJSON> mapping);

  int Count() const { return static_cast<int>(FEntries.size()); }
  const QString& Key(int index) const { return FEntries.at(index).key; }
  const TDeDadosParaJSON& Item(int index) const { return *FEntries.at(index).mapping; }

  // Index of the first entry whose key equals `key` without regard to case, or -1.
  int IndexOf(const QString& key) const;
  // The first mapping with that key, or nullptr.
  const TDeDadosParaJSON* Find(const QString& key) const;

  // Frees every mapping in order; returns how many were freed.
  int Clear();

 private:
  struct Entry {
    QString key;
    std::unique_ptr<TDeDadosParaJSON> mapping;
  };
  std::vector<Entry> FEntries;
};
