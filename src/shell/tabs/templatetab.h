#pragma once

#include "shell/tabs/ruletab.h"

#include <functional>
#include <optional>

class KeyFilteredLineEdit;
class QLabel;
class QMenu;
class QPushButton;
class FileGridModel;

// The file the token menu's examples are made for: the first checked row.
struct TemplateSampleFile {
    QString FolderPath;
    int FolderFd = -1; // the listed folder, or -1: opened by its path
    QString Name;
    QString Extension; // as the grid shows it
};

// "Template": one pattern of tokens that builds the new base name
// ("[N:1,1,3] - [Title]"), or the whole name where it has [Ext], a line of
// its syntax with a link to its help page, and a menu that inserts each
// token at the cursor and says what it makes for the first checked file.
class TemplateTab : public RuleTab {
    Q_OBJECT
public:
    explicit TemplateTab(QWidget* parent = nullptr);

    using SampleSource = std::function<std::optional<TemplateSampleFile>()>;
    // Where the menu's examples come from; without it the menu has none.
    void SetSampleSource(SampleSource source) { m_sample = std::move(source); }
    // The first checked row of the grid, in its folder.
    static std::optional<TemplateSampleFile> FirstChecked(const FileGridModel& grid);

    // The help page the syntax line links to.
    static QString HelpPage() { return QStringLiteral("rule-template.html"); }

Q_SIGNALS:
    // The link of the syntax line: the page, by its file name in the help.
    void HelpPageRequested(const QString& page);

private:
    // Each token's line: the token, what it makes, and what it makes for
    // the sample file.
    void fillTokenMenu();

    KeyFilteredLineEdit* m_template = nullptr;
    QPushButton* m_insertToken = nullptr;
    QMenu* m_tokens = nullptr;
    QLabel* m_syntax = nullptr;
    SampleSource m_sample;
};
