#pragma once

#include "base/prompter.h"

#include <QPointer>
#include <QWidget>

// The program's real Prompter: message boxes, the file-open dialog and the
// colour dialog of Qt. Dialogs are parented to the given window, or to the
// active window when none was given (none exists before the main window).
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr);

    void SetParent(QWidget* parent) { m_parent = parent; }

    Answer Message(const QString& text, const QString& title, Icon icon, Buttons buttons = Buttons::Ok) override;
    Answer MessageWithDetails(
        const QString& text, const QString& details, const QString& title, Icon icon, Buttons buttons) override;
    int Choose(
        const QString& text, const QString& title, Icon icon, const QStringList& buttons, int defaultButton) override;
    std::optional<QString> OpenFile(const QString& filter) override;
    std::optional<qint32> PickColor() override;
    std::optional<QString> AskText(const QString& dialogName, const QString& prompt, const QString& title) override;
    std::optional<QString> AskFolder(
        const QString& dialogName, const QString& prompt, const QString& title, const QString& text) override;
    std::optional<QString> ChooseItem(
        const QString& dialogName, const QString& prompt, const QString& title, const QStringList& items) override;
    QStringList OpenFiles(const QString& dialogName, const QString& title, const QString& folder) override;

    // "Pictures|*.bmp;*.jpg|All|*.*" -> "Pictures (*.bmp *.jpg);;All (*.*)".
    static QString QtFileFilter(const QString& filter);
    // red + 256 * green + 65536 * blue
    static qint32 ColorNumber(const QColor& colour);

private:
    QWidget* dialogParent() const;

    QPointer<QWidget> m_parent;
};
