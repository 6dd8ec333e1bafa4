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

QLabel* AddLabel(QWidget* parent, QVBoxLayout* layout, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(const kvr::AboutBox& /*box*/, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MainAboutForm"));
    EnsureArtwork();
    setWindowTitle(QString::fromLatin1(kvr::AboutBox::kCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);

    auto* Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);  // the lowered inner bevel
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(10, 10, 10, 10);
    panelLayout->setSpacing(4);

    auto* Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(QPixmap(QStringLiteral(":/kvrprog/about-banner.png")));
    Image2->setFixedSize(345, 97);
    Image2->setScaledContents(true);
    panelLayout->addWidget(Image2, 0, Qt::AlignHCenter);

    QLabel* Label1 = AddLabel(Panel1, panelLayout, "Label1", kvr::AboutBox::kProductLine);
    QFont large = Label1->font();
    large.setBold(true);
    large.setPixelSize(21);
    Label1->setFont(large);
    Label1->setWordWrap(true);
    AddLabel(Panel1, panelLayout, "Label2", kvr::AboutBox::kVersionLine);
    panelLayout->addSpacing(6);
    AddLabel(Panel1, panelLayout, "Label3", kvr::AboutBox::kAttributionLine1);
    AddLabel(Panel1, panelLayout, "Label4", kvr::AboutBox::kAttributionLine2);
    panelLayout->addStretch(1);
    outer->addWidget(Panel1, 1);

    auto* OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    FitDialogToContents(*this, QSize(kClientWidth, kClientHeight));
}

bool AboutDialog::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // The texts changed their needs (a font or style came): grow with them.
    if (event->type() == QEvent::LayoutRequest)
        FitDialogToContents(*this, QSize(kClientWidth, kClientHeight));
    return handled;
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    FitDialogToContents(*this, QSize(kClientWidth, kClientHeight));
    // At the centre of the screen, wherever the main window stands.
    const QWidget* owner = parentWidget();
    CenterFrameOnScreen(*this, owner ? owner->screen() : QGuiApplication::primaryScreen());
}
