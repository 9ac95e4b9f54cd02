#include "shell/translations.h"

#include "base/programfolder.h"
#include "base/translationlocale.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

QString ProgramTranslations::Folder(const QString& programFolder)
{
    const QString folder = programFolder.isEmpty() ? ProgramFolder() : programFolder;
    return QDir::cleanPath(folder + QStringLiteral("/../share/torvane/translations"));
}

ProgramTranslations::ProgramTranslations(const QLocale& locale, const QString& programFolder)
{
    // English is the source language: an English locale loads nothing, so a
    // stray torvane_en file could never change a text.
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return;
    m_programLoaded = m_program.load(locale, QStringLiteral("torvane"), QStringLiteral("_"), Folder(programFolder));
    if (!m_programLoaded)
        return;
    QCoreApplication::installTranslator(&m_program);
    // The grid writes its sizes and dates as the language it speaks does.
    SetTranslationLocale(locale);
    // Qt's buttons follow only when the program itself speaks the language,
    // so a dialog never mixes two languages.
    if ((m_qtLoaded = m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
             QLibraryInfo::path(QLibraryInfo::TranslationsPath))))
        QCoreApplication::installTranslator(&m_qt);
}

ProgramTranslations::~ProgramTranslations()
{
    if (m_qtLoaded)
        QCoreApplication::removeTranslator(&m_qt);
    if (m_programLoaded) {
        SetTranslationLocale(std::nullopt);
        QCoreApplication::removeTranslator(&m_program);
    }
}
