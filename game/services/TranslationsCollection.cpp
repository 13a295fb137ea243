/*
 * Maps the fallback translation file onto its structs, with the list and both members of each pair
 * required.
 */
#include "game/services/TranslationsCollection.h"

namespace game {

void ReadConfig(engine::ConfigReader& reader, TranslationPair& pair) {
    reader.AllowOnly({"id", "text"});
    reader.Require("id", pair.id).Require("text", pair.text);
}

void ReadConfig(engine::ConfigReader& reader, TranslationsCollection& collection) {
    reader.AllowOnly({"values"});
    reader.Require("values", collection.values);
}

}  // namespace game
