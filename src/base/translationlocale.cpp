#include "base/translationlocale.h"

#include <atomic>
#include <mutex>

namespace {
std::mutex g_mutex;
std::optional<QLocale> g_locale;
std::atomic<int> g_generation {0};
} // namespace

void SetTranslationLocale(const std::optional<QLocale>& locale)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_locale = locale;
    ++g_generation;
}

std::optional<QLocale> TranslationLocale()
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    return g_locale;
}

int TranslationLocaleGeneration()
{
    return g_generation.load();
}
