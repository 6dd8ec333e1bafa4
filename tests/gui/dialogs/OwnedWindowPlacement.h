#pragma once
// Checks where a window that belongs to the main window opens: centred over
// its owner, and kept on the screen when the owner stands at its edge.

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

using OpenOwnedWindow = std::function<std::unique_ptr<QDialog>(QWidget* owner)>;

struct ShownFrames {
    QRect owner;
    QRect window;
};

// Shows an owner at `ownerGeometry`, then the window `open` makes for it.
inline ShownFrames ShowOverOwner(const QRect& ownerGeometry, const OpenOwnedWindow& open) {
    QWidget owner;
    owner.setGeometry(ownerGeometry);
    owner.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner));
    std::unique_ptr<QDialog> window = open(&owner);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return {owner.frameGeometry(), window->frameGeometry()};
}

inline void ExpectCentredOverOwnerAndKeptOnScreen(const OpenOwnedWindow& open) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = open(nullptr)->size();

    // Away from the screen's centre, with room around the window and for a
    // title bar above the owner.
    const QRect roomy(area.topLeft() + QPoint(40, 60), size + QSize(40, 30));
    ASSERT_NE(roomy.center(), area.center());
    ASSERT_TRUE(area.contains(roomy));
    const ShownFrames centred = ShowOverOwner(roomy, open);
    EXPECT_LE((centred.window.center() - centred.owner.center()).manhattanLength(), 2);

    // A small owner in the bottom right corner.
    const QRect corner(area.bottomRight() - QPoint(160, 120), QSize(150, 110));
    const ShownFrames kept = ShowOverOwner(corner, open);
    EXPECT_TRUE(area.contains(kept.window)) << kept.window.x() << "," << kept.window.y() << " "
                                            << kept.window.width() << "x" << kept.window.height();
}
