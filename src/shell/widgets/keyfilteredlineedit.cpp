#include "shell/widgets/keyfilteredlineedit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <utility>

// Every change of the text, however it came about, passes through the line
// edit's validator; this one compares the new text with the last accepted
// one, runs the rule over the characters that were inserted and puts the
// filtered text in its place. It never answers Invalid: QLineEdit stops
// reverting invalid changes once a text set by the program failed, and a
// rejected insertion is undone here instead.
class KeyFilterValidator : public QValidator {
public:
    explicit KeyFilterValidator(KeyFilteredLineEdit* edit)
        : QValidator(edit)
        , m_edit(edit)
    {
    }

    State validate(QString& input, int& pos) const override
    {
        if (!m_edit->m_rule || m_edit->m_bypass)
            return Acceptable;
        const QString& old = m_edit->m_accepted;
        if (input == old || (!m_edit->m_pendingFix.isNull() && input == m_edit->m_pendingFix))
            return Acceptable;

        const qsizetype shorter = qMin(old.size(), input.size());
        qsizetype prefix = 0;
        while (prefix < shorter && old.at(prefix) == input.at(prefix))
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix && old.at(old.size() - 1 - suffix) == input.at(input.size() - 1 - suffix))
            ++suffix;
        const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        if (inserted.isEmpty())
            return Acceptable;

        const QString before = input.left(prefix);
        const QString after = input.right(suffix);
        const QString passed = m_edit->filterInsertion(inserted, before, after);
        if (passed == inserted)
            return Acceptable;
        if (passed.isEmpty()) {
            input = old;
            pos = static_cast<int>(old.size() - suffix);
        } else {
            input = before + passed + after;
            pos = static_cast<int>(prefix + passed.size());
        }
        m_edit->m_pendingFix = input;
        return Acceptable;
    }

private:
    KeyFilteredLineEdit* m_edit;
};

KeyFilteredLineEdit::KeyFilteredLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new KeyFilterValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_accepted = text;
        m_pendingFix = QString();
    });
}

KeyFilteredLineEdit::KeyFilteredLineEdit(KeyFilterRule rule, bool backspacePasses, QWidget* parent)
    : KeyFilteredLineEdit(parent)
{
    m_rule = std::move(rule);
    m_backspacePasses = backspacePasses;
}

void KeyFilteredLineEdit::SetKeyRule(KeyFilterRule rule)
{
    m_rule = std::move(rule);
}

void KeyFilteredLineEdit::SetBackspacePasses(bool passes)
{
    m_backspacePasses = passes;
}

void KeyFilteredLineEdit::SetSelectAllOnFocus(bool on)
{
    m_selectAllOnFocus = on;
}

void KeyFilteredLineEdit::SetProgramText(const QString& text)
{
    m_bypass = true;
    QLineEdit::setText(text);
    m_bypass = false;
    m_accepted = QLineEdit::text();
}

QString KeyFilteredLineEdit::filterInsertion(
    const QString& inserted, const QString& prefix, const QString& suffix) const
{
    QString passed;
    for (const QChar ch : inserted) {
        if (const std::optional<QChar> result = m_rule(ch, prefix + passed + suffix))
            passed += *result;
    }
    return passed;
}

void KeyFilteredLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace) {
        if (m_backspacePasses)
            QLineEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    }

    // A typed character: printable text without Ctrl or Meta. Everything else
    // (Delete, arrows, Enter for the default button, shortcuts, paste) is the
    // line edit's own business; a paste is filtered by the validator.
    const QString text = event->text();
    const bool typed = m_rule && !isReadOnly() && !text.isEmpty()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
    if (!typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    QString passed;
    const QString current = QLineEdit::text();
    for (const QChar ch : text) {
        if (const std::optional<QChar> result = m_rule(ch, current))
            passed += *result;
    }
    event->accept();
    if (passed.isEmpty())
        return;
    m_bypass = true;
    insert(passed);
    m_bypass = false;
}

void KeyFilteredLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!m_selectAllOnFocus)
        return;
    selectAll();
    // A click places the cursor after the focus arrived; select again once
    // the click is done.
    if (event->reason() == Qt::MouseFocusReason) {
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
    }
}

namespace LimitKeys {

std::optional<QChar> Digit(QChar typed, const QString&)
{
    if (typed >= u'0' && typed <= u'9')
        return typed;
    return std::nullopt;
}

std::optional<QChar> SmallLetter(QChar typed, const QString&)
{
    if (typed >= u'A' && typed <= u'Z')
        typed = QChar(typed.unicode() - u'A' + u'a');
    if (typed >= u'a' && typed <= u'z')
        return typed;
    return std::nullopt;
}

} // namespace LimitKeys
