#pragma once

#include <string>
#include <vector>

#include "engine/assets/ConfigReader.h"

namespace game {

// The fallback translation file: {"values": [{"id": key, "text": translation}, ...]}.
struct TranslationPair {
    std::string id;
    std::string text;
};

struct TranslationsCollection {
    std::vector<TranslationPair> values;
};

void ReadConfig(engine::ConfigReader& reader, TranslationPair& pair);
void ReadConfig(engine::ConfigReader& reader, TranslationsCollection& collection);

}  // namespace game
