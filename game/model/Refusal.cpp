/*
 * Maps each refusal to a fixed phrase; the returned view points at a string literal, so a caller
 * may keep it without copying.
 */
#include "game/model/Refusal.h"

std::string_view RefusalText(Refusal refusal) {
  switch (refusal) {
  // Empty, so a caller tests for None before joining the text to a name, or the sentence stops
  // after the name.
  case Refusal::None: return "";
  case Refusal::NotOpen: return "is not open";
  case Refusal::AlreadyOpen: return "is already open";
  case Refusal::BeingBuilt: return "is being built: wait, or skip it";
  case Refusal::NoBuildTimer: return "has no build timer running";
  case Refusal::ReadyToOpen: return "is ready to open";
  case Refusal::AtMax: return "is at its highest level";
  case Refusal::NotAtMax: return "is not at its highest level yet";
  case Refusal::PrestigeMax: return "has every prestige level";
  case Refusal::NotEnoughCash: return "needs more cash";
  case Refusal::NotEnoughDiamonds: return "needs more diamonds";
  case Refusal::NoAdvertisement: return "needs an advertisement, and none is ready";
  case Refusal::OtherWorld: return "belongs to another world";
  case Refusal::NotForSale: return "is not for sale";
  case Refusal::NotHired: return "is not hired";
  case Refusal::NoneInStock: return "has none in stock";
  case Refusal::Empty: return "is empty";
  case Refusal::NotComplete: return "is not complete";
  case Refusal::AlreadyCollected: return "is already collected";
  case Refusal::Abandoned: return "was abandoned";
  case Refusal::NothingToGrant: return "grants nothing";
  }
  // Reached only by a number cast to Refusal that matches no enumerator; it still gets a readable
  // phrase.
  return "is refused";
}
