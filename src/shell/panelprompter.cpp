#include "shell/panelprompter.h"

#include "workflow/workflowview.h"

PanelPrompter::PanelPrompter(WorkflowView& view)
    : m_view(view)
{
}

Prompter::Answer PanelPrompter::Message(const QString& text, const QString&, Icon, Buttons)
{
    QString line = text;
    line.replace(kTwoBreaks, QStringLiteral(" "));
    m_view.ShowStatusMessage(line, StatusPanelKey(StatusPanel::Message));
    return Answer::No;
}

std::optional<QString> PanelPrompter::OpenFile(const QString&)
{
    return std::nullopt;
}

std::optional<qint32> PanelPrompter::PickColor()
{
    return std::nullopt;
}
