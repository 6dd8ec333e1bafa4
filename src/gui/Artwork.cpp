#include "gui/Artwork.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QtGlobal>

#include "gui/ArtworkPictures.h"

void EnsureArtwork() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(kvrprog);
        return true;
    }();
    (void)registered;
}

namespace kvr {

namespace {

// Paints the picture on request instead of scaling a stored bitmap, and reads
// the palette each time, so a theme change reaches the icons at once.
class ArtworkIconEngine : public QIconEngine {
  public:
    explicit ArtworkIconEngine(Picture picture) : picture_(picture) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State /*state*/) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (mode == QIcon::Disabled) painter->setOpacity(0.4);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / kPictureGrid, rect.height() / kPictureGrid);
        DrawPicture(*painter, picture_, QGuiApplication::palette(), mode == QIcon::Selected);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    // `size` is in device pixels already: the picture is drawn at that size.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal /*scale*/) override {
        return pixmap(size, mode, state);
    }

    QIconEngine* clone() const override { return new ArtworkIconEngine(picture_); }
    QString key() const override { return QStringLiteral("kvrprog-artwork"); }

  private:
    Picture picture_;
};

}  // namespace

QIcon ArtworkIcon(Picture picture) {
    return QIcon(new ArtworkIconEngine(picture));
}

}  // namespace kvr
