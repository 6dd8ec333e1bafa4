/*
 * Converts between the core's byte strings and QString, each in its own encoding: Latin-1 for
 * model text, UTF-8 for history text, UTF-8 or the local 8-bit names for paths, and UTF-8 with a
 * Latin-1 fallback for shown text. It also finds the window a message should sit over and shows
 * message boxes. Those boxes map the core's message kinds and button sets onto Qt's and return the
 * core's Answer.
 */
#include "gui/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStringDecoder>

namespace kvr {

QString FromLatin1(const std::string& text) {
    // Each byte becomes the character of the same code, so any byte string converts.
    QString result = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    // Qt shows LF as a line break; a CR before it would show as a glyph on some styles.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

std::string ToLatin1(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString FromHistoryText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToHistoryText(const QString& text) {
    return text.toStdString();
}

// The core takes file names as UTF-8 text; on Windows Qt's 8-bit file names
// would be in the ANSI code page, which cannot hold every name.
QString FromPath(const std::string& path) {
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
#ifdef Q_OS_WIN
    return QString::fromUtf8(bytes);
#else
    // Elsewhere file names are bytes in the local 8-bit encoding, which decodeName reads.
    return QFile::decodeName(bytes);
#endif
}

std::string ToPath(const QString& path) {
    // Qt's dialogs answer with "/" everywhere; the title and the messages show
    // the platform's own separators.
#ifdef Q_OS_WIN
    const QByteArray bytes = QDir::toNativeSeparators(path).toUtf8();
#else
    const QByteArray bytes = QFile::encodeName(QDir::toNativeSeparators(path));
#endif
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString FromShownText(const std::string& text) {
    // Stateless: an incomplete sequence at the end counts as an error instead of being held back
    // for a later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    // One bad sequence sends the whole text to Latin-1; a lone byte 0xE9, for example, is not
    // valid UTF-8 and is shown as "é".
    if (utf8.hasError()) return FromLatin1(text);
    decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return decoded;
}

QWidget* TopWindow() {
    // A modal dialog comes first, so a message opened from it lands above it rather than behind.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

namespace {

struct KindLook {
    QMessageBox::Icon icon;
    const char* title;
};

KindLook LookOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return {QMessageBox::Warning, "Warning"};
        case MessageKind::Information:
            return {QMessageBox::Information, "Information"};
        case MessageKind::Error:
            break;
    }
    // Error, and any value outside the three listed, gets the critical look.
    return {QMessageBox::Critical, "Error"};
}

}  // namespace

Answer ShowMessageBox(QWidget* parent, MessageKind kind, const std::string& text,
                      MessageButtons buttons) {
    const KindLook look = LookOf(kind);
    QMessageBox box(look.icon, QString::fromLatin1(look.title), FromShownText(text),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    // The escape button is what Escape, or closing the box, picks.
    switch (buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            break;
        case MessageButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
    }
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            // The Ok button, and anything not listed above, answers Ok.
            return Answer::Ok;
    }
}

}  // namespace kvr
