/*
 * Every call reads the language afresh and returns one of the caller's own pointers, so text
 * already shown keeps its old language until it is asked for again.
 */
#include "game/core/Localized.hpp"

#include "game/core/SaveManager.hpp"

namespace {

SaveManager::Language CurrentLanguage() {
    return SaveManager::instance != nullptr ? SaveManager::instance->language : SaveManager::Language::Korea;
}

}  // namespace

const char* Localized::Text(const char* korean, const char* english, const char* japanese) {
    switch (CurrentLanguage()) {
        case SaveManager::Language::Korea:
            return korean;
        case SaveManager::Language::Japan:
            return japanese;
        case SaveManager::Language::English:
            break;
    }
    // English also answers for a value outside the three cases.
    return english;
}

const char* Localized::Text(const char* korean, const char* english) {
    return CurrentLanguage() == SaveManager::Language::Korea ? korean : english;
}
