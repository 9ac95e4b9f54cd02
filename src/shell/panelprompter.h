#pragma once

#include "base/prompter.h"

class WorkflowView;

// Messages of a preview run while typing go into the "Message" panel: the
// user is typing and must not be stopped by a box. Every question is
// answered No and every picker cancelled.
class PanelPrompter : public Prompter {
public:
    explicit PanelPrompter(WorkflowView& view);

    Answer Message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    std::optional<QString> OpenFile(const QString& filter) override;
    std::optional<qint32> PickColor() override;

private:
    WorkflowView& m_view;
};
