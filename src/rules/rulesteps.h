#pragma once

#include "rules/decimal.h"
#include "rules/generators.h"
#include "rules/regexreplace.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <variant>

// One file as a rule sees it: its whole name, the text before the "." that
// starts its extension and the text after it (ExtensionDot, names.h). A name
// without an extension is all base name, and its new name is built without
// ".".
struct FileNameParts {
    QString Name;
    QString Base;
    QString Extension;
    bool HasDot = true;
    // The file's folder, as a number of the run's own: the same number, the
    // same folder. A template's counter may start again where it changes.
    qint32 Folder = 0;

    // newBase, then "." and newExtension when the name has a ".".
    QString Join(const QString& newBase, const QString& newExtension) const
    {
        return HasDot ? newBase + QLatin1Char('.') + newExtension : newBase;
    }
    QString Join(const QString& newBase) const { return Join(newBase, Extension); }
};

// Each rule is one step type with the same four operations, called by the two
// loops of generators.cpp:
//   Refuses()  true when the rule declines to run at all (nothing changes);
//   Prepare()  sets up the running value before the first file;
//   NewName()  the new name of one file;
//   Advance()  moves the running value on to the next file.
// Operations that can fail return false with a description in *error.

class NumericStep {
public:
    NumericStep(const NumericArgs& args, const SequenceLimits& limits)
        : m_args(args)
        , m_limits(limits)
    {
    }
    bool Refuses() const { return false; }
    bool Prepare(QString* error);
    bool NewName(const FileNameParts& file, QString* newName, QString* error) const;
    bool Advance(QString* error);

private:
    NumericArgs m_args;
    SequenceLimits m_limits;
    QString m_mask;
    Decimal m_floor;
    Decimal m_current;
};

class AlphabeticStep {
public:
    AlphabeticStep(const AlphabeticArgs& args, const SequenceLimits& limits)
        : m_args(args)
        , m_limits(limits)
    {
    }
    bool Refuses() const { return false; }
    bool Prepare(QString* error);
    bool NewName(const FileNameParts& file, QString* newName, QString* error) const;
    bool Advance(QString* error);

private:
    AlphabeticArgs m_args;
    SequenceLimits m_limits;
    QString m_mask;
    QString m_current;
};

class InsertStep {
public:
    explicit InsertStep(const InsertArgs& args)
        : m_args(args)
    {
    }
    bool Refuses() const;
    bool Prepare(QString*) { return true; }
    bool NewName(const FileNameParts& file, QString* newName, QString* error) const;
    bool Advance(QString*) { return true; }

private:
    InsertArgs m_args;
};

class DeleteStep {
public:
    explicit DeleteStep(const DeleteArgs& args)
        : m_args(args)
    {
    }
    bool Refuses() const { return false; }
    bool Prepare(QString*) { return true; }
    bool NewName(const FileNameParts& file, QString* newName, QString* error) const;
    bool Advance(QString*) { return true; }

private:
    DeleteArgs m_args;
};

class PrefixSuffixStep {
public:
    explicit PrefixSuffixStep(const PrefixSuffixArgs& args);
    bool Refuses() const { return m_prefix.isEmpty() && m_suffix.isEmpty(); }
    bool Prepare(QString*) { return true; }
    bool NewName(const FileNameParts& file, QString* newName, QString* error) const;
    bool Advance(QString*) { return true; }

private:
    QString m_prefix;
    QString m_suffix;
};

class ReplaceRemoveStep {
public:
    explicit ReplaceRemoveStep(const ReplaceRemoveArgs& args)
        : m_args(args)
    {
    }
    bool Refuses() const { return m_args.Find.isEmpty(); }
    bool Prepare(QString* error);
    bool NewName(const FileNameParts& file, QString* newName, QString* error) const;
    bool Advance(QString*) { return true; }

private:
    ReplaceRemoveArgs m_args;
    RegexReplacer m_regex; // compiled by Prepare when m_args.RegularExpression is set
};

class DateStep {
public:
    explicit DateStep(const DateArgs& args)
        : m_args(args)
    {
    }
    bool Refuses() const { return false; }
    bool Prepare(QString* error);
    bool NewName(const FileNameParts& file, QString* newName, QString* error) const;
    bool Advance(QString* error);

private:
    DateArgs m_args;
    QString m_pattern;
    QString m_period; // the period letter in upper case
    QLocale m_locale; // read once per run: month and weekday names
    QDate m_current;
};

class GeneralStep {
public:
    explicit GeneralStep(const GeneralArgs& args)
        : m_args(args)
    {
    }
    bool Refuses() const { return false; }
    bool Prepare(QString*) { return true; }
    bool NewName(const FileNameParts& file, QString* newName, QString* error) const;
    bool Advance(QString*) { return true; }

private:
    GeneralArgs m_args;
};

// The template rule. A file that lacks a value a token reads (and every
// fallback of it) keeps its name, and Fault() says why until the next
// NewName; the loops hand that on. Such a file takes its number from a plain
// counter, as its row would, but none from a counter that starts again.
class TemplateStep {
public:
    explicit TemplateStep(const TemplateArgs& args)
        : m_args(args)
    {
    }
    bool Refuses() const { return m_args.Template.isEmpty(); }
    bool Prepare(QString* error);
    bool NewName(const FileNameParts& file, QString* newName, QString* error) const;
    bool Advance(QString* error);
    const QString& Fault() const { return m_fault; }
    // After Prepare: what the template makes for file as the next file of
    // the run, before the extension is added; nullopt when it lacks a value
    // (Fault() says which). Moves no counter.
    std::optional<QString> Output(const FileNameParts& file) const;

private:
    // The output for file, and which counters start again with it, and the
    // rest of the name they are told by; nullopt with m_fault set.
    std::optional<QString> build(const FileNameParts& file, std::vector<bool>* restarted, QString* rest) const;

    TemplateArgs m_args;
    NameTemplate m_template;
    std::shared_ptr<const TemplateModifiers> m_modifiers; // shared: the step is copied into the loop
    QLocale m_locale;
    // Per counter of the template, in its order: how many files it has
    // counted since it last started.
    mutable std::vector<qint64> m_counted;
    // The last file named: its folder and the rest of its name (the
    // template's text without its counters).
    mutable bool m_named = false;
    mutable qint32 m_lastFolder = 0;
    mutable QString m_lastRest;
    mutable QString m_fault;
};

// The list rule: the line at the step's position is the new name of the
// file the loop hands it. A file without a usable line (none left, an empty
// one, one holding "/") keeps its name, and Fault() says why until the next
// NewName, as with the template rule.
class ListStep {
public:
    explicit ListStep(const ListArgs& args)
        : m_args(args)
    {
    }
    bool Refuses() const { return false; }
    bool Prepare(QString*)
    {
        m_line = 0;
        return true;
    }
    bool NewName(const FileNameParts& file, QString* newName, QString* error) const;
    bool Advance(QString*)
    {
        ++m_line;
        return true;
    }
    const QString& Fault() const { return m_fault; }

private:
    ListArgs m_args; // the lines are shared, not copied, when the step is
    qsizetype m_line = 0;
    mutable QString m_fault;
};

// What pattern makes for file alone, as the first file of a run but before
// the extension is added (a token's example in the "Insert Token" menu);
// nullopt with the reason in *why when the template does not parse or the
// file lacks a value.
std::optional<QString> TemplateSampleOutput(
    const QString& pattern, const FileNameParts& file, std::shared_ptr<const FileValueSource> values, QString* why);

using RuleStep = std::variant<NumericStep, AlphabeticStep, InsertStep, DeleteStep, PrefixSuffixStep, ReplaceRemoveStep,
    DateStep, GeneralStep, TemplateStep, ListStep>;

RuleStep MakeRuleStep(const RuleArgs& args, const SequenceLimits& limits);

// The two loops, once for every rule (see RunPreviewGenerator and
// RunFolderGenerator).
// safeNames: every new name made safe for Windows and memory cards.
bool RunPreviewLoop(PlanMade& made, const FileStore& store, const std::vector<FileId>& files, RuleStep step,
    LoopProgress* progress = nullptr, bool safeNames = false);
bool RunFolderLoop(
    FolderPlan& plan, const FileStore& store, const std::vector<FileId>& files, RuleStep step, bool safeNames = false);

// Tries the sequence rules make to find the next value within the limits
// before they give up.
inline constexpr int kMaxSequenceSearch = 100000;
