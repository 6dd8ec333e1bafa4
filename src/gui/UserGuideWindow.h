#pragma once
// The user guide, read offline: the page built into the program, in a window of
// its own beside the one it was asked from. It is not modal, so the guide stays
// open while the operator works; it forgets its place once closed.

#include <QWidget>

#include "app/GuideSection.h"

class QEvent;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTextBrowser;
class QUrl;

class UserGuideWindow : public QWidget {
    Q_OBJECT

  public:
    explicit UserGuideWindow(QWidget* owner = nullptr);

    // Shows the window at `section`, in front.
    void ShowSection(kvr::GuideSection section);

    // Where the guide's page is kept in the program.
    static QUrl PageUrl();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QHBoxLayout* BuildButtonRow();  // Back, Forward, Contents, Find and Close
    void BuildKeys();               // closing and finding
    void FindNext(bool backward);

    QTextBrowser* browser_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
    bool placed_ = false;
};

// Opens the guide at `section` for the window `parent` belongs to: the guide that
// window already has is moved to the section and raised, or a new one opens. A
// guide asked for from a modal dialog belongs to that dialog, so it can be read
// while the dialog is open, and closes with it.
UserGuideWindow* ShowUserGuide(QWidget* parent, kvr::GuideSection section);
