#pragma once
// Helpers that drive an editor window as the operator does: show it active,
// find its controls by name, answer message boxes, and run it modally with
// every wait bounded.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editors/EditorOperator.h"

// A dialog opens at its designed client size at the default font. Windows' own
// dialog font can need a few pixels more for a label; the window then grows, as
// it would for any larger font, and the designed size is its minimum.
inline void ExpectDesignedSize(const QWidget& window, const QSize& designed) {
#ifdef _WIN32
    EXPECT_GE(window.width(), designed.width());
    EXPECT_GE(window.height(), designed.height());
#else
    EXPECT_EQ(window.size(), designed);
#endif
}

// Records what a dialog said and scripts its OK/Cancel answers.
class ScriptedOperator : public kvr::EditorOperator {
  public:
    std::vector<std::string> said;  // "beep", "warning: ...", "question: ...", "error: ..."
    std::deque<kvr::WarningAnswer> answers;

    void Beep() override { said.push_back("beep"); }
    void WarningBox(const std::string& text) override { said.push_back("warning: " + text); }
    kvr::WarningAnswer WarningOkCancel(const std::string& text) override {
        said.push_back("question: " + text);
        if (answers.empty()) return kvr::WarningAnswer::Cancel;
        const kvr::WarningAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ErrorBox(const std::string& text) override { said.push_back("error: " + text); }
};

// Shows the window as the active one, so focus moves send focus events.
inline void ShowActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

template <typename W>
W* Find(const QWidget& window, const char* name) {
    W* widget = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Gives `widget` the focus as a mouse click would.
inline void ClickFocus(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

// Clicks a check box or radio button on its indicator, which a click in the
// middle of a wide button would miss.
inline void ClickButton(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// Waits (bounded) for the next message box, remembers its text and presses
// `button` in it. Call before the action that opens the box.
class BoxAnswerer {
  public:
    explicit BoxAnswerer(QMessageBox::StandardButton button) : button_(button) { Poll(); }
    const QString& Text() const { return text_; }
    bool Answered() const { return answered_; }

  private:
    void Poll() {
        if (!clock_.isValid()) clock_.start();
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            text_ = box->text();
            answered_ = true;
            box->button(button_)->click();
            return;
        }
        if (clock_.elapsed() < 5000) QTimer::singleShot(10, &context_, [this] { Poll(); });
    }

    QObject context_;  // cancels the polling when the answerer goes
    QMessageBox::StandardButton button_;
    QElapsedTimer clock_;
    QString text_;
    bool answered_ = false;
};

// Runs the dialog modally: `actions` once the loop runs; the dialog is closed
// with -1 after five seconds should the actions not end it.
inline int RunModal(QDialog& dialog, std::function<void()> actions) {
    QTimer::singleShot(0, &dialog, [&dialog, actions] {
        QApplication::setActiveWindow(&dialog);
        actions();
    });
    QTimer::singleShot(5000, &dialog, [&dialog] {
        if (dialog.isVisible()) dialog.done(-1);
    });
    return dialog.exec();
}
