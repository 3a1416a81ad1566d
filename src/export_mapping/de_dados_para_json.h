#pragma once

#include <QString>

// One mapping from a database column (as the column of a query result) to a field of the
// external traceability service's JSON interface.

// Kind of JSON value; ordinal values are part of the interface (0 to 6).
enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
 public:
  TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI,
                   TJSONTipoCampo ATipoDoCampoJSon);

  const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
  void SetNomeColunaDataSet(const QString& value) { FNomeColunaDataSet = value; }
  const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
  void SetNomeColunaAPI(const QString& value) { FNomeColunaAPI = value; }
  TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
  void SetTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

 private:
  QString FNomeColunaDataSet;
  QString FNomeColunaAPI;
  TJSONTipoCampo FTipoDoCampoJSON;
};
