#pragma once

#include <QLocale>

#include <optional>

// The locale of the translation the program speaks, once one is loaded;
// none while it speaks English (or C) and every text stays as written.
// Texts the program writes itself (the grid's dates and sizes) follow it.
void SetTranslationLocale(const std::optional<QLocale>& locale);
std::optional<QLocale> TranslationLocale();
// Changes with every SetTranslationLocale, for caches of what it decides.
int TranslationLocaleGeneration();
