#include "rules/names.h"

#include <atomic>

namespace {

std::atomic<bool> atLastDot {false};

} // namespace

void SetExtensionAtLastDot(bool on)
{
    atLastDot.store(on, std::memory_order_relaxed);
}

bool ExtensionAtLastDot()
{
    return atLastDot.load(std::memory_order_relaxed);
}

qsizetype ExtensionDot(const QString& name)
{
    if (!ExtensionAtLastDot()) {
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (dot == 0 && name.indexOf(QLatin1Char('.'), 1) < 0)
            return -1; // ".bashrc": a hidden name, not an extension
        return dot;
    }
    for (const QLatin1StringView whole : {QLatin1StringView(".tar.gz"), QLatin1StringView(".tar.bz2"),
             QLatin1StringView(".tar.xz"), QLatin1StringView(".tar.zst")}) {
        if (name.size() > whole.size() && name.endsWith(whole, Qt::CaseInsensitive))
            return name.size() - whole.size();
    }
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? dot : -1;
}

QString GetExtension(const QString& name)
{
    const qsizetype dot = ExtensionDot(name);
    return dot < 0 ? name : name.mid(dot + 1);
}

std::optional<QString> BaseName(const QString& name)
{
    const qsizetype dot = ExtensionDot(name);
    if (dot < 0)
        return std::nullopt;
    return name.left(dot);
}
