#include "gui/DebugInfoDialog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

DebugInfoDialog::DebugInfoDialog(const kvr::DebugWindow& window, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("MainDebugForm"));
    setWindowTitle(QString::fromLatin1(kvr::DebugWindow::kCaption));
    setFixedSize(kClientWidth, kClientHeight);

    auto* layout = new QVBoxLayout(this);
    auto* DebugMemo = new QPlainTextEdit(this);
    DebugMemo->setObjectName(QStringLiteral("DebugMemo"));
    DebugMemo->setReadOnly(true);
    DebugMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    courier.setFamilies({QStringLiteral("Courier"), courier.family()});
    courier.setPixelSize(13);
    DebugMemo->setFont(courier);
    DebugMemo->setPlainText(QString::fromLatin1(window.MemoText()));
    layout->addWidget(DebugMemo, 1);

    auto* Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}
