/*
 * Builds the About box from the fixed texts of kvr::AboutBox, leaving the passed box unused. A
 * sunken panel holds the banner picture and four plain-text labels, with a centred OK button
 * below. FitDialogToContents runs with the kClientWidth by kClientHeight size at construction, on
 * every layout request and on each show the program asks for. That show also puts the frame at the
 * centre of the owner's screen, or the primary one.
 */
#include "gui/AboutDialog.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "gui/Artwork.h"
#include "gui/DialogGeometry.h"

namespace {

// Latin-1 text in PlainText format, so a character such as '<' in an AboutBox string shows as
// written; labels stack in call order.
QLabel* AddLabel(QWidget* parent, QVBoxLayout* layout, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(const kvr::AboutBox& /*box*/, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutDialog"));
    // Registers the kvrprog resources, once per program, before the banner at
    // ":/kvrprog/about-banner.png" is loaded below.
    EnsureArtwork();
    setWindowTitle(QString::fromLatin1(kvr::AboutBox::kCaption));
    // CustomizeWindowHint limits the title bar to the listed buttons, so there is a minimize and a
    // close box but no maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("AboutPanel"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);  // the lowered inner bevel
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(10, 10, 10, 10);
    panelLayout->setSpacing(4);

    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("ProductPicture"));
    picture->setPixmap(QPixmap(QStringLiteral(":/kvrprog/about-banner.png")));
    // Scaled contents stretch the banner to exactly 345 by 97, whatever the image's own size.
    picture->setFixedSize(345, 97);
    picture->setScaledContents(true);
    panelLayout->addWidget(picture, 0, Qt::AlignHCenter);

    QLabel* productLabel =
        AddLabel(panel, panelLayout, "ProductLabel", kvr::AboutBox::kProductLine);
    QFont large = productLabel->font();
    large.setBold(true);
    large.setPixelSize(21);
    productLabel->setFont(large);
    // A product line too long for the width wraps onto more lines, so the dialog grows in height
    // rather than width.
    productLabel->setWordWrap(true);
    AddLabel(panel, panelLayout, "VersionLabel", kvr::AboutBox::kVersionLine);
    panelLayout->addSpacing(6);
    AddLabel(panel, panelLayout, "AttributionLabel1", kvr::AboutBox::kAttributionLine1);
    AddLabel(panel, panelLayout, "AttributionLabel2", kvr::AboutBox::kAttributionLine2);
    // The stretch takes any spare height, keeping the labels together under the picture.
    panelLayout->addStretch(1);
    outer->addWidget(panel, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // Enter presses OK; with reject also accepting, every way of closing ends in accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    FitDialogToContents(*this, QSize(kClientWidth, kClientHeight));
}

bool AboutDialog::event(QEvent* event) {
    // The base class handles the event first, so the layout has settled before the dialog is
    // refitted.
    const bool handled = QDialog::event(event);
    // The texts changed their needs (a font or style came): grow with them.
    if (event->type() == QEvent::LayoutRequest)
        FitDialogToContents(*this, QSize(kClientWidth, kClientHeight));
    return handled;
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimizing, so a
    // dialog the user moved is not sized or centred again.
    if (event->spontaneous()) return;
    FitDialogToContents(*this, QSize(kClientWidth, kClientHeight));
    // At the centre of the screen, wherever the main window stands.
    const QWidget* owner = parentWidget();
    CenterFrameOnScreen(*this, owner ? owner->screen() : QGuiApplication::primaryScreen());
}
