#pragma once
// A dark theme as desktops give it, for the tests and screenshots that check
// the window in one: light text on dark surfaces.

#include <QApplication>
#include <QPalette>

inline QPalette DarkPalette() {
    QPalette dark(QColor(53, 53, 53));  // buttons and windows; the shades follow
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 238));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, QColor(238, 238, 238));
    dark.setColor(QPalette::ButtonText, QColor(238, 238, 238));
    dark.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
    dark.setColor(QPalette::ToolTipText, QColor(238, 238, 238));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    dark.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return dark;
}

// Puts `palette` on the application for the scope's lifetime.
class ScopedApplicationPalette {
  public:
    explicit ScopedApplicationPalette(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
        QApplication::sendPostedEvents();
    }
    ~ScopedApplicationPalette() {
        QApplication::setPalette(saved_);
        QApplication::sendPostedEvents();
    }
    ScopedApplicationPalette(const ScopedApplicationPalette&) = delete;
    ScopedApplicationPalette& operator=(const ScopedApplicationPalette&) = delete;

  private:
    QPalette saved_;
};
