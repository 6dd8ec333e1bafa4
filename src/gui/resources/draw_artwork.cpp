// Draws the program's pictures (tool bar, tree, application icon, About
// banner) as PNG files, so the artwork is ours and can be redrawn from source.
// Built and run by draw-artwork.sh; the PNGs are kept in the repository.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

const QColor kInk(40, 48, 64);
const QColor kPaper(250, 250, 246);
const QColor kBlue(46, 110, 190);
const QColor kGreen(46, 150, 80);
const QColor kGrey(150, 154, 160);
const QColor kAmber(232, 170, 40);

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

// A page with a folded corner on a 24 x 24 grid.
void Page(QPainter& p, const QColor& fill = kPaper) {
    QPainterPath page;
    page.moveTo(5, 2);
    page.lineTo(15, 2);
    page.lineTo(20, 7);
    page.lineTo(20, 22);
    page.lineTo(5, 22);
    page.closeSubpath();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(fill);
    p.drawPath(page);
    p.drawPolyline(QPolygonF({QPointF(15, 2), QPointF(15, 7), QPointF(20, 7)}));
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
    p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({to + d * 2.5, to - d * 3.5 + n * 4.0, to - d * 3.5 - n * 4.0}));
}

// The repeater: a box with an antenna, used by Read and Program.
void Repeater(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(90, 98, 112));
    p.drawRoundedRect(QRectF(2, 13, 20, 9), 1.5, 1.5);
    p.setBrush(kGreen);
    p.drawEllipse(QRectF(4.5, 16, 3, 3));
    p.setPen(QPen(kInk, 1.6));
    p.drawLine(QPointF(18, 13), QPointF(18, 2));
}

// A lattice mast with waves; `scale` maps the 24-unit design to the canvas.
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

void Person(QPainter& p, const QColor& color, bool filled) {
    p.setPen(QPen(color.darker(130), 1.2));
    p.setBrush(filled ? color : QColor(Qt::transparent));
    p.drawEllipse(QPointF(12, 7.5), 4.2, 4.2);
    QPainterPath body;
    body.moveTo(4, 22);
    body.cubicTo(4, 13, 20, 13, 20, 22);
    body.closeSubpath();
    p.drawPath(body);
}

void Scaled(QPainter& p, int size, const std::function<void(QPainter&)>& draw) {
    p.scale(size / 24.0, size / 24.0);
    draw(p);
}

void DrawIcons(const QString& folder) {
    const int s = 24;
    Save(folder, "new", s, s, [](QPainter& p) {
        Page(p);
        p.setPen(QPen(kAmber, 2));
        p.drawLine(QPointF(9, 14), QPointF(16, 14));
        p.drawLine(QPointF(12.5, 10.5), QPointF(12.5, 17.5));
    });
    Save(folder, "open", s, s, [](QPainter& p) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kAmber.darker(115));
        p.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(9, 5), QPointF(11, 7), QPointF(20, 7),
                                 QPointF(20, 20), QPointF(2, 20)}));
        p.setBrush(kAmber);
        p.drawPolygon(
            QPolygonF({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(2, 20)}));
    });
    Save(folder, "save", s, s, [](QPainter& p) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF(
            {QPointF(3, 3), QPointF(18, 3), QPointF(21, 6), QPointF(21, 21), QPointF(3, 21)}));
        p.setBrush(kPaper);
        p.drawRect(QRectF(7, 3, 9, 6));
        p.drawRect(QRectF(6, 13, 12, 8));
        p.setBrush(kInk);
        p.drawRect(QRectF(13, 4.5, 2, 3));
    });
    Save(folder, "read", s, s, [](QPainter& p) {
        Repeater(p);
        Arrow(p, QPointF(9, 2), QPointF(9, 9), kGreen);
    });
    Save(folder, "program", s, s, [](QPainter& p) {
        Repeater(p);
        Arrow(p, QPointF(9, 10), QPointF(9, 3), QColor(200, 60, 50));
    });
    Save(folder, "export-text", s, s, [](QPainter& p) {
        Page(p);
        p.setPen(QPen(kGrey.darker(120), 1.2));
        for (int y = 10; y <= 19; y += 3) p.drawLine(QPointF(8, y), QPointF(17, y));
    });
    Save(folder, "export-csv", s, s, [](QPainter& p) {
        Page(p, QColor(232, 246, 234));
        p.setPen(QPen(kGreen.darker(120), 1.1));
        for (int y = 10; y <= 19; y += 3) p.drawLine(QPointF(7, y), QPointF(18, y));
        p.drawLine(QPointF(11, 9), QPointF(11, 20));
        p.drawLine(QPointF(15, 9), QPointF(15, 20));
    });

    const int t = 16;
    Save(folder, "channel-empty", t, t,
         [](QPainter& p) { Scaled(p, 16, [](QPainter& q) { Mast(q, kGrey, false); }); });
    Save(folder, "channel-in-use", t, t,
         [](QPainter& p) { Scaled(p, 16, [](QPainter& q) { Mast(q, kGreen, true); }); });
    Save(folder, "slot-empty", t, t,
         [](QPainter& p) { Scaled(p, 16, [](QPainter& q) { Person(q, kGrey, false); }); });
    Save(folder, "slot-in-use", t, t,
         [](QPainter& p) { Scaled(p, 16, [](QPainter& q) { Person(q, kBlue, true); }); });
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
    DrawIcons(folder);
    for (int size : {16, 32, 48, 64, 128, 256})
        Save(folder, QString("kvrprog-%1").arg(size), size, size,
             [size](QPainter& p) { AppIcon(p, size); });
    Save(folder, "about-banner", 345, 97, DrawBanner);
    return 0;
}
