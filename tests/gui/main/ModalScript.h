#pragma once
// Plays the operator's part in the modal windows a command opens: each step
// waits (bounded) for a modal window it recognises on top, then acts on it.
// Arm the script before the command that opens the first window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class ModalScript {
  public:
    using Match = std::function<bool(QWidget*)>;
    using Act = std::function<void(QWidget*)>;

    ModalScript() = default;
    ~ModalScript() { EXPECT_TRUE(steps_.empty()) << steps_.size() << " modal steps never ran"; }

    ModalScript& Then(Match match, Act act) {
        steps_.push_back({std::move(match), std::move(act)});
        if (!polling_) Poll();
        return *this;
    }

    // A dialog of class T: `act` gets it.
    template <typename T>
    ModalScript& On(std::function<void(T&)> act) {
        return Then([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                    [act](QWidget* w) { act(*qobject_cast<T*>(w)); });
    }

    // A message box: its text is kept in Boxes(), then `button` is pressed.
    ModalScript& Answer(QMessageBox::StandardButton button) {
        return On<QMessageBox>([this, button](QMessageBox& box) {
            boxes_.push_back(box.text().toStdString());
            box.button(button)->click();
        });
    }

    // A file dialog: `path` is chosen as if typed (without or with extension).
    ModalScript& ChooseFile(const QString& path) {
        return On<QFileDialog>([path](QFileDialog& dialog) {
            dialog.selectFile(path);
            static_cast<QDialog&>(dialog).accept();  // as the Save or Open button does
        });
    }

    // Clicks the button named `name` in a modal dialog of class T.
    template <typename T>
    ModalScript& Click(const char* name) {
        return On<T>([name](T& dialog) {
            auto* button = dialog.template findChild<QAbstractButton*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            button->click();
        });
    }

    const std::vector<std::string>& Boxes() const { return boxes_; }

  private:
    struct Step {
        Match match;
        Act act;
    };

    void Poll() {
        if (!clock_.isValid()) clock_.start();
        QWidget* top = QApplication::activeModalWidget();
        const bool ready = !steps_.empty() && top != nullptr && top->isVisible() &&
                           !top->property(kDone).toBool() && steps_.front().match(top);
        Step step;
        if (ready) {
            step = steps_.front();
            steps_.pop_front();
            // A window acted on is marked, so a step never acts on it twice while it closes.
            top->setProperty(kDone, true);
        }
        // The next look is due before acting: the action may open a window of its own.
        polling_ = !steps_.empty() && clock_.elapsed() < 20000;
        if (polling_) QTimer::singleShot(10, &context_, [this] { Poll(); });
        if (ready) step.act(top);
    }

    std::deque<Step> steps_;
    std::vector<std::string> boxes_;
    static constexpr const char* kDone = "modalScriptDone";
    QElapsedTimer clock_;
    bool polling_ = false;
    QObject context_;
};
