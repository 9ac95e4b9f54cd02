#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>

#include <functional>
#include <optional>

class QFocusEvent;
class QKeyEvent;

// What a box makes of one character the user puts into it, given the text
// the box holds before it: the character to insert (possibly changed, e.g. a
// capital turned into a small letter) or nullopt to discard it. A rule must
// accept what it returns.
using KeyFilterRule = std::function<std::optional<QChar>(QChar typed, const QString& currentText)>;

// A line edit whose every inserted character passes one rule, whichever way
// it arrives: typed, pasted (keys, context menu, middle button), dropped,
// composed by an input method or brought back by undo. Typed characters are
// judged against the box's text as it stands (a selection included); inserted
// text character by character against the text with the characters accepted
// so far. Rejected characters are dropped; when none passes, the box keeps
// its text.
//
// Backspace is a typed character too: it either works as usual or is
// discarded (SetBackspacePasses). Delete, the arrows and the shortcuts other
// than paste are not typed characters and always work.
//
// SetProgramText() sets the program's own text without the rule; the text is
// the program's responsibility then. setText() (QLineEdit's, also through a
// QLineEdit*) is judged by the rule like a paste.
class KeyFilteredLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyFilteredLineEdit(QWidget* parent = nullptr);
    KeyFilteredLineEdit(KeyFilterRule rule, bool backspacePasses, QWidget* parent = nullptr);

    void SetKeyRule(KeyFilterRule rule);
    void SetBackspacePasses(bool passes);
    bool BackspacePasses() const { return m_backspacePasses; }
    // The whole text selected whenever the box receives the focus, by any
    // means (off by default).
    void SetSelectAllOnFocus(bool on);

    void SetProgramText(const QString& text);
    // Hidden so that no call through this class can be meant as the
    // unfiltered SetProgramText; through a QLineEdit* it is filtered.
    void setText(const QString& text) = delete;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class KeyFilterValidator;

    // The characters of inserted that pass, in order, each judged against
    // prefix + the characters passed so far + suffix.
    QString filterInsertion(const QString& inserted, const QString& prefix, const QString& suffix) const;

    KeyFilterRule m_rule;
    bool m_backspacePasses = true;
    bool m_selectAllOnFocus = false;
    bool m_bypass = false; // the program's own changes
    QString m_accepted; // the text after the last change that passed
    QString m_pendingFix; // a filtered text on its way into the box
};

// Key rules of the sequence limit boxes.
namespace LimitKeys {
// "0" to "9".
std::optional<QChar> Digit(QChar typed, const QString& currentText);
// "a" to "z", with "A" to "Z" turned into small letters.
std::optional<QChar> SmallLetter(QChar typed, const QString& currentText);
} // namespace LimitKeys
