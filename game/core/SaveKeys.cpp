/*
 * Joins names and formats with decimal ids into save keys; a changed result would no longer find
 * values stored under the old key.
 */
#include "game/core/SaveKeys.h"

#include "engine/text/Format.h"

namespace SaveKeys {

std::string FloorKey(std::string_view name, int floorId, int factory) {
  return std::string(name) + "_" + std::to_string(floorId) + "_" + std::to_string(factory);
}

// No separator precedes the id: 3 gives "Factory_FACTORY_COIN_KEY3".
std::string FactoryCoinKey(int factoryId) { return "Factory_" + std::string(FactoryCoin) + std::to_string(factoryId); }

std::string TipKey(std::string_view name, int index) { return std::string(name) + "_" + std::to_string(index); }

std::string WithId(std::string_view prefix, int id) { return std::string(prefix) + std::to_string(id); }

std::string FromFormat(std::string_view format, int id) { return eng::text::format(format, {id}); }

} // namespace SaveKeys
