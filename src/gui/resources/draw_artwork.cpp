// Draws the application icon and the About banner as PNG files, so the artwork
// is ours and can be redrawn from source. Built and run by draw-artwork.sh; the
// PNGs are kept in the repository. The tool bar and tree icons are drawn by the
// program itself (gui/ArtworkPictures.cpp), at the screen's scale and in the
// palette's colours.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

void Save(const QString& folder, const QString& name, int w, int h,
          const std::function<void(QPainter&)>& draw) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    image.save(folder + "/" + name + ".png");
}

// A lattice mast with waves, on a 24-unit grid.
void Mast(QPainter& p, const QColor& color, bool waves) {
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(6, 22), QPointF(12, 5), QPointF(18, 22)}));
    p.drawLine(QPointF(8.5, 15), QPointF(15.5, 15));
    p.drawLine(QPointF(7.2, 19), QPointF(16.8, 19));
    p.setBrush(color);
    p.drawEllipse(QPointF(12, 4.5), 1.8, 1.8);
    if (!waves) return;
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(6, -1.5, 12, 12), 30 * 16, 120 * 16);
    p.drawArc(QRectF(2.5, -5, 19, 19), 40 * 16, 100 * 16);
}

void AppIcon(QPainter& p, int size) {
    p.scale(size / 24.0, size / 24.0);
    QLinearGradient sky(0, 0, 0, 24);
    sky.setColorAt(0, QColor(60, 120, 200));
    sky.setColorAt(1, QColor(20, 50, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 4, 4);
    p.translate(0, 0.5);
    Mast(p, QColor(255, 255, 255), true);
}

void DrawBanner(QPainter& p) {
    const QRectF area(0, 0, 345, 97);
    QLinearGradient sky(0, 0, 0, 97);
    sky.setColorAt(0, QColor(28, 70, 140));
    sky.setColorAt(1, QColor(120, 170, 225));
    p.fillRect(area, sky);
    // Hills
    QPainterPath hills;
    hills.moveTo(0, 97);
    hills.cubicTo(60, 55, 120, 80, 180, 70);
    hills.cubicTo(240, 60, 300, 75, 345, 62);
    hills.lineTo(345, 97);
    hills.closeSubpath();
    p.fillPath(hills, QColor(40, 90, 60));
    // Mast on the hill, radiating
    p.save();
    p.translate(36, 8);
    p.scale(2.9, 2.9);
    Mast(p, QColor(245, 245, 245), true);
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 220)));
    QFont title("Sans", 26, QFont::Bold);
    title.setPixelSize(34);
    p.setFont(title);
    p.drawText(QRectF(110, 8, 230, 44), Qt::AlignLeft | Qt::AlignVCenter, "KVR");
    QFont sub("Sans");
    sub.setPixelSize(15);
    p.setFont(sub);
    p.drawText(QRectF(112, 46, 230, 22), Qt::AlignLeft | Qt::AlignVCenter, "Repeater programming");
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    for (int size : {16, 32, 48, 64, 128, 256})
        Save(folder, QString("kvrprog-%1").arg(size), size, size,
             [size](QPainter& p) { AppIcon(p, size); });
    Save(folder, "about-banner", 345, 97, DrawBanner);
    return 0;
}
