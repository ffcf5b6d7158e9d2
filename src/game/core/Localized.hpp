#pragma once

// Picks the form of a player-facing text for `SaveManager::instance->language`. Texts come in three forms
// (Korean, English, Japanese), in two (Korean for Korea, English for any other language) or in one.
// Without a record the scene's own language, Korean, is used.
class Localized {
public:
    static const char* Text(const char* korean, const char* english, const char* japanese);
    static const char* Text(const char* korean, const char* english);
    static const char* Text(const char* only) { return only; }
};
