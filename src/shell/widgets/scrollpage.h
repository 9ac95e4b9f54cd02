#pragma once

class QScrollArea;
class QWidget;

// Moves the layout of page, with its controls, into a scroll area that fills
// the page, so that a page lower or narrower than its controls need scrolls
// instead of squeezing them. Nothing is done for a page without a layout.
// The page keeps its object name and its controls their names and order.
QScrollArea* MakePageScroll(QWidget* page);
