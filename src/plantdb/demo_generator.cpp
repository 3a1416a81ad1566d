/*
 * Fills the plant database with a demo plant inside one transaction: reference rows first, then
 * the day before the main day, the main day itself and older days. A day is planned in memory
 * before its animals are written: lots and animals, places in chambers, chamber openings, pH
 * readings, and then the destinations that follow from them. The random choices come from one
 * generator seeded by the options, so the order of draws is part of the result, and adding or
 * moving one changes the data after it. Ids are running counters kept for the whole run.
 */
#include "plantdb/demo_generator.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "plantdb/company_logo.h"
#include "plantdb/demo_catalog.h"
#include "plantdb/demo_random.h"
#include "plantdb/demo_small_lots.h"
#include "plantdb/destination_rules.h"
#include "plantdb/sqlite_insert.h"
#include "platform/sqlite/exec_script.h"

namespace korva::plantdb {
namespace {

using namespace demo;

// A time span in days, to the whole second: a DATE holds no fraction of a second.
double minutes(double m) {
  // 0.12 minutes is 7.2 seconds, which rounds to 7 and gives 7/86400 of a day.
  return std::round(m * 60) / (kMinutesPerDay * 60);
}

// The pattern has to take long values (%ld); when it has one conversion, b is ignored. Text beyond
// 63 characters is cut, not written past the buffer.
std::string format(const char* pattern, long a, long b = 0) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, a, b);
  return buffer;
}

struct LineSetup {
  int id;
  int company;
  const char* descricao;
  int ativa;
  // The generator does not look at this when it hands out animals; only weight decides whether a
  // line slaughters.
  char tipoProcesso;
  const char* sif;
  const char* localProducao;
  int weight;             // share of the day's animals, percent (0: the line slaughters nothing)
  bool steadyPh = false;  // every pH reading of the line falls within 5.45 to 5.95
};

// Line 1 ends its main day with the small lots, and its second regular chamber is opened twice.
constexpr int kMainLine = 1;
// The small lots are only planned when the line keeps at least this many animals for its regular lots.
constexpr int kMinimumRegularAnimals = 30;

// The weights add up to 100. The first row also takes the animals lost to rounding, so it has to
// be a line that slaughters. Within a company, lots are numbered in the order of these rows.
const LineSetup kLines[] = {
    {1, 1, "ABATE BOVINOS - LINHA 1", 1, 'M', "2543", "Promissão-SP", 50},
    {2, 1, "ABATE BOVINOS - LINHA 2", 1, 'M', nullptr, nullptr, 25},
    {3, 1, "DESOSSA", 1, 'D', "2543", "Promissão-SP", 0},
    {4, 1, "ABATE BOVINOS - LINHA 3 (DESATIVADA)", 0, 'M', "2543", "Promissão-SP", 0},
    {10, 2, "ABATE BOVINOS", 1, 'M', "4267", "Barra do Garças-MT", 16},
    // Buffalo carcasses chill longer before the reading: no pH anomaly on this line.
    {11, 2, "ABATE BÚFALOS", 1, 'M', "4267", nullptr, 4, true},
    {20, 3, "ABATE BOVINOS - MARINGÁ", 1, 'M', nullptr, nullptr, 5},
};

struct CompanySetup {
  int codigo;
  bool perSide;                      // UTILIZA_DESCLASSIFICACAO_BANDA = 1: each side is classified on its own
  // Filled by writeChambers. A company whose lines have a weight needs at least one entry, because
  // placeInChambers divides by the number of chambers.
  std::vector<int> coolingChambers;  // active chambers of type 'C' filled in slaughter order
  std::vector<int> annexChambers;    // active chambers of type 'C' that hold only the small lots
};

// Has to stay below 100, since addressId reserves a hundred numbers for each chamber.
constexpr int kRailsPerChamber = 12;
// A chamber takes at least this many carcasses before the next one is used, so that the carcass
// list of a chamber runs over more than one page even on a small demo day (the chamber mapping's
// first edition lists side A of each carcass and only the B sides hung on an address of their own).
constexpr int kMinimumChamberLoad = 75;

// The rail counts from 0: chamber 11 has the addresses 1101 for rail 0 to 1112 for rail 11.
long addressId(int chamberId, int rail) {
  return chamberId * 100L + rail + 1;
}

// One slaughtered animal while the day is being planned.
struct Animal {
  // Two-element arrays here and in the facts hold side A at index 0 and side B at index 1. The pH
  // values are whole hundredths, 624 for 6.24.
  AnimalFacts facts;
  long id = 0;
  int line = 0;
  long lotId = 0;
  // Slaughter number within the line and the day, running on from lot to lot; it sets the time of
  // slaughter and the reading order in the chamber.
  int seq = 0;
  int annex = -1;  // small-lot animals: which annex chamber of the company holds the carcass
  int rail[2] = {0, 0};
  // True when side B hangs somewhere other than side A. Only then does the record carry a B
  // address; otherwise that column stays NULL.
  bool ownAddressB = false;
  long opening[2] = {0, 0};  // chamber opening that read the side's pH; 0: none
  bool graxaria[2] = {false, false};
  // A side set to false gets no typification row, and its id in the slaughter record stays NULL.
  bool typified[2] = {true, true};
  // Leaves result and motive of the slaughter record NULL, although the destinations of the
  // stations are still written.
  bool unclassified = false;
};

// Throws for an unknown id rather than falling back to a line, since the company of the record is
// taken from the result.
const LineSetup& lineById(int id) {
  for (const LineSetup& line : kLines) {
    if (line.id == id) return line;
  }
  throw std::out_of_range("linha de produção desconhecida");
}

struct Opening {
  long id;
  int chamberId;
  int line;
  // False for a chamber still loading: its dates are written as NULL and its sides have no
  // reading.
  bool closed = true;
  bool maturacao = false;
  // Day counts since 1899-12-30 with the time as the fraction. They are computed for an unclosed
  // chamber too, where fechamento still supplies the slaughter day.
  double fechamento = 0, abertura = 0, inicioColeta = 0, fimColeta = 0;
  std::optional<long> funcionario;
  // Readings written so far. It spaces the reading times and, once the day's animals are done,
  // gives the end of the collection.
  int items = 0;
};

// Meant for a single write() on one connection, which it borrows. The counters start at zero
// whatever the tables already hold, so the ids begin at 1 again with each new writer.
class DemoWriter {
 public:
  DemoWriter(sqlite3* db, const DemoOptions& options)
      : db_(db), options_(options), random_(options.seed), mainDay_(daysSince1899(options.date)) {}

  DemoSummary write() {
    writeReferenceData();
    // A quarter of the main day, but at least one animal: 3 / 4 is 0 and becomes 1.
    const int previousDayAnimals = std::max(1, options_.animals / 4);
    writeDay(mainDay_ - 1, previousDayAnimals, false);
    writeDay(mainDay_, options_.animals, true);
    // Starts at two because the day before is already written; historyDays = 3 gives the days 2, 3
    // and 4 back. History comes last, so its size does not disturb the draws of the main day, and
    // its older days carry the higher ids.
    for (int back = 2; back < 2 + options_.historyDays; ++back)
      writeDay(mainDay_ - back, options_.historyAnimals, false);
    return summary_;
  }

 private:
  // ----- reference data -------------------------------------------------------------------------

  void writeReferenceData() {
    // Values are bound in the order of the column list, and run() ends each row, so a chain split
    // over two statements still describes one row.
    SqliteInsert empresa(
        db_,
        "INSERT INTO KORVA_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, SIF,"
        " CIDADE, UF, LOGOTIPO) VALUES (?,?,?,?,?,?,?,?)");
    empresa.integer(1)
        .text("Frigorífico Korva Ltda")
        .text("KORVA CARNES")
        .text("12345678000190")
        .text("2543");
    empresa.text("Promissão").text("SP").blob(demoCompanyLogoBmp()).run();
    empresa.integer(2).text("Korva Carnes do Centro-Oeste S.A.").text("KORVA MT").text("98765432000110");
    empresa.text("4267").text("Barra do Garças").text("MT").null().run();
    empresa.integer(3).text("Frigorífico Korva do Paraná Ltda").text("KORVA PR").text("45678912000135");
    empresa.text("3390").text("Maringá").text("PR").null().run();

    SqliteInsert parametros(db_,
                            "INSERT INTO KORVA_PEC__PARAMETROS (CODIGO_EMPRESA, DATA_EMISSAO_RELATORIO,"
                            " UTILIZA_DESCLASSIFICACAO_BANDA, OBSERVACAO_CHECAGEM_PH) VALUES (?,?,?,?)");
    parametros.integer(1).integer(1).integer(1).text(
        "Conferir o pH de 10% das meias carcaças de cada câmara.");
    parametros.run();
    parametros.integer(2).integer(0).integer(0).null().run();
    // Company 3 has no parameters row: the reports read both flags as 0.
    companies_ = {{1, true, {}, {}}, {2, false, {}, {}}, {3, false, {}, {}}};

    SqliteInsert linha(
        db_,
        "INSERT INTO KORVA_PCP__LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, ATIVA,"
        " TIPO_PROCESSO, SIF, LOCAL_PRODUCAO) VALUES (?,?,?,?,?,?,?)");
    for (const auto& l : kLines) {
      linha.integer(l.id).integer(l.company).text(l.descricao).integer(l.ativa);
      linha.text(std::string(1, l.tipoProcesso)).text(l.sif).text(l.localProducao).run();
    }

    // Entities and farms come before the lots that refer to them. writeChambers adds to the
    // chamber lists of companies_, so it has to run after the assignment above, and it finds the
    // companies by position.
    writeEntitiesAndFarms();
    writeCatalogs();
    writeChambers();
  }

  void writeEntitiesAndFarms() {
    SqliteInsert entidade(
        db_,
        "INSERT INTO KORVA_VEN__ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE,"
        " CPF_CNPJ, CIDADE, UF) VALUES (?,?,?,?,?,?,?)");
    const auto employees = employeeNames();
    for (std::size_t i = 0; i < employees.size(); ++i) {
      const long id = static_cast<long>(i) + 1;
      entidade.integer(id).integer(5000 + id).text(employees[i]).text("F");
      // Pads to eleven digits; the base already has that many, so employee 1 gets 31400007717.
      entidade.text(format("%011ld", 31400000000L + id * 7717)).text("Promissão").text("SP").run();
    }
    const auto owners = ownerNames();
    const auto farmList = farms();
    for (std::size_t i = 0; i < owners.size(); ++i) {
      // Owner ids start at 101, which leaves room for a hundred employees below them; farmOwner
      // counts on the same start.
      const long id = static_cast<long>(i) + 101;
      // Owners take the town of the farm at the same position, wrapping round should there be more
      // owners than farms. It need not be a farm they own.
      const Farm& home = farmList[i % farmList.size()];
      entidade.integer(id).integer(1000 + id).text(owners[i]).text("P");
      entidade.text(format("%011ld", 10200000000L + id * 104729)).text(home.cidade).text(home.uf).run();
    }
    SqliteInsert propriedade(
        db_,
        "INSERT INTO KORVA_PEC__PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME,"
        " CIDADE, UF, CODIGO_ERAS) VALUES (?,?,?,?,?,?)");
    for (std::size_t i = 0; i < farmList.size(); ++i) {
      const long id = static_cast<long>(i) + 1;
      // The same rule as farmIsEras, which steers the choice of destinations. If the two differed,
      // lots for traceability markets could come from farms without a code.
      const bool eras = id % 3 != 2;
      propriedade.integer(id).integer(farmOwner(id)).text(farmList[i].nome).text(farmList[i].cidade);
      propriedade.text(farmList[i].uf);
      if (eras) {
        // Farm 1 in SP gets ERAS-SP-0037, from 1 * 37 padded to four digits.
        propriedade.text(std::string("ERAS-") + farmList[i].uf + format("-%04ld", id * 37));
      } else {
        propriedade.null();
      }
      propriedade.run();
    }
  }

  // Farm 1 gives 101 + 7 = 108, farm 24 gives 101, and farm 25 is back at 108.
  static long farmOwner(long farmId) { return 101 + (farmId * 7) % static_cast<long>(ownerNames().size()); }
  static bool farmIsEras(long farmId) { return farmId % 3 != 2; }

  void writeCatalogs() {
    SqliteInsert idade(db_, "INSERT INTO KORVA_PEC__IDADE (ID_IDADE, DESCRICAO) VALUES (?,?)");
    for (std::size_t i = 0; i < ages().size(); ++i)
      idade.integer(static_cast<long>(i) + 1).text(ages()[i]).run();
    SqliteInsert raca(db_, "INSERT INTO KORVA_PEC__RACA (ID_RACA, DESCRICAO) VALUES (?,?)");
    for (std::size_t i = 0; i < breeds().size(); ++i)
      raca.integer(static_cast<long>(i) + 1).text(breeds()[i]).run();

    SqliteInsert destino(db_,
                         "INSERT INTO KORVA_PEC__DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, ATIVO,"
                         " TIPO_DESTINO, PRIORIDADE, CLASSIFICACAO_RASTREABILIDADE, EXIGE_RASTREABILIDADE,"
                         " MINIMO_PH, LIMITE_PH, MINIMO_PH_MATURADO, LIMITE_PH_MATURADO)"
                         " VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const auto& d : destinations()) {
      destino.integer(d.id).text(d.sigla).text(d.descricao).integer(d.ativo).text(std::string(1, d.tipo));
      destino.integer(d.prioridade).text(d.classificacaoRastreabilidade).integer(d.exigeRastreabilidade);
      destino.real(d.minimoPh).real(d.limitePh).real(d.minimoPhMaturado).real(d.limitePhMaturado).run();
    }
    SqliteInsert motivo(
        db_,
        "INSERT INTO KORVA_PEC__MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO, SIGLA_ETIQUETA)"
        " VALUES (?,?,?,?)");
    for (const auto& m : motives())
      motivo.text(m.sigla).integer(m.codigo).text(m.descricao).text(m.siglaEtiqueta).run();
    SqliteInsert destinoMotivo(db_,
                               "INSERT INTO KORVA_PEC__DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE,"
                               " MOTIVO_DESCLASSIFICACAO, DESCLASSIFICA) VALUES (?,?,?)");
    // Rows with desclassifica 0 are stored as well, so a tolerated motive can be told from one
    // without a row.
    for (const auto& dm : disqualifyingMotives()) {
      destinoMotivo.integer(dm.destination).text(dm.motive).integer(dm.desclassifica).run();
    }
    SqliteInsert ponto(
        db_, "INSERT INTO KORVA_PEC__PONTO_CONTROLE (PONTO_CONTROLE, DESCRICAO, ORDEM) VALUES (?,?,?)");
    for (const auto& p : controlPoints()) {
      ponto.text(p.codigo).text(p.descricao);
      // A point without order is stored as NULL, not 0, so the table keeps the difference.
      if (p.ordem) {
        ponto.integer(*p.ordem);
      } else {
        ponto.null();
      }
      ponto.run();
    }
  }

  void writeChambers() {
    SqliteInsert almox(db_,
                       "INSERT INTO KORVA_MAT__ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO)"
                       " VALUES (?,?,?)");
    almox.integer(10).integer(1).text("CÂMARAS FRIAS - PROMISSÃO").run();
    almox.integer(11).integer(1).text("EXPEDIÇÃO - PROMISSÃO").run();
    almox.integer(20).integer(2).text("CÂMARAS FRIAS - BARRA DO GARÇAS").run();
    almox.integer(30).integer(3).text("CÂMARAS FRIAS - MARINGÁ").run();

    SqliteInsert camara(
        db_,
        "INSERT INTO KORVA_MAT__CAMARA (ID_CAMARA, CODIGO_CAMARA, NUMERO_CAMARA, DESCRICAO, ATIVO,"
        " TIPO_CAMARA, CAPACIDADE) VALUES (?,?,?,?,?,?,?)");
    SqliteInsert endereco(db_,
                          "INSERT INTO KORVA_MAT__ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO,"
                          " CODIGO_ALMOXARIFADO, ID_CAMARA, ENDERECO) VALUES (?,?,?,?)");
    // Writes a chamber and its rail addresses. The address id comes from the chamber id but the
    // text from the plant's number: chamber 11 with number 1 has address 1101, shown as C01-TR01.
    // The caller adds the id to a company's list when carcasses may hang there.
    auto addChamber = [&](int id, int codigo, int numero, const std::string& descricao, int ativo, char tipo,
                          int almoxarifado, int rails) {
      camara.integer(id).integer(codigo).integer(numero).text(descricao).integer(ativo);
      camara.text(std::string(1, tipo)).integer(tipo == 'C' ? 700 : 300).run();
      for (int r = 0; r < rails; ++r) {
        endereco.integer(addressId(id, r)).integer(almoxarifado).integer(id);
        endereco.text(format("C%02ld-TR%02ld", numero, r + 1)).run();
      }
    };
    // Chamber ids are the system's own keys: none equals the number the plant gives the chamber.
    for (int n = 1; n <= 18; ++n) {
      addChamber(10 + n, 100 + n, n, format("RESFRIAMENTO %02ld", n), 1, 'C', 10, kRailsPerChamber);
      companies_[0].coolingChambers.push_back(10 + n);
    }
    // Two chambers of one company under the same description.
    for (int n = 19; n <= 20; ++n) {
      // The annexes stay out of coolingChambers, so regular carcasses are not spread into them.
      addChamber(10 + n, 100 + n, n, "RESFRIAMENTO ANEXO", 1, 'C', 10, kRailsPerChamber);
      companies_[0].annexChambers.push_back(10 + n);
    }
    // These three chambers are in no company list: they exist in the tables, but no carcass is
    // placed in them.
    addChamber(31, 121, 21, "RESFRIAMENTO 21 (MANUTENÇÃO)", 0, 'C', 10, kRailsPerChamber);
    addChamber(32, 150, 30, "TÚNEL DE CONGELAMENTO", 1, 'T', 10, 4);
    addChamber(33, 160, 40, "ESTOCAGEM DE MIÚDOS", 1, 'E', 10, 4);
    for (int n = 1; n <= 6; ++n) {
      addChamber(40 + n, 200 + n, n, format("RESFRIAMENTO %02ld", n), 1, 'C', 20, kRailsPerChamber);
      companies_[1].coolingChambers.push_back(40 + n);
    }
    for (int n = 1; n <= 2; ++n) {
      addChamber(50 + n, 300 + n, n, format("RESFRIAMENTO %02ld", n), 1, 'C', 30, kRailsPerChamber);
      companies_[2].coolingChambers.push_back(50 + n);
    }
    for (int d = 1; d <= 4; ++d) {
      // Dock addresses belong to no chamber. Their ids from 9001 lie above the highest rail
      // address, 5212 for chamber 52.
      endereco.integer(9000 + d).integer(11).null().text(format("DOCA %02ld", d)).run();
    }
  }

  // ----- one slaughter day ----------------------------------------------------------------------

  void writeDay(long day, int animals, bool isMainDay) {
    // Each line slaughters its share of the day; what rounding leaves over goes to the first line.
    std::map<int, int> perLine;
    int assigned = 0;
    for (const LineSetup& line : kLines) {
      perLine[line.id] = animals * line.weight / 100;
      assigned += perLine[line.id];
    }
    perLine[kLines[0].id] += animals - assigned;
    std::vector<Animal> herd;
    for (const CompanySetup& company : companies_) {
      std::vector<Animal> companyHerd;
      // Counts lots through all lines of the company for the day, so two lines do not share a lot
      // sequence.
      int lotSequence = 0;
      for (const LineSetup& line : kLines) {
        if (line.company != company.codigo || perLine[line.id] == 0) continue;
        planLine(day, line, company, perLine[line.id], isMainDay, lotSequence, companyHerd);
      }
      if (companyHerd.empty()) continue;
      // Runs once the company's lines are planned, because the share of each chamber depends on
      // the total.
      placeInChambers(company, companyHerd);
      // Copied only after placing. From openChambers on, pointers into herd are held, so it must
      // not grow after this loop.
      herd.insert(herd.end(), companyHerd.begin(), companyHerd.end());
    }
    if (isMainDay) markUnclassified(herd);
    // The order matters: openChambers assigns the openings, recordPhReadings uses them to decide
    // which sides were read and adds the pH anomalies, and writeAnimals derives the destinations
    // from those anomalies.
    std::vector<Opening> openings = openChambers(day, herd, isMainDay);
    recordPhReadings(herd, openings);
    writeAnimals(day, herd, openings);
  }

  void planLine(long day, const LineSetup& line, const CompanySetup& company, int count, bool isMainDay,
                int& lotSequence, std::vector<Animal>& companyHerd) {
    // The small lots need room besides the regular ones; on a day too small for both they are left
    // out and the line has regular lots only.
    const bool withSmallLots =
        isMainDay && line.id == kMainLine && count >= smallLotAnimals() + kMinimumRegularAnimals;
    int remaining = count - (withSmallLots ? smallLotAnimals() : 0);
    int seq = 0;
    while (remaining > 0) {
      int size = std::min(remaining, random_.between(60, 140));
      // A rest below 25 joins the current lot: with 150 left and 130 drawn, 20 would remain, so
      // the lot takes 150. A lot under 25 therefore appears only when the line itself had so few
      // animals.
      if (remaining - size < 25) size = remaining;
      remaining -= size;
      // Written before its animals are planned, because planAnimal looks up the destination that
      // writeLot remembers.
      const long lotId = writeLot(day, line, ++lotSequence, size);
      for (int i = 0; i < size; ++i) companyHerd.push_back(planAnimal(lotId, line, company, ++seq));
    }
    if (!withSmallLots) return;
    for (const SmallLot& lot : smallLots()) {
      const long lotId =
          writeLot(day, line, ++lotSequence, static_cast<int>(lot.animals.size()), lot.destination);
      for (Peculiarity peculiarity : lot.animals) {
        // Drawn like any other animal, then adjusted, so a small-lot animal also keeps its random
        // traits where the peculiarity does not replace them. Coming last, these animals have the
        // highest slaughter numbers of the line.
        Animal a = planAnimal(lotId, line, company, ++seq);
        a.annex = lot.annex;
        a.unclassified = lot.unclassified;
        applyPeculiarity(a, peculiarity);
        companyHerd.push_back(a);
      }
    }
  }

  // What makes a small-lot animal the case its peculiarity names (demo_small_lots.h).
  static void applyPeculiarity(Animal& a, Peculiarity peculiarity) {
    // Repeats one finding, so the same motive can stand several times at one point and lists with
    // and without duplicates differ.
    auto record = [&](const char* point, int order, const char* band, const char* motive, int times) {
      for (int i = 0; i < times; ++i) a.facts.anomalies.push_back({point, order, band, motive, 0.0});
    };
    switch (peculiarity) {
      case Peculiarity::None:
        break;
      case Peculiarity::TroughSideA:
        // Drops trough findings drawn at random first, so that the one added next is the only one
        // at that point.
        std::erase_if(a.facts.anomalies, [](const AnomalyEvent& e) { return e.order == kOrderCal; });
        record("CAL", kOrderCal, "A", "HEMA", 1);
        break;
      case Peculiarity::TroughWholeCarcass:
        std::erase_if(a.facts.anomalies, [](const AnomalyEvent& e) { return e.order == kOrderCal; });
        record("CAL", kOrderCal, "AB", "CONT", 1);
        break;
      case Peculiarity::TwoChamberCodes:
        record("CAM", kOrderCam, "A", "CONT", 1);
        record("CAM", kOrderCam, "A", "FRAT", 1);
        break;
      case Peculiarity::ManyChamberCodes:
        record("CAM", kOrderCam, "A", "CONT", 6);
        record("CAM", kOrderCam, "A", "HEMA", 4);
        record("CAM", kOrderCam, "A", "FRAT", 2);
        record("CAM", kOrderCam, "A", "CONTB", 2);
        break;
      case Peculiarity::TwoPhCodes:
        a.facts.ph[1] = 624;  // above 6.00: the station also records a high pH
        record("PH", kOrderPh, "B", "HEMA", 1);
        break;
      case Peculiarity::ManyPhCodes:
        // Above the 600 limit, so once the side is read the station adds PHA to the 13 findings
        // recorded below.
        a.facts.ph[0] = 631;
        record("PH", kOrderPh, "A", "CONT", 6);
        record("PH", kOrderPh, "A", "HEMA", 4);
        record("PH", kOrderPh, "A", "FRAT", 3);
        break;
      case Peculiarity::NotTypified:
        // Both sides go without a typification; the rest of the animal stays as drawn.
        a.typified[0] = a.typified[1] = false;
        break;
      case Peculiarity::SideBNotTypified:
        a.typified[1] = false;
        break;
    }
  }

  long writeLot(long day, const LineSetup& line, int sequencia, int size,
                std::optional<int> destination = {}) {
    const long orderId = ++lastOrder_;
    long farm = random_.between(1, static_cast<int>(farms().size()));
    // A lot for a destination that requires traceability comes from an ERAS farm (the next farm is one).
    if (destination && destinationById(*destination).exigeRastreabilidade && !farmIsEras(farm)) ++farm;
    // Without a given destination the farm decides: its ERAS status selects the table of shares.
    if (!destination) destination = chooseLotDestination(farmIsEras(farm));
    SqliteInsert ordem(
        db_,
        "INSERT INTO KORVA_PEC__ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA,"
        " ID_LINHA_PRODUCAO, ID_ENTIDADE_PECUARISTA, ID_PROPRIEDADE_RURAL, DATA_COMPRA, QUANTIDADE)"
        " VALUES (?,?,?,?,?,?,?)");
    ordem.integer(orderId).integer(line.company).integer(line.id).integer(farmOwner(farm)).integer(farm);
    // Bought 3 to 12 days before the slaughter.
    ordem.real(static_cast<double>(day - random_.between(3, 12))).integer(size).run();
    writeReceipts(day, orderId, farm, size);
    // Each order has exactly one lot, and both share one number.
    const long lotId = orderId;
    SqliteInsert lote(db_,
                      "INSERT INTO KORVA_PEC__LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA,"
                      " NUMERO_LOTE, DATA, ID_DESTINO_ABATE, QUANTIDADE) VALUES (?,?,?,?,?,?,?)");
    // Order 7 with a main day in 2024 gives 2024/00007. The year is that of the main day, also for
    // earlier days.
    lote.integer(lotId).integer(orderId).integer(sequencia).text(
        format("%ld/%05ld", options_.date.year, orderId));
    lote.real(static_cast<double>(day)).integer(*destination).integer(size).run();
    // planAnimal reads this with operator[], which would yield destination 0 for a lot not entered
    // here.
    lotDestination_[lotId] = *destination;
    ++summary_.lots;
    return lotId;
  }

  // ERAS farms go 60% to kDestUE and 20% each to kDestCHL and kDestCHN. Other farms go 30% each to
  // kDestRUS and kDestCHN, 15% each to kDestARA and kDestCHL, and 10% to kDestMI. The draw gives
  // kDestUE only to ERAS farms, since that market requires traceability.
  int chooseLotDestination(bool erasFarm) {
    const int draw = random_.between(1, 100);
    if (erasFarm) return draw <= 60 ? kDestUE : draw <= 80 ? kDestCHL : kDestCHN;
    return draw <= 30   ? kDestRUS
           : draw <= 60 ? kDestCHN
           : draw <= 75 ? kDestARA
           : draw <= 90 ? kDestCHL
                        : kDestMI;
  }

  void writeReceipts(long day, long orderId, long farm, int size) {
    SqliteInsert recebimento(
        db_,
        "INSERT INTO KORVA_PEC__RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO,"
        " DATA_RECEBIMENTO, QUANTIDADE) VALUES (?,?,?,?)");
    SqliteInsert gta(
        db_,
        "INSERT INTO KORVA_PEC__GTA (ID_GTA, ID_RECEBIMENTO_GADO, NUMERO_GTA, SERIE, UF) VALUES (?,?,?,?,?)");
    const int trucks = random_.chancePerMille(100) ? 2 : 1;
    for (int t = 0; t < trucks; ++t) {
      const long id = ++lastReceipt_;
      // The second truck takes the odd animal, so the parts add up to the lot: 61 becomes 30 and
      // 31.
      const int quantity = trucks == 1 ? size : (t == 0 ? size / 2 : size - size / 2);
      recebimento.integer(id)
          .integer(orderId)
          .real(day - 1 + minutes(random_.between(300, 1200)))
          .integer(quantity);
      recebimento.run();
      // About one receipt in twenty has no GTA row, so readers of the table have to cope with a
      // missing one.
      if (random_.chancePerMille(950)) {
        gta.integer(++lastGta_).integer(id).text(format("%06ld", random_.between(100000, 999999)));
        // Farm ids start at 1, the list at 0. The state is that of the farm of origin.
        gta.text(std::string(1, "ABCDE"[random_.below(5)])).text(farms()[farm - 1].uf).run();
      }
    }
  }

  Animal planAnimal(long lotId, const LineSetup& line, const CompanySetup& company, int seq) {
    Animal a;
    a.id = ++lastAnimal_;
    a.line = line.id;
    a.lotId = lotId;
    a.seq = seq;
    a.facts.perSide = company.perSide;
    a.facts.lotDestination = lotDestination_[lotId];
    const bool erasLot = destinationById(a.facts.lotDestination).exigeRastreabilidade == 1;
    // 97% of the animals in a traceability lot have a DIA, 40% of the others; 3% of those
    // documents then carry the motive DIAV. In a traceability lot both the missing and the marked
    // document lead derive to the result NR.
    a.facts.hasDia = random_.chancePerMille(erasLot ? 970 : 400);
    if (a.facts.hasDia && random_.chancePerMille(30)) a.facts.diaMotive = "DIAV";
    planTroughAnomalies(a, company);
    planChamberAnomalies(a, company);
    a.graxaria[0] = random_.chancePerMille(6);
    // A company that judges whole carcasses copies side A without a further draw, so its two sides
    // agree.
    a.graxaria[1] = company.perSide ? random_.chancePerMille(6) : a.graxaria[0];
    // Centred on 5.75; about 4% of the animals get 0.50 to 0.90 on top, which supplies most of the
    // high readings.
    const int base =
        random_.bellHundredths(575, 34) + (random_.chancePerMille(40) ? random_.between(50, 90) : 0);
    a.facts.ph[0] = base;
    // Side B is drawn around side A, so the two halves of a carcass stay close together.
    a.facts.ph[1] = base + random_.bellHundredths(0, 12);
    if (line.steadyPh) {
      // 545 to 595 lies inside the 540 to 600 that addPhAnomalies accepts, so neither pH motive
      // can arise.
      for (int& ph : a.facts.ph) ph = std::clamp(ph, 545, 595);
    }
    return a;
  }

  // Picks a motive by weight. In the trough table a draw of 62 leaves 27 after CONT, 2 after HEMA
  // and -8 after ABSC, so ABSC is chosen. The weights should add up to 100; with less, the rest
  // falls to the last row.
  const char* drawMotive(const std::pair<const char*, int>* table, int size) {
    int draw = random_.between(1, 100);
    for (int i = 0; i < size; ++i) {
      draw -= table[i].second;
      if (draw <= 0) return table[i].first;
    }
    return table[size - 1].first;
  }

  void planTroughAnomalies(Animal& a, const CompanySetup& company) {
    static const std::pair<const char*, int> kTrough[] = {{"CONT", 35},  {"HEMA", 25}, {"ABSC", 10},
                                                          {"CONTG", 15}, {"VAC", 10},  {"CIST", 5}};
    // 12% of the animals have a trough finding. The early return also skips the further draws.
    if (!random_.chancePerMille(120)) return;
    // The per-side company records a trough finding for the whole carcass now and then.
    const char* band = company.perSide && !random_.chancePerMille(150) ? "A" : "AB";
    const char* first = drawMotive(kTrough, 6);
    a.facts.anomalies.push_back({"CAL", kOrderCal, band, first, 0.0});
    if (random_.chancePerMille(170)) {
      const char* second = drawMotive(kTrough, 6);
      // Compares the text, not the pointers. A repeated motive is dropped, so a random trough
      // never lists one motive twice.
      if (std::string(second) != first) a.facts.anomalies.push_back({"CAL", kOrderCal, band, second, 0.0});
    }
  }

  void planChamberAnomalies(Animal& a, const CompanySetup& company) {
    static const std::pair<const char*, int> kChamber[] = {
        {"CONT", 40}, {"HEMA", 30}, {"FRAT", 15}, {"CONTB", 15}};
    if (company.perSide) {
      // Each side has its own 5% chance, so both can have a finding; a whole carcass has a single
      // 7% chance, recorded for AB.
      for (const char* band : {"A", "B"}) {
        if (random_.chancePerMille(50))
          a.facts.anomalies.push_back({"CAM", kOrderCam, band, drawMotive(kChamber, 4), 0.0});
      }
    } else if (random_.chancePerMille(70)) {
      a.facts.anomalies.push_back({"CAM", kOrderCam, "AB", drawMotive(kChamber, 4), 0.0});
    }
  }

  // Carcasses hang in the company's chambers in slaughter order, each chamber taking an equal share
  // (at least kMinimumChamberLoad), spread over its rails; the small lots hang in the annexes. Some B
  // sides of the per-side company hang on another rail or in the next chamber.
  void placeInChambers(const CompanySetup& company, std::vector<Animal>& herd) {
    // Points into herd, which is not resized in this method.
    std::vector<Animal*> regular;
    std::vector<int> annexLoad(company.annexChambers.size(), 0);
    for (Animal& a : herd) {
      if (a.annex < 0) {
        regular.push_back(&a);
        continue;
      }
      a.facts.chamberId[0] = a.facts.chamberId[1] = company.annexChambers.at(a.annex);
      // Annex carcasses go to the rails in turn: the 13th is back on rail 0.
      a.rail[0] = a.rail[1] = annexLoad.at(a.annex)++ % kRailsPerChamber;
    }
    const int chambers = static_cast<int>(company.coolingChambers.size());
    const int total = static_cast<int>(regular.size());
    // The share rounded up, but at least 75. For 1000 animals and 18 chambers the share is 56, so
    // 75 applies and 14 chambers are used; for 2000 it is 112 and all 18 are. Rounding up keeps i
    // / capacity within the list of chambers.
    const int capacity = std::max(kMinimumChamberLoad, (total + chambers - 1) / chambers);
    const int used = std::min(chambers, (total + capacity - 1) / capacity);
    for (int i = 0; i < total; ++i) {
      Animal& a = *regular[i];
      const int chamber = i / capacity;
      // Maps the place in the chamber to a rail in hanging order: with a capacity of 75, place 40
      // gives 480 / 75 = 6, and the last place, 74, gives 11.
      const int rail = (i % capacity) * kRailsPerChamber / capacity;
      int chamberB = chamber;
      a.rail[0] = a.rail[1] = rail;
      if (company.perSide && random_.chancePerMille(80)) {
        a.ownAddressB = true;
        // The next rail of the same chamber; from the last rail it wraps to the first.
        a.rail[1] = (rail + 1) % kRailsPerChamber;
      } else if (company.perSide && random_.chancePerMille(12) && chamber + 1 < used) {
        a.ownAddressB = true;
        // Reached only when a further chamber is in use, so the index stays valid and no B side
        // lands alone in an empty chamber.
        chamberB = chamber + 1;
        a.rail[1] = 0;
      }
      a.facts.chamberId[0] = company.coolingChambers[chamber];
      a.facts.chamberId[1] = company.coolingChambers[chamberB];
    }
  }

  void markUnclassified(std::vector<Animal>& herd) {
    // The last animals of line 2 were still waiting for their final classification.
    int marked = 0;
    for (auto it = herd.rbegin();
         it != herd.rend() && marked < std::max(1, static_cast<int>(herd.size()) / 100); ++it) {
      if (it->line == 2) {
        it->unclassified = true;
        ++marked;
      }
    }
  }

  // One opening per chamber and production line holding carcasses of the day. On the main day the
  // last regular chamber of the first company is still loading (not closed, no pH yet), and the second
  // regular chamber of line 1 and the second annex are opened twice: the first opening reads half of
  // the chamber's sides without maturation, the second reads the other half after maturation.
  std::vector<Opening> openChambers(long day, std::vector<Animal>& herd, bool isMainDay) {
    // The map is sorted by chamber, then line; the choice of the last and of the second chamber
    // below depends on that order. The two sides of an animal are entered separately because side
    // B may hang in another chamber.
    std::map<std::pair<int, int>, std::vector<std::pair<Animal*, int>>> sides;  // (chamber, line) -> sides
    for (Animal& a : herd) {
      for (int s = 0; s < 2; ++s) sides[{a.facts.chamberId[s], a.line}].push_back({&a, s});
    }
    const CompanySetup& first = companies_.front();
    auto isRegular = [&](int chamber) {
      return std::find(first.coolingChambers.begin(), first.coolingChambers.end(), chamber) !=
             first.coolingChambers.end();
    };
    // No chamber has id -1, so on other days no key matches and each chamber is closed.
    std::pair<int, int> unclosedKey{-1, -1};
    std::set<std::pair<int, int>> openedTwice;
    if (isMainDay) {
      for (const auto& [key, list] : sides) {
        // Overwritten with each match, so the highest chamber, and in it the highest line,
        // remains.
        if (isRegular(key.first)) unclosedKey = key;
      }
      int seen = 0;
      for (const auto& [key, list] : sides) {
        if (key.second != kMainLine) continue;
        // When the second chamber is also the last one it stays unclosed instead of being opened
        // twice.
        if (isRegular(key.first) && ++seen == 2 && key != unclosedKey) openedTwice.insert(key);
        if (key.first == first.annexChambers[kSecondAnnex]) openedTwice.insert(key);
      }
    }
    std::vector<Opening> openings;
    int index = 0;
    for (auto& [key, list] : sides) {
      const bool twice = openedTwice.count(key) > 0;
      Opening o;
      o.id = ++lastOpening_;
      o.chamberId = key.first;
      o.line = key.second;
      o.closed = key != unclosedKey;
      // Drawn only for a closed chamber with a single opening; a chamber opened twice has its
      // maturation fixed below.
      o.maturacao = o.closed && !twice && random_.chancePerMille(300);
      if (random_.chancePerMille(850))
        o.funcionario = random_.between(1, static_cast<int>(employeeNames().size()));
      // Closing times start at 07:00 and move on by 40 minutes per opening, held at 23:30. With
      // the extra 25 minutes the latest is 23:55, still the same day, which writeOpenings needs to
      // recover the slaughter day from this value.
      o.fechamento = day + minutes(std::min(7 * 60 + index * 40, 23 * 60 + 30) + random_.between(0, 25));
      // Opened a day after closing, or two with maturation, plus up to two hours.
      o.abertura = o.fechamento + (o.maturacao ? 2 : 1) + minutes(random_.between(0, 120));
      o.inicioColeta = o.abertura + minutes(random_.between(5, 25));
      ++index;
      // Slaughter order, side A before side B, so that the split into halves below follows the
      // line.
      std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) {
        return std::tie(x.first->seq, x.first->id, x.second) < std::tie(y.first->seq, y.first->id, y.second);
      });
      if (twice) {
        // Copies line, chamber, employee and closing time; only the id, the maturation and the
        // later times differ.
        Opening second = o;
        second.id = ++lastOpening_;
        second.maturacao = true;
        second.abertura = o.fechamento + 2 + minutes(random_.between(0, 120));
        second.inicioColeta = second.abertura + minutes(random_.between(5, 25));
        // With 7 sides the first opening reads 3 and the second 4, so the two sides of one carcass
        // can fall into different openings.
        const std::size_t half = list.size() / 2;
        for (std::size_t i = 0; i < list.size(); ++i) {
          list[i].first->opening[list[i].second] = i < half ? o.id : second.id;
        }
        openings.push_back(o);
        openings.push_back(second);
      } else {
        // Sides in an unclosed chamber get 0, which later means no reading.
        for (auto& [animal, side] : list) animal->opening[side] = o.closed ? o.id : 0;
        openings.push_back(o);
      }
    }
    return openings;
  }

  void recordPhReadings(std::vector<Animal>& herd, std::vector<Opening>& openings) {
    std::map<long, Opening*> byId;
    for (Opening& o : openings) byId[o.id] = &o;
    for (Animal& a : herd) {
      for (int s = 0; s < 2; ++s) {
        // The test against 0 comes first: looking up 0 in the map would insert a null pointer and
        // then follow it.
        a.facts.hasReading[s] = a.opening[s] != 0 && byId[a.opening[s]]->closed;
        a.facts.maturacao[s] = a.facts.hasReading[s] && byId[a.opening[s]]->maturacao;
      }
      // Comes after the flags of both sides are set, since only sides that were read can give a pH
      // anomaly.
      addPhAnomalies(a);
    }
  }

  // The pH station records a high or low pH as an anomaly of the side (of the whole carcass when the
  // company classifies carcasses as a whole).
  static void addPhAnomalies(Animal& a) {
    // Both limits are strict: 600 and 540 themselves give no motive, 624 gives PHA. They are fixed
    // for the station and do not depend on the pH bounds of the lot's destination.
    auto motiveFor = [](int ph) -> const char* { return ph > 600 ? "PHA" : ph < 540 ? "PHB" : nullptr; };
    if (a.facts.perSide) {
      for (int s = 0; s < 2; ++s) {
        if (!a.facts.hasReading[s]) continue;
        if (const char* m = motiveFor(a.facts.ph[s]))
          a.facts.anomalies.push_back({"PH", kOrderPh, s == 0 ? "A" : "B", m, 0.0});
      }
      return;
    }
    if (!a.facts.hasReading[0] && !a.facts.hasReading[1]) return;
    // A whole carcass gets at most one pH anomaly. The higher side is tested first, so a high
    // value wins over a low one on the other side.
    const char* m = motiveFor(std::max(a.facts.ph[0], a.facts.ph[1]));
    if (!m) m = motiveFor(std::min(a.facts.ph[0], a.facts.ph[1]));
    if (m) a.facts.anomalies.push_back({"PH", kOrderPh, "AB", m, 0.0});
  }

  // ----- writing the day's records ---------------------------------------------------------------

  void writeAnimals(long day, std::vector<Animal>& herd, std::vector<Opening>& openings) {
    SqliteInsert dia(
        db_,
        "INSERT INTO KORVA_PEC__DIA (ID_DIA, NUMERO_DIA, DESCLASSIFICADO, MOTIVO_DESCLASSIFICACAO) VALUES (?,?,?,?)");
    SqliteInsert tipificacao(
        db_,
        "INSERT INTO KORVA_PEC__TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, BANDA, CONFORMACAO,"
        " ACABAMENTO, PESO, GRAXARIA, MOTIVO_DESCLASSIFICACAO) VALUES (?,?,?,?,?,?,?)");
    SqliteInsert registro(
        db_,
        "INSERT INTO KORVA_PEC__REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, ID_LOTE_ABATE,"
        " DATA_ABATE, SEQUENCIA_ABATE, NUMERO_BRINCO, ID_DIA, ID_IDADE, ID_RACA, SEXO,"
        " RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO, PROCEDENCIA_CALHA,"
        " PROCEDENCIA_CLASSFINAL, PROCEDENCIA_CLASSFINAL_B, PROCEDENCIA_CAMARA, PROCEDENCIA_CAMARA_B,"
        " PROCEDENCIA_PH, PROCEDENCIA_PH_B, ID_TIPIFICACAO, ID_TIPIFICACAO_B,"
        " ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    SqliteInsert anomalia(
        db_,
        "INSERT INTO KORVA_PEC__HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE,"
        " PONTO_CONTROLE, BANDA, MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO, DATA_HORA)"
        " VALUES (?,?,?,?,?,?,?)");
    SqliteInsert item(
        db_,
        "INSERT INTO KORVA_PEC__HISTORICO_ABERTURA_CAMARA_ITEM (ID_HISTORICO_ABERTURA_CAMARA_ITEM,"
        " ID_HISTORICO_ABERTURA_CAMARA, ID_REGISTRO_ABATE, BANDA, VALOR_PH, RESULTADO_CLASSIFICACAO,"
        " ID_DESTINO_ABATE, DATA_LEITURA) VALUES (?,?,?,?,?,?,?,?)");
    std::map<long, Opening*> byId;
    for (Opening& o : openings) byId[o.id] = &o;

    for (Animal& a : herd) {
      const int company = lineById(a.line).company;
      // Starts at 06:00 with 45 seconds per animal, so number 80 is slaughtered at 07:00.
      const double slaughterTime = day + minutes(6 * 60 + a.seq * 0.75);
      if (a.facts.hasDia) {
        // The document takes the animal's id, which the slaughter record then repeats as its
        // reference.
        dia.integer(a.id).text(format("%015ld", 105350000000L + (a.id * 7919) % 9999999));
        dia.integer(a.facts.diaMotive ? 1 : 0).text(a.facts.diaMotive).run();
      }
      std::optional<std::int64_t> tipificacaoIds[2];
      for (int s = 0; s < 2; ++s) {
        // Counted before the typification test, so sides without a typification are included.
        ++summary_.halfCarcasses;
        if (!a.typified[s]) continue;
        tipificacaoIds[s] = ++lastTypification_;
        tipificacao.integer(tipificacaoIds[s])
            .text(s == 0 ? "A" : "B")
            .text(std::string(1, "CCSSRPE"[random_.below(7)]));
        tipificacao.integer(random_.between(1, 5)).real(random_.between(10500, 16500) / 100.0);
        tipificacao.integer(a.graxaria[s] ? 1 : 0).text(a.graxaria[s] ? "GRAX" : nullptr).run();
      }
      // Comes after the pH anomalies are known; one set of results serves both the record and the
      // reading rows below.
      const Destinations d = derive(a);
      registro.integer(a.id).integer(company).integer(a.lotId).real(static_cast<double>(day)).integer(a.seq);
      registro.text(format("%06ld", random_.between(1, 999999)));
      // NULL without a document, so the reference does not point to a missing DIA row.
      registro.integer(a.facts.hasDia ? std::optional<std::int64_t>(a.id) : std::nullopt);
      registro.integer(ageFor(a)).integer(
          random_.chancePerMille(80) ? std::nullopt : std::optional<std::int64_t>(random_.between(1, 8)));
      registro.text(random_.chancePerMille(300) ? "F" : "M");
      if (a.unclassified) {
        registro.null().null();
      } else {
        registro.text(d.resultado).text(d.motivo);
      }
      registro.integer(d.calha).integer(d.classFinal[0]).integer(d.classFinal[1]).integer(d.camara[0]);
      registro.integer(d.camara[1]).integer(d.ph[0]).integer(d.ph[1]);
      registro.integer(tipificacaoIds[0]).integer(tipificacaoIds[1]);
      registro.integer(addressId(a.facts.chamberId[0], a.rail[0]));
      if (a.ownAddressB) {
        registro.integer(addressId(a.facts.chamberId[1], a.rail[1]));
      } else {
        registro.null();
      }
      registro.run();

      for (const AnomalyEvent& e : a.facts.anomalies) {
        // Nine minutes for each step of the order: a chamber finding, order 6, comes 54 minutes
        // after slaughter.
        double when = slaughterTime + minutes(e.order * 9);
        if (e.order == kOrderPh) {
          // A finding for AB takes the opening of side A. The item counter has not yet moved for
          // this animal, so the time is that of its first reading in that opening.
          const long opening = a.opening[e.band == std::string("B") ? 1 : 0];
          when = opening ? byId[opening]->inicioColeta + minutes(byId[opening]->items * 0.12) : slaughterTime;
        }
        anomalia.integer(++lastAnomaly_).integer(a.id).text(e.point).text(e.band).text(e.motive);
        // NE when the motive disqualifies the lot's destination, otherwise EX. The anomaly package
        // keeps NE when asked for disqualifying anomalies only.
        anomalia.text(disqualifies(a.facts.lotDestination, e.motive) ? "NE" : "EX").real(when).run();
        ++summary_.anomalies;
      }
      for (int s = 0; s < 2; ++s) {
        if (!a.facts.hasReading[s]) continue;
        Opening& o = *byId[a.opening[s]];
        const double when = o.inicioColeta + minutes(o.items * 0.12);
        // Advanced after the time is taken, so the first reading falls exactly on the start of the
        // collection.
        o.items++;
        // The destination recorded by the pH station if there is one. Side B of a company judged
        // by whole carcasses has none of its own and takes that of side A; failing both, the lot's
        // destination still holds.
        const int destination =
            d.ph[s].value_or(s == 1 && !a.facts.perSide && d.ph[0] ? *d.ph[0] : a.facts.lotDestination);
        const Side side = a.facts.perSide ? (s == 0 ? Side::A : Side::B) : Side::AB;
        const bool conforming =
            conformsTo(destinationById(a.facts.lotDestination), a.facts, side, kAllControlPoints, true);
        // BANDA is a number here, 1 for A and 2 for B, unlike the letters in the typification and
        // anomaly tables. The pH goes back from hundredths, 624 to 6.24.
        item.integer(++lastItem_).integer(o.id).integer(a.id).integer(s + 1).real(a.facts.ph[s] / 100.0);
        item.text(conforming ? "EX" : "NE").integer(destination).real(when).run();
        ++summary_.phReadings;
      }
      ++summary_.animals;
    }
    // Only now are the item counts final, and the end of each collection is computed from them.
    writeOpenings(openings);
  }

  int ageFor(const Animal& a) {
    const int draw = random_.between(1, 100);
    (void)a;
    // Shares of 8, 32, 35, 18 and 7 percent for the age ids 1 to 5.
    return draw <= 8 ? 1 : draw <= 40 ? 2 : draw <= 75 ? 3 : draw <= 93 ? 4 : 5;
  }

  void writeOpenings(const std::vector<Opening>& openings) {
    SqliteInsert historico(
        db_,
        "INSERT INTO KORVA_PEC__HISTORICO_ABERTURA_CAMARA (ID_HISTORICO_ABERTURA_CAMARA, ID_CAMARA,"
        " ID_LINHA_PRODUCAO, DATA_ABATE, DATA_FECHAMENTO_CAMARA, DATA_ABERTURA_CAMARA,"
        " DATA_INICIO_COLETA, DATA_FIM_COLETA, MATURACAO, ID_ENTIDADE_FUNCIONARIO)"
        " VALUES (?,?,?,?,?,?,?,?,?,?)");
    for (const Opening& o : openings) {
      // Cutting off the time of day leaves the slaughter day, also for a chamber that is not
      // closed.
      const double day = static_cast<double>(static_cast<long>(o.fechamento));
      historico.integer(o.id).integer(o.chamberId).integer(o.line).real(day);
      if (o.closed) {
        historico.real(o.fechamento)
            .real(o.abertura)
            .real(o.inicioColeta)
            .real(o.inicioColeta + minutes(o.items * 0.12 + 1));
      } else {
        // One NULL for each of the four dates bound in the other branch, so the columns after them
        // keep their place.
        historico.null().null().null().null();
      }
      historico.integer(o.maturacao ? 1 : 0)
          .integer(o.funcionario ? std::optional<std::int64_t>(*o.funcionario) : std::nullopt);
      historico.run();
      ++summary_.chamberOpenings;
    }
  }

  // The destinations the slaughter record carries after each station, worked out with the same rules
  // as the destination package: a station only records a destination when the lot's no longer fits.
  struct Destinations {
    const char* resultado = nullptr;
    const char* motivo = nullptr;
    // An empty value means that the lot's destination still fits at that station, or that the
    // station did not judge the side.
    std::optional<std::int64_t> calha, classFinal[2], camara[2], ph[2];
  };

  Destinations derive(const Animal& a) {
    Destinations d;
    const AnimalFacts& f = a.facts;
    const Destination& lot = destinationById(f.lotDestination);
    // Gives nothing while the lot's own destination fits, otherwise the best one below it.
    // maxOrder limits the control points taken into account, and withPh adds the pH reading.
    auto fallback = [&](Side side, int maxOrder, bool withPh) -> std::optional<std::int64_t> {
      if (conformsTo(lot, f, side, maxOrder, withPh)) return std::nullopt;
      return bestDestinationBelow(lot, f, side, maxOrder, withPh);
    };
    // A company that judges whole carcasses uses only the first entry, as AB.
    const Side sides[2] = {f.perSide ? Side::A : Side::AB, Side::B};
    // The record has a single trough column, so a per-side company is judged here on side A alone.
    d.calha = fallback(sides[0], kOrderCal, false);
    // For whole carcasses the loop stops after one pass, which leaves the B columns NULL.
    for (int s = 0; s < (f.perSide ? 2 : 1); ++s) {
      d.classFinal[s] = fallback(sides[s], kOrderDif, false);
      d.camara[s] = fallback(sides[s], kOrderCam, false);
      // Without a reading the pH column stays NULL even when earlier findings already rule out the
      // lot's destination.
      if (f.hasReading[s]) d.ph[s] = fallback(sides[s], kAllControlPoints, true);
    }
    // Traceability is checked before the anomalies, so NR wins over NE. With no document the
    // motive stays empty; with a marked one it is DIAV.
    if (lot.exigeRastreabilidade && (!f.hasDia || f.diaMotive)) {
      d.resultado = "NR";
      d.motivo = f.diaMotive;
    } else if (!conformsTo(lot, f, Side::AB, kOrderCam, false)) {
      d.resultado = "NE";
      // Takes the first disqualifying finding in the order recorded, not the gravest. pH findings
      // lie beyond kOrderCam and are skipped, in line with the test above.
      for (const AnomalyEvent& e : f.anomalies) {
        if (e.order <= kOrderCam && disqualifies(lot.id, e.motive)) {
          d.motivo = e.motive;
          break;
        }
      }
    } else {
      d.resultado = "EX";
    }
    return d;
  }

  sqlite3* db_;
  DemoOptions options_;
  DemoRandom random_;
  long mainDay_;
  // Positions 0, 1 and 2 are companies 1, 2 and 3; writeChambers and openChambers rely on that
  // order.
  std::vector<CompanySetup> companies_;
  std::map<long, int> lotDestination_;
  // Each holds the last id used and is raised before use. They run on across days, so ids do not
  // repeat within one run.
  long lastOrder_ = 0, lastReceipt_ = 0, lastGta_ = 0, lastAnimal_ = 0, lastTypification_ = 0;
  long lastAnomaly_ = 0, lastItem_ = 0, lastOpening_ = 0;
  DemoSummary summary_;
};

// Turns an error text from the script runner into an exception, which lets writeDemoData roll
// back.
void execute(sqlite3* db, const char* sql) {
  if (auto error = sqlite::execScript(db, sql))
    throw std::runtime_error("Falha ao gravar os dados da planta: " + *error);
}

}  // namespace

// Either the complete demo data is committed or none of it. SQLite does not nest BEGIN, so the
// connection must not be inside a transaction when this is called.
DemoSummary writeDemoData(sqlite3* db, const DemoOptions& options) {
  // Checked before BEGIN, so a refused call has nothing to undo.
  if (options.animals < 1) throw std::invalid_argument("O número de animais deve ser maior que zero.");
  execute(db, "BEGIN");
  try {
    // The writer is a temporary and is gone before COMMIT runs.
    DemoSummary summary = DemoWriter(db, options).write();
    execute(db, "COMMIT");
    return summary;
  } catch (...) {
    // The result is ignored on purpose of keeping the first error: the exception passed on is the
    // one that stopped the writing. A failed COMMIT arrives here as well.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace korva::plantdb
