#pragma once
// A drop-down list whose open list shows every entry whole. The closed box
// is only as wide as its longest entry, and the open list, as wide as the box
// by default, loses the room its scroll bar takes: entries would be elided
// ("1…0"). The width is worked out each time the list opens, so it follows
// the font, the style and the screen's scale in force then.

#include <QComboBox>

class WholeEntryList : public QComboBox {
  public:
    using QComboBox::QComboBox;

    // The width the open list needs to show its widest entry whole.
    int WholeEntryWidth() const;

    void showPopup() override;
};
