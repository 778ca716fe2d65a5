/*
 * Breaks a clip name into lower-case words and tells whether it holds a fragment or a whole word.
 */
#include <cctype>

#include "engine/audio/recipes.h"

namespace engine::recipes {

NameWords::NameWords(std::string_view name) {
    std::string word;
    char prev = 0;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        lower.push_back(char(std::tolower(u)));
        bool alpha = std::isalnum(u) != 0;
        // Separators end a word and are dropped, digits count as letters: "BassLoop_02" gives
        // bass, loop and 02. A run of capitals does not split, so "BGMusic" is one word.
        bool split = !alpha || (std::isupper(u) && std::islower(static_cast<unsigned char>(prev)));
        if (split && !word.empty()) {
            words.push_back(word);
            word.clear();
        }
        if (alpha) word.push_back(char(std::tolower(u)));
        prev = c;
    }
    if (!word.empty()) words.push_back(word);
}

bool NameWords::Has(std::string_view fragment) const {
    return lower.find(fragment) != std::string::npos;
}

bool NameWords::Word(std::string_view w) const {
    for (const auto& x : words)
        if (x == w) return true;
    return false;
}

}  // namespace engine::recipes
