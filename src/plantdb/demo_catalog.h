/*
 * Fixed tables from which the demo generator fills the plant's reference data and draws its random
 * choices. The rows live in static storage, so the references and spans handed out stay valid
 * until the program ends. Tables refer to one another by the destination constants and by motive
 * text, while ages, breeds, owners, farms and employees have no id of their own: the generator
 * derives it from the position in the list. Reordering a list therefore changes what existing ids
 * mean, and changing its length can shift the random draws.
 */
#pragma once

#include <array>
#include <optional>
#include <span>

namespace korva::plantdb::demo {

// Reference data of the demo plant: what a Brazilian beef plant registers once and reuses every day.

struct Destination {
  // Written as ID_DESTINO_ABATE and used by lots and by the disqualifying rows, so it has to be
  // one of the constants below.
  int id;
  const char* sigla;
  const char* descricao;
  int ativo;
  char tipo;  // 'P': market destination offered to the reports; others are internal
  int prioridade;
  const char* classificacaoRastreabilidade;
  int exigeRastreabilidade;  // 1: only animals with a valid DIA document may go there
  // Bounds in pH units, first for a plain reading, then for one after maturation; nullopt means no
  // bound on that end. The generator keeps its readings in hundredths instead, so 5.99 here
  // compares with 599 there.
  std::optional<double> minimoPh, limitePh, minimoPhMaturado, limitePhMaturado;
};

inline constexpr int kDestUE = 1, kDestCHL = 2, kDestRUS = 3, kDestCHN = 4, kDestARA = 5, kDestMI = 6,
                     kDestHIL = 7, kDestCONS = 8;

// Built on the first call and shared afterwards; the generator writes the rows in this order.
inline const std::array<Destination, 8>& destinations() {
  static const std::array<Destination, 8> list{{
      {kDestUE, "UE", "União Europeia", 1, 'P', 1, "ERAS", 1, std::nullopt, 5.99, 5.40, 6.19},
      {kDestCHL, "CHL", "Chile", 1, 'P', 2, "LISTA GERAL", 0, std::nullopt, 6.20, 5.50, 6.40},
      {kDestRUS, "RUS", "Rússia", 1, 'P', 3, "LISTA GERAL", 0, std::nullopt, 6.40, std::nullopt,
       std::nullopt},
      {kDestCHN, "CHN", "China", 1, 'P', 4, "HABILITADO CHINA", 0, 5.50, 6.30, 5.50, 6.50},
      // Only a lower pH bound, plain and matured.
      {kDestARA, "ARA", "Países Árabes (Halal)", 1, 'P', 5, "HALAL", 0, 5.40, std::nullopt, 5.35,
       std::nullopt},
      {kDestMI, "MI", "Mercado Interno", 1, 'P', 9, "MERCADO INTERNO", 0, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt},
      {kDestHIL, "HIL", "Cota Hilton", 0, 'P', 0, "ERAS", 1, std::nullopt, 5.80, std::nullopt, 6.00},
      {kDestCONS, "CONS", "Conserva", 1, 'I', 99, "INDUSTRIALIZAÇÃO", 0, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt},
  }};
  return list;
}

// The sigla is the key: anomalies and disqualifying rows name a motive by this text, while codigo
// is the number that the anomaly package prints in its joined lists.
struct Motive {
  const char* sigla;
  int codigo;
  const char* descricao;
  const char* siglaEtiqueta;
};

// The generator names motives by literal text in its draw tables and stations, so removing or
// renaming a sigla here means changing it there as well.
inline const std::array<Motive, 12>& motives() {
  static const std::array<Motive, 12> list{{
      {"CONT", 12, "Contusão", "CT"},
      {"ABSC", 15, "Abscesso", "AB"},
      {"CIST", 21, "Cisticercose", "CC"},
      {"CONTG", 31, "Contaminação gastrointestinal", "CG"},
      {"CONTB", 32, "Contaminação biliar", "CB"},
      {"HEMA", 41, "Hematoma", "HM"},
      {"VAC", 45, "Reação vacinal", "RV"},
      {"FRAT", 52, "Fratura", "FR"},
      {"PHA", 61, "pH acima do limite", "PH"},
      {"PHB", 62, "pH abaixo do mínimo", "PB"},
      {"DIAV", 73, "DIA com prazo de permanência vencido", "DV"},
      {"GRAX", 90, "Condenação total - graxaria", "GX"},
  }};
  return list;
}

// Which motives disqualify which destinations (DESTINO_ABATE_MOTIVO with DESCLASSIFICA = 1). A row with
// DESCLASSIFICA = 0 records that the motive was assessed for the market and tolerated.
struct DisqualifyingMotive {
  int destination;
  const char* motive;
  int desclassifica;
};

// A pair can be 1, 0 or absent. CONT, for example, is 1 for kDestUE, 0 for kDestCHL and has no row
// for kDestMI, which only CIST disqualifies. GRAX has no row at all.
inline std::span<const DisqualifyingMotive> disqualifyingMotives() {
  static const DisqualifyingMotive list[] = {
      {kDestUE, "CONT", 1},   {kDestUE, "ABSC", 1},  {kDestUE, "CIST", 1},   {kDestUE, "CONTG", 1},
      {kDestUE, "CONTB", 1},  {kDestUE, "HEMA", 1},  {kDestUE, "VAC", 1},    {kDestUE, "FRAT", 1},
      {kDestUE, "PHA", 1},    {kDestUE, "PHB", 1},   {kDestUE, "DIAV", 1},   {kDestHIL, "CONT", 1},
      {kDestHIL, "HEMA", 1},  {kDestHIL, "DIAV", 1}, {kDestHIL, "PHA", 1},   {kDestCHL, "CIST", 1},
      {kDestCHL, "CONTG", 1}, {kDestCHL, "VAC", 1},  {kDestCHL, "ABSC", 1},  {kDestCHL, "PHA", 1},
      {kDestCHL, "CONT", 0},  {kDestRUS, "CIST", 1}, {kDestRUS, "CONTG", 1}, {kDestRUS, "ABSC", 1},
      {kDestRUS, "HEMA", 0},  {kDestCHN, "CIST", 1}, {kDestCHN, "CONTG", 1}, {kDestCHN, "VAC", 1},
      {kDestCHN, "PHA", 1},   {kDestCHN, "PHB", 1},  {kDestCHN, "FRAT", 1},  {kDestARA, "CIST", 1},
      {kDestARA, "CONTG", 1}, {kDestMI, "CIST", 1},
  };
  return list;
}

struct ControlPoint {
  const char* codigo;
  const char* descricao;
  // Place in the line; nullopt is stored as NULL, which the anomaly package counts as order 0, so
  // REI sorts before CAL there.
  std::optional<int> ordem;
};

inline std::span<const ControlPoint> controlPoints() {
  static const ControlPoint list[] = {
      {"CAL", "Calha de Sangria", 1},       {"DIF", "Departamento de Inspeção Final", 4},
      {"CAM", "Câmara de Resfriamento", 6}, {"PH", "Medição de pH", 8},
      {"REI", "Reinspeção", std::nullopt},
  };
  return list;
}

// These repeat the ordem values of controlPoints() for use in comparisons; change both together,
// or recorded events and the stored table disagree on the order.
inline constexpr int kOrderCal = 1, kOrderDif = 4, kOrderCam = 6, kOrderPh = 8;

// The generator draws an age id from 1 to 5 with fixed shares, so a sixth entry would be stored
// but not drawn.
inline std::span<const char* const> ages() {
  static const char* const list[] = {"DENTE DE LEITE", "2 DENTES", "4 DENTES", "6 DENTES", "8 DENTES"};
  return list;
}

// Breed ids are drawn from the literal range 1 to 8, which has to follow the length of this list.
inline std::span<const char* const> breeds() {
  static const char* const list[] = {"NELORE",   "ANGUS",   "BRANGUS", "CRUZAMENTO INDUSTRIAL",
                                     "HEREFORD", "TABAPUÃ", "GUZERÁ",  "SENEPOL"};
  return list;
}

// The first owner gets entity id 101. Farms are dealt out by (farm id * 7) % 24, and since 7 and
// 24 share no factor, 24 consecutive farms have 24 different owners.
inline std::span<const char* const> ownerNames() {
  static const char* const list[] = {
      "João Batista de Oliveira",    "Maria Aparecida Ferreira", "Antônio Carlos Ribeiro",
      "Agropecuária Santa Fé Ltda",  "José Roberto Mendonça",    "Ana Lúcia Carvalho Prado",
      "Luiz Fernando Guimarães",     "Sebastião Alves da Cunha", "Agropastoril Três Irmãos S.A.",
      "Francisco de Assis Moreira",  "Cláudia Regina Tavares",   "Paulo Henrique Batistella",
      "Geraldo Magela Fonseca",      "Helena Conceição Arruda",  "Marcos Vinícius Queiroz",
      "Pecuária Boa Esperança Ltda", "Raimundo Nonato Siqueira", "Terezinha de Jesus Lopes",
      "Osvaldo Pereira Junqueira",   "Benedito Camargo Neto",    "Fazendas Reunidas Araguaia S.A.",
      "Rosângela Maria Vasconcelos", "Valdemar Souza Franco",    "Edson Luís Brandão"};
  return list;
}

struct Farm {
  const char* nome;
  const char* cidade;
  const char* uf;
};

// A farm whose id leaves remainder 2 when divided by 3 is not an ERAS farm, and the generator then
// may step to the next id. With 30 farms the last such id is 29, so the step stays in the list; a
// length leaving remainder 2 would break that.
inline std::span<const Farm> farms() {
  static const Farm list[] = {
      {"Fazenda Santa Rita", "Promissão", "SP"},
      {"Fazenda Boa Vista", "Lins", "SP"},
      {"Fazenda São João do Paraíso", "Penápolis", "SP"},
      {"Fazenda Três Marias", "Araçatuba", "SP"},
      {"Sítio Água Limpa", "Getulina", "SP"},
      {"Fazenda Estrela D'Alva", "Birigui", "SP"},
      {"Fazenda Ouro Verde", "Campo Grande", "MS"},
      {"Fazenda Bela Vista", "Três Lagoas", "MS"},
      {"Fazenda Nossa Senhora Aparecida", "Aquidauana", "MS"},
      {"Fazenda Rio Claro", "Rio Verde", "GO"},
      {"Fazenda Santa Luzia", "Jataí", "GO"},
      {"Fazenda Pontal do Araguaia", "Barra do Garças", "MT"},
      {"Fazenda São Sebastião", "Água Boa", "MT"},
      {"Fazenda Cachoeira", "Nova Xavantina", "MT"},
      {"Fazenda Monte Alegre", "Uberaba", "MG"},
      {"Fazenda Córrego Fundo", "Frutal", "MG"},
      {"Fazenda Vale do Sol", "Cáceres", "MT"},
      {"Fazenda Santa Helena", "Andradina", "SP"},
      {"Fazenda Lagoa Dourada", "Paranaíba", "MS"},
      {"Fazenda Piratininga", "Mineiros", "GO"},
      {"Fazenda Recanto dos Ipês", "Votuporanga", "SP"},
      {"Fazenda Barra Mansa", "Coxim", "MS"},
      {"Fazenda Primavera", "Canarana", "MT"},
      {"Fazenda Serra Azul", "Ituiutaba", "MG"},
      {"Fazenda Palmeiras", "Goiânia", "GO"},
      {"Fazenda União", "Tupã", "SP"},
      {"Fazenda Retiro Velho", "Naviraí", "MS"},
      {"Fazenda São Francisco", "Querência", "MT"},
      {"Fazenda Esperança", "Presidente Prudente", "SP"},
      {"Fazenda Alvorada", "Paraíso do Norte", "GO"},
  };
  return list;
}

// These become entity ids 1 to 5, below the owners' range that starts at 101.
inline std::span<const char* const> employeeNames() {
  static const char* const list[] = {"Carlos Eduardo Martins", "Fernanda Costa Ramos", "Rogério Antunes",
                                     "Juliana Pires de Almeida", "Wagner Teixeira"};
  return list;
}

}  // namespace korva::plantdb::demo
