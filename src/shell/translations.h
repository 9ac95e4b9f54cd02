#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

// The program's texts in the user's language and Qt's own (the standard
// buttons), installed on the running application for as long as this lives.
// With no translation for the locale (or under LANG=C) nothing is installed
// and every text stays as written in the code.
class ProgramTranslations {
public:
    explicit ProgramTranslations(const QLocale& locale = QLocale(), const QString& programFolder = QString());
    ~ProgramTranslations();
    ProgramTranslations(const ProgramTranslations&) = delete;
    ProgramTranslations& operator=(const ProgramTranslations&) = delete;

    // The folder of the .qm files, beside the program as the help is.
    static QString Folder(const QString& programFolder = QString());
    bool ProgramLoaded() const { return m_programLoaded; }

private:
    QTranslator m_program;
    QTranslator m_qt;
    bool m_programLoaded = false;
    bool m_qtLoaded = false;
};
