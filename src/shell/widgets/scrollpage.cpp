#include "shell/widgets/scrollpage.h"

#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea* MakePageScroll(QWidget* page)
{
    QLayout* controls = page->layout();
    if (!controls)
        return nullptr;
    auto* content = new QWidget;
    content->setObjectName(page->objectName() + QStringLiteral("Content"));
    // setLayout takes the layout from the page and moves its controls along.
    content->setLayout(controls);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    // The page's own background shows through, as it did behind the controls.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
    return scroll;
}
