#include "shell/tabs/ruletab.h"

#include "workflow/rulefields.h"

#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/updown.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>

namespace {
// The spoken form of a caption: no access-key marks, no required-field star,
// no surrounding spaces.
QString spokenCaption(const QString& caption)
{
    QString text = caption;
    text.remove(QLatin1Char('&'));
    text.remove(QLatin1Char('*'));
    return text.trimmed();
}

// 0 unchecked, 1 checked, 2 grayed.
int checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}
} // namespace

KeyFilteredLineEdit* newBox(const char* name, QWidget* parent)
{
    return named<KeyFilteredLineEdit>(name, parent);
}

UpDown* newUpDown(const char* name, KeyFilteredLineEdit* buddy, int start, int min, int max, const QString& spokenName,
    QWidget* parent)
{
    auto* ud = named<UpDown>(name, parent);
    ud->SetMin(min);
    ud->SetMax(max);
    if (buddy) {
        // The up-down's own writes are the program's, not typed text.
        ud->SetBuddy(buddy, [buddy](const QString& text) { buddy->SetProgramText(text); });
    }
    ud->SetValue(start);
    ud->SetSpokenName(spokenName);
    return ud;
}

QLabel* newLabel(const char* name, const QString& caption, QWidget* buddy, QWidget* parent)
{
    auto* label = named<QLabel>(name, caption, parent);
    // Plain text: a caption's "&" marks the key that reaches its buddy.
    label->setTextFormat(Qt::PlainText);
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(spokenCaption(caption));
    }
    return label;
}

namespace {
// The words of the lists, for lupdate: the lists themselves are the rules' data.
[[maybe_unused]] const char* const kChoiceWords[]
    = {QT_TRANSLATE_NOOP("Choices", "None"), QT_TRANSLATE_NOOP("Choices", "Upper Case"),
        QT_TRANSLATE_NOOP("Choices", "Lower Case"), QT_TRANSLATE_NOOP("Choices", "Proper Case"),
        QT_TRANSLATE_NOOP("Choices", "Day"), QT_TRANSLATE_NOOP("Choices", "Month"),
        QT_TRANSLATE_NOOP("Choices", "Year"), QT_TRANSLATE_NOOP("Choices", "Running Date"),
        QT_TRANSLATE_NOOP("Choices", "File Modified"), QT_TRANSLATE_NOOP("Choices", "Date Taken")};
} // namespace

void addChoiceItems(QComboBox* combo, const QStringList& captions)
{
    for (const QString& caption : captions)
        combo->addItem(QCoreApplication::translate("Choices", caption.toUtf8()), caption);
}

QString choiceValue(const QComboBox* combo)
{
    const QVariant caption = combo->currentData();
    return caption.isValid() ? caption.toString() : combo->currentText();
}

void setChoiceValue(QComboBox* combo, const QString& caption)
{
    const int index = combo->findData(caption);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else
        combo->setCurrentText(caption);
}

void setCaption(QLabel* label, const QString& caption)
{
    label->setText(caption);
    if (QWidget* buddy = label->buddy())
        buddy->setAccessibleName(spokenCaption(caption));
}

OptionPair newOptionPair(const char* firstName, const QString& firstCaption, const char* secondName,
    const QString& secondCaption, QWidget* parent)
{
    const OptionPair pair {
        named<QRadioButton>(firstName, firstCaption, parent), named<QRadioButton>(secondName, secondCaption, parent)};
    auto* group = new QButtonGroup(parent);
    group->addButton(pair.First);
    group->addButton(pair.Second);
    return pair;
}

OptionPair addOptionRow(QGridLayout* grid, int row, int column, const char* firstName, const QString& firstCaption,
    const char* secondName, const QString& secondCaption)
{
    auto* line = new QWidget(grid->parentWidget());
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    const OptionPair pair = newOptionPair(firstName, firstCaption, secondName, secondCaption, line);
    layout->addWidget(pair.First);
    layout->addWidget(pair.Second);
    layout->addStretch();
    grid->addWidget(line, row, column, 1, 3);
    return pair;
}

void addBoxRow(QGridLayout* grid, int row, int column, QLabel* label, QWidget* box, QWidget* upDown, int boxSpan)
{
    grid->addWidget(label, row, column);
    grid->addWidget(box, row, column + 1, 1, boxSpan);
    if (upDown)
        grid->addWidget(upDown, row, column + 2);
}

LabelledBox addLabelledBox(QGridLayout* grid, int row, int column, const char* boxName, const char* labelName,
    const QString& caption, std::optional<UpDownSpec> upDown, int boxSpan)
{
    QWidget* parent = grid->parentWidget();
    LabelledBox made {nullptr, newBox(boxName, parent), nullptr};
    made.Label = newLabel(labelName, caption, made.Box, parent);
    if (upDown)
        made.Spin
            = newUpDown(upDown->Name, made.Box, upDown->Start, upDown->Min, upDown->Max, upDown->SpokenName, parent);
    addBoxRow(grid, row, column, made.Label, made.Box, made.Spin, boxSpan);
    return made;
}

void setBoxText(KeyFilteredLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->SetProgramText(text);
}

void enterBoxText(KeyFilteredLineEdit* box, const QString& text)
{
    if (box->text() == text)
        return;
    if (text.isEmpty()) {
        box->clear();
        return;
    }
    box->selectAll();
    box->insert(text);
}

QString plainBoxText(const QPlainTextEdit* box)
{
    // The raw text: toPlainText would turn no-break spaces into spaces.
    QString text = box->document()->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    return text;
}

void setPlainBoxText(QPlainTextEdit* box, const QString& text)
{
    if (plainBoxText(box) != text)
        box->setPlainText(text);
}

void setChecked(QAbstractButton* button, bool checked)
{
    if (button->isChecked() != checked)
        button->setChecked(checked);
}

void onChosen(QAbstractButton* button, QObject* context, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::toggled, context, [handler = std::move(handler)](bool on) {
        if (on)
            handler();
    });
}

void captionFollowsDirection(QObject* context, const OptionPair& direction, const LabelledBox& step,
    const QString& incrementSpoken, const QString& decrementSpoken)
{
    onChosen(direction.First, context, [step, incrementSpoken] {
        setCaption(step.Label, QCoreApplication::translate("RuleTab", "Increment &By"));
        step.Spin->SetSpokenName(incrementSpoken);
    });
    onChosen(direction.Second, context, [step, decrementSpoken] {
        setCaption(step.Label, QCoreApplication::translate("RuleTab", "Decrement &By"));
        step.Spin->SetSpokenName(decrementSpoken);
    });
}

RuleTab::RuleTab(QWidget* parent)
    : QFrame(parent)
{
}

RuleTab::~RuleTab()
{
    // The controls outlive the tab's own members; whatever they report while
    // they are taken down must not reach its handlers any more.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void RuleTab::SetBindings(QList<ControlBinding> bindings)
{
    for (ControlBinding& b : bindings) {
        const RuleInputField* f = RuleInputFieldOf(b.Control->objectName());
        if (!f)
            continue;
        switch (f->Kind) {
        case RuleInputKind::Flag: b.Field = f->Flag; break;
        case RuleInputKind::Check: b.Field = f->Check; break;
        case RuleInputKind::Text:
        case RuleInputKind::Choice:
        case RuleInputKind::Lines: b.Field = f->Text; break;
        case RuleInputKind::Date: b.Field = f->Day; break;
        }
    }
    m_bindings = std::move(bindings);
}

QStringList RuleTab::BoundFieldNames() const
{
    QStringList names;
    for (const ControlBinding& b : m_bindings)
        if (!std::holds_alternative<std::monostate>(b.Field))
            names << b.Control->objectName();
    return names;
}

void RuleTab::Reset()
{
    for (const ControlBinding& b : m_bindings) {
        if (const auto* state = std::get_if<bool>(&b.Default))
            setChecked(qobject_cast<QAbstractButton*>(b.Control), *state);
        else if (const auto* text = std::get_if<QString>(&b.Default)) {
            if (auto* box = qobject_cast<KeyFilteredLineEdit*>(b.Control))
                setBoxText(box, *text);
            else if (auto* lines = qobject_cast<QPlainTextEdit*>(b.Control))
                setPlainBoxText(lines, *text);
            else
                setChoiceValue(qobject_cast<QComboBox*>(b.Control), *text);
        } else if (std::holds_alternative<CurrentDateTime>(b.Default))
            qobject_cast<QDateTimeEdit*>(b.Control)->setDateTime(QDateTime::currentDateTime());
    }
}

void RuleTab::Write(const RuleControls& c)
{
    const auto writeBox = [&c](const ControlBinding& b) {
        auto* box = qobject_cast<KeyFilteredLineEdit*>(b.Control);
        const auto* text = std::get_if<QString RuleControls::*>(&b.Field);
        if (!box || !text || box->text() == c.*(*text))
            return false;
        enterBoxText(box, c.*(*text));
        return true;
    };
    for (const ControlBinding& b : m_bindings) {
        if (const auto* state = std::get_if<bool RuleControls::*>(&b.Field)) {
            auto* button = qobject_cast<QAbstractButton*>(b.Control);
            // An option button is turned off by choosing its partner.
            if (!(c.*(*state)) && button->group() && button->group()->exclusive()) {
                for (QAbstractButton* other : button->group()->buttons()) {
                    if (other != button)
                        setChecked(other, true);
                }
            } else {
                setChecked(button, c.*(*state));
            }
        } else if (const auto* value = std::get_if<int RuleControls::*>(&b.Field)) {
            const int v = c.*(*value);
            qobject_cast<QCheckBox*>(b.Control)->setCheckState(
                v == 1 ? Qt::Checked : (v == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
        } else if (const auto* text = std::get_if<QString RuleControls::*>(&b.Field)) {
            if (auto* list = qobject_cast<QComboBox*>(b.Control))
                setChoiceValue(list, c.*(*text));
            else if (auto* lines = qobject_cast<QPlainTextEdit*>(b.Control))
                setPlainBoxText(lines, c.*(*text));
            else
                writeBox(b);
        } else if (const auto* date = std::get_if<QDate RuleControls::*>(&b.Field)) {
            if ((c.*(*date)).isValid())
                qobject_cast<QDateTimeEdit*>(b.Control)->setDate(c.*(*date));
        }
    }
    // A box whose key rule depends on a later control (a sequence start on
    // the padding mask) gets its text once more, now that all are set.
    for (const ControlBinding& b : m_bindings)
        writeBox(b);
}

void RuleTab::Read(RuleControls& c) const
{
    for (const ControlBinding& b : m_bindings) {
        if (const auto* state = std::get_if<bool RuleControls::*>(&b.Field))
            c.*(*state) = qobject_cast<const QAbstractButton*>(b.Control)->isChecked();
        else if (const auto* value = std::get_if<int RuleControls::*>(&b.Field))
            c.*(*value) = checkValue(qobject_cast<const QCheckBox*>(b.Control));
        else if (const auto* text = std::get_if<QString RuleControls::*>(&b.Field)) {
            if (const auto* box = qobject_cast<const QLineEdit*>(b.Control))
                c.*(*text) = box->text();
            else if (const auto* lines = qobject_cast<const QPlainTextEdit*>(b.Control))
                c.*(*text) = plainBoxText(lines);
            else
                c.*(*text) = choiceValue(qobject_cast<const QComboBox*>(b.Control));
        } else if (const auto* date = std::get_if<QDate RuleControls::*>(&b.Field))
            c.*(*date) = qobject_cast<const QDateTimeEdit*>(b.Control)->date();
    }
}
