/*
 * Works out which market destinations a side of a carcass may still go to. conformsTo tests
 * traceability first, then the DIA motive, then the anomalies up to a control point order, and pH
 * last. bestDestinationBelow runs that test down the priority list and takes the first destination
 * that passes. Results come from the catalogue tables and the facts passed in; nothing is kept
 * between calls.
 */
#include "plantdb/destination_rules.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace korva::plantdb::demo {
namespace {

bool bandApplies(const std::string& recorded, Side side) {
  if (side == Side::AB || recorded == "AB") return true;
  return recorded == (side == Side::A ? "A" : "B");
}

bool phWithinLimits(const Destination& d, int phHundredths, bool maturacao) {
  const auto& minimo = maturacao ? d.minimoPhMaturado : d.minimoPh;
  const auto& limite = maturacao ? d.limitePhMaturado : d.limitePh;
  const double ph = phHundredths / 100.0;
  // The small tolerance keeps a reading equal to its limit inside it despite binary rounding: with
  // an upper limit of 5.8, 580 hundredths passes and 581 fails.
  if (minimo && ph < *minimo - 1e-9) return false;
  if (limite && ph > *limite + 1e-9) return false;
  return true;
}

bool hasPhLimits(const Destination& d) {
  return d.minimoPh || d.limitePh || d.minimoPhMaturado || d.limitePhMaturado;
}

}  // namespace

const Destination& destinationById(int id) {
  for (const auto& d : destinations()) {
    if (d.id == id) return d;
  }
  throw std::out_of_range("destino de abate desconhecido");
}

bool disqualifies(int destinationId, const char* motive) {
  if (!motive) return false;
  for (const auto& dm : disqualifyingMotives()) {
    if (dm.destination == destinationId && dm.desclassifica == 1 && std::strcmp(dm.motive, motive) == 0)
      return true;
  }
  return false;
}

bool conformsTo(const Destination& d, const AnimalFacts& f, Side side, int maxOrder, bool withPh) {
  if (d.exigeRastreabilidade && (!f.hasDia || f.diaMotive)) return false;
  if (disqualifies(d.id, f.diaMotive)) return false;
  for (const auto& e : f.anomalies) {
    if (e.order <= maxOrder && bandApplies(e.band, side) && disqualifies(d.id, e.motive)) return false;
  }
  if (!withPh || !hasPhLimits(d)) return true;
  bool anyReading = false;
  for (int s = 0; s < 2; ++s) {
    // Index 0 is side A, index 1 side B. For AB both readings count: one outside the limits
    // rejects, a missing one is skipped, and with none at all the result is false.
    if ((side == Side::A && s == 1) || (side == Side::B && s == 0) || !f.hasReading[s]) continue;
    anyReading = true;
    if (!phWithinLimits(d, f.ph[s], f.maturacao[s])) return false;
  }
  return anyReading;
}

int bestDestinationBelow(const Destination& from, const AnimalFacts& f, Side side, int maxOrder,
                         bool withPh) {
  std::vector<const Destination*> candidates;
  for (const auto& d : destinations()) {
    if (d.tipo == 'P' && d.ativo == 1 && d.prioridade > from.prioridade) candidates.push_back(&d);
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Destination* x, const Destination* y) { return x->prioridade < y->prioridade; });
  for (const Destination* d : candidates) {
    if (conformsTo(*d, f, side, maxOrder, withPh)) return d->id;
  }
  return kDestCONS;
}

}  // namespace korva::plantdb::demo
