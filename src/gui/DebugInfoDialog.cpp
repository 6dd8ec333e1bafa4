/*
 * Shows a DebugWindow's memo text in a fixed-size, read-only dialog with a single OK button that
 * accepts it.
 */
#include "gui/DebugInfoDialog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

DebugInfoDialog::DebugInfoDialog(const kvr::DebugWindow& window, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DebugInfoDialog"));
    setWindowTitle(QString::fromLatin1(kvr::DebugWindow::kCaption));
    setFixedSize(kClientWidth, kClientHeight);

    auto* layout = new QVBoxLayout(this);
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("DebugText"));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Courier comes first, with the system fixed font's family as the fallback when Courier is
    // missing.
    courier.setFamilies({QStringLiteral("Courier"), courier.family()});
    courier.setPixelSize(13);
    text->setFont(courier);
    text->setPlainText(QString::fromLatin1(window.MemoText()));
    layout->addWidget(text, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    // Stretches on both sides centre the OK button.
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}
