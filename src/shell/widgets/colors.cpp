#include "shell/widgets/colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <iterator>

namespace {

struct SystemColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The classic system colour indexes 0..30 and the palette colour that plays
// the same part on this desktop.
constexpr SystemColour kSystemColours[] = {
    {QPalette::Active, QPalette::Button}, // 0 scroll bar
    {QPalette::Active, QPalette::Dark}, // 1 desktop
    {QPalette::Active, QPalette::Highlight}, // 2 active caption
    {QPalette::Inactive, QPalette::Highlight}, // 3 inactive caption
    {QPalette::Active, QPalette::Window}, // 4 menu
    {QPalette::Active, QPalette::Base}, // 5 window background
    {QPalette::Active, QPalette::Shadow}, // 6 window frame
    {QPalette::Active, QPalette::WindowText}, // 7 menu text
    {QPalette::Active, QPalette::Text}, // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Window}, // 10 active border
    {QPalette::Inactive, QPalette::Window}, // 11 inactive border
    {QPalette::Active, QPalette::Dark}, // 12 application workspace
    {QPalette::Active, QPalette::Highlight}, // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
    {QPalette::Active, QPalette::Button}, // 15 button face
    {QPalette::Active, QPalette::Dark}, // 16 button shadow
    {QPalette::Disabled, QPalette::Text}, // 17 grey text
    {QPalette::Active, QPalette::ButtonText}, // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {QPalette::Active, QPalette::Light}, // 20 button highlight
    {QPalette::Active, QPalette::Shadow}, // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight}, // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText}, // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase}, // 24 tooltip background
    {QPalette::Active, QPalette::Window}, // 25 (unassigned)
    {QPalette::Active, QPalette::Link}, // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight}, // 27 active caption gradient
    {QPalette::Inactive, QPalette::Highlight}, // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight}, // 29 menu highlight
    {QPalette::Active, QPalette::Window}, // 30 menu bar
};

} // namespace

QColor ColorFromNumber(qint32 lData)
{
    const quint32 bits = static_cast<quint32>(lData);
    if (bits & 0x80000000u) {
        const quint32 index = bits & 0xFFu;
        // An index the system does not know reads as black, as it does there.
        if (index >= std::size(kSystemColours))
            return QColor(0, 0, 0);
        const SystemColour& c = kSystemColours[index];
        return QGuiApplication::palette().color(c.group, c.role);
    }
    return QColor(int(bits & 0xFFu), int((bits >> 8) & 0xFFu), int((bits >> 16) & 0xFFu));
}
