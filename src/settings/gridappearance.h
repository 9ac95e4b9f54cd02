#pragma once

#include <QString>
#include <QtGlobal>

// The look of the file grid that the settings control. The grid view
// implements it; the preferences dialog and the start-up apply the settings
// through it.
class GridAppearance {
public:
    virtual ~GridAppearance() = default;
    // Loads the picture drawn behind the cells; false (and the old picture
    // kept) when the file cannot be loaded. An empty path removes the picture.
    virtual bool SetBackPicture(const QString& path) = 0;
    virtual void SetLineStyle(int style) = 0; // the line style numbers 1..13
    virtual void SetForeColor(qint32 colour) = 0;
    virtual void SetForeColorSel(qint32 colour) = 0;
    virtual void SetBackColor(qint32 colour) = 0;
    virtual void SetBackColorSel(qint32 colour) = 0;
    virtual void SetGridColor(qint32 colour) = 0;
};
