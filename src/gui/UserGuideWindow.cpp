#include "gui/UserGuideWindow.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "app/MainWindowState.h"
#include "gui/DialogGeometry.h"

// Outside any namespace: the resource's registration function is a global one.
static void EnsureGuideResource() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(guide);
        return true;
    }();
    (void)registered;
}

namespace {

QPushButton* AddButton(QWidget* parent, QHBoxLayout* row, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

}  // namespace

UserGuideWindow::UserGuideWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    EnsureGuideResource();
    setObjectName(QStringLiteral("UserGuideWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(kvr::Titles::TitleBase) + QStringLiteral(" - User Guide"));

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("GuideBrowser"));
    browser_->setAccessibleName(QStringLiteral("User Guide"));
    browser_->setOpenExternalLinks(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(BuildButtonRow());
    BuildKeys();

    // Room for lines of about 90 characters and a good part of a section in the
    // present font; the operator may make it smaller or larger.
    const QFontMetrics metrics(browser_->font());
    QSize size(metrics.averageCharWidth() * 100, metrics.lineSpacing() * 40);
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

QHBoxLayout* UserGuideWindow::BuildButtonRow() {
    auto* buttons = new QHBoxLayout;
    QPushButton* back = AddButton(this, buttons, "BackButton", QStringLiteral("&Back"));
    QPushButton* forward = AddButton(this, buttons, "ForwardButton", QStringLiteral("&Forward"));
    QPushButton* contents = AddButton(this, buttons, "ContentsButton", QStringLiteral("C&ontents"));
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(contents, &QPushButton::clicked, this,
            [this] { ShowSection(kvr::GuideSection::Contents); });

    buttons->addSpacing(fontMetrics().averageCharWidth() * 2);
    auto* findLabel = new QLabel(QStringLiteral("F&ind:"), this);
    findEdit_ = new QLineEdit(this);
    findEdit_->setObjectName(QStringLiteral("FindEdit"));
    findEdit_->setClearButtonEnabled(true);
    findLabel->setBuddy(findEdit_);
    buttons->addWidget(findLabel);
    buttons->addWidget(findEdit_, 1);
    connect(findEdit_, &QLineEdit::returnPressed, this,
            [this] { FindNext(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });

    QPushButton* close = AddButton(this, buttons, "CloseButton", QStringLiteral("&Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    return buttons;
}

void UserGuideWindow::BuildKeys() {
    // Escape and the platform's close keys (Ctrl+W) close the window as its close box does.
    auto* closing = new QAction(this);
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    closeKeys.append(QKeySequence(Qt::Key_Escape));
    if (!closeKeys.contains(QKeySequence(QStringLiteral("Ctrl+W"))))
        closeKeys.append(QKeySequence(QStringLiteral("Ctrl+W")));
    closing->setShortcuts(closeKeys);
    connect(closing, &QAction::triggered, this, &QWidget::close);
    addAction(closing);

    auto* finding = new QAction(this);
    finding->setShortcuts(QKeySequence::keyBindings(QKeySequence::Find));
    connect(finding, &QAction::triggered, this, [this] {
        findEdit_->setFocus(Qt::ShortcutFocusReason);
        findEdit_->selectAll();
    });
    addAction(finding);
    auto* findingNext = new QAction(this);
    findingNext->setShortcuts(QKeySequence::keyBindings(QKeySequence::FindNext));
    connect(findingNext, &QAction::triggered, this, [this] { FindNext(false); });
    addAction(findingNext);
    auto* findingPrevious = new QAction(this);
    findingPrevious->setShortcuts(QKeySequence::keyBindings(QKeySequence::FindPrevious));
    connect(findingPrevious, &QAction::triggered, this, [this] { FindNext(true); });
    addAction(findingPrevious);
}

QUrl UserGuideWindow::PageUrl() {
    return QUrl(QStringLiteral("qrc:/guide/index.html"));
}

void UserGuideWindow::ShowSection(kvr::GuideSection section) {
    QUrl url = PageUrl();
    url.setFragment(QString::fromLatin1(kvr::GuideAnchor(section)));
    // The same address again loads nothing, so the scroll is asked for as well:
    // the operator may have scrolled away from the section since.
    browser_->setSource(url);
    browser_->scrollToAnchor(url.fragment());
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void UserGuideWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_ || event->spontaneous()) return;
    placed_ = true;
    CenterFrameOverOwner(*this);
}

void UserGuideWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Links take their colour from the palette when the page is read in; a new
    // palette (the desktop turned dark) reads it in again, at the same place.
    if (event->type() != QEvent::PaletteChange || browser_->source().isEmpty()) return;
    QScrollBar* scroll = browser_->verticalScrollBar();
    const int place = scroll->value();
    browser_->reload();
    scroll->setValue(place);
}

void UserGuideWindow::FindNext(bool backward) {
    const QString text = findEdit_->text();
    if (text.isEmpty()) return;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (browser_->find(text, flags)) return;
    // Round the end of the page once before saying it is not there.
    QTextCursor cursor = browser_->textCursor();
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    browser_->setTextCursor(cursor);
    if (!browser_->find(text, flags)) QApplication::beep();
}

UserGuideWindow* ShowUserGuide(QWidget* parent, kvr::GuideSection section) {
    QWidget* owner = parent ? parent->window() : nullptr;
    // Asked for from within a guide: that guide moves.
    if (auto* self = qobject_cast<UserGuideWindow*>(owner)) {
        self->ShowSection(section);
        return self;
    }
    UserGuideWindow* guide = nullptr;
    // A guide that was closed is on its way out: it is not taken again.
    const QList<UserGuideWindow*> guides =
        owner ? owner->findChildren<UserGuideWindow*>(QString(), Qt::FindDirectChildrenOnly)
              : QList<UserGuideWindow*>();
    for (UserGuideWindow* candidate : guides)
        if (candidate->isVisible()) guide = candidate;
    if (!owner) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* candidate = qobject_cast<UserGuideWindow*>(window);
            if (candidate && !candidate->parentWidget() && candidate->isVisible())
                guide = candidate;
        }
    }
    if (!guide) guide = new UserGuideWindow(owner);
    guide->ShowSection(section);
    return guide;
}
