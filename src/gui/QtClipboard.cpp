/*
 * Puts the program's exact form on the system clipboard under its own MIME type, beside a Latin-1
 * plain-text copy, and reads either one back; other programs see only the text.
 */
#include "gui/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/ClipboardContent.h"
#include "gui/MessageBoxes.h"

void QtClipboard::PutOnClipboard(const std::string& exactForm, const std::string& plainText) {
    // Allocated with new because setMimeData hands ownership of the object to the clipboard.
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kvr::kClipboardMimeType),
                  QByteArray(exactForm.data(), static_cast<qsizetype>(exactForm.size())));
    mime->setText(kvr::FromLatin1(plainText));
    QGuiApplication::clipboard()->setMimeData(mime);
}

std::optional<std::string> QtClipboard::ClipboardExactForm() const {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    const QString type = QString::fromLatin1(kvr::kClipboardMimeType);
    // No exact form when the clipboard is empty or holds only other formats, such as text copied
    // from another program.
    if (mime == nullptr || !mime->hasFormat(type)) return std::nullopt;
    const QByteArray bytes = mime->data(type);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string QtClipboard::ClipboardText() const {
    // 8-bit text, as the editors take what is typed.
    return kvr::ToLatin1(QGuiApplication::clipboard()->text());
}
