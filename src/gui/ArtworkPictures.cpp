/*
 * Draws each tool-bar and tree picture with QPainter into a 24-unit square. DrawPicture first
 * picks the Inks: tool-bar pictures take the window roles, and the four tree pictures take the
 * text and base roles, or the highlight roles in a selected row. It then switches on the picture
 * and builds it from shared pieces: a folded page, an arrow, the repeater case, a mast and a
 * person. Fixed accent colours go through Inks::Accent where they must brighten on a dark surface.
 * The painter's pen and brush are left as the last drawing set them.
 */
#include "gui/ArtworkPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kvr {

namespace {

// The colours of one drawing, from the palette of the surface it is drawn on.
struct Inks {
    QColor ink;    // outlines: the surface's text colour
    QColor paper;  // the fill of pages and labels
    QColor muted;  // empty things and ruled lines: halfway between ink and surface
    // In InksFor this is 40 % ink and 60 % surface.
    QColor body;   // the repeater's case
    // Set when the surface's HSL lightness is under 0.5; in this file only Accent reads it.
    bool darkSurface = false;

    // The accents are mid-tones; on a dark surface they are lightened to stand out.
    QColor Accent(const QColor& color) const { return darkSurface ? color.lighter(140) : color; }
};

// Blends channel by channel, with `share` as the weight of a. Mix(black, white, 0.6) gives round(0
// * 0.6 + 255 * 0.4) = 102 in each channel. The result is opaque whatever the inputs' alpha, since
// only red, green and blue are carried over.
QColor Mix(const QColor& a, const QColor& b, double share) {
    const auto channel = [share](int x, int y) {
        return static_cast<int>(std::lround(x * share + y * (1.0 - share)));
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

// Tool bar pictures stand on the window colour, tree pictures on the base colour
// or, in a selected row, on the highlight.
Inks InksFor(Picture picture, const QPalette& palette, bool selected) {
    // Only these four pictures stand in tree rows; every other picture takes the tool bar's window
    // roles and ignores `selected`.
    const bool inTree = picture == Picture::ChannelEmpty || picture == Picture::ChannelInUse ||
                        picture == Picture::SlotEmpty || picture == Picture::SlotInUse;
    QPalette::ColorRole ink = QPalette::WindowText;
    QPalette::ColorRole surface = QPalette::Window;
    if (inTree) {
        ink = selected ? QPalette::HighlightedText : QPalette::Text;
        surface = selected ? QPalette::Highlight : QPalette::Base;
    }
    Inks inks;
    inks.ink = palette.color(ink);
    const QColor ground = palette.color(surface);
    // Paper comes from Base for every picture, whatever surface it stands on.
    inks.paper = palette.color(QPalette::Base);
    // With black ink on a white surface, muted is (102, 102, 102) and body is (153, 153, 153):
    // muted leans toward the ink, body toward the surface.
    inks.muted = Mix(inks.ink, ground, 0.6);
    inks.body = Mix(inks.ink, ground, 0.4);
    inks.darkSurface = ground.lightnessF() < 0.5;
    return inks;
}

// Mid-tone accents. The drawings pass them through Inks::Accent, except the folder, which uses
// amber unchanged on any surface.
const QColor kBlue(46, 110, 190);
const QColor kGreen(46, 150, 80);
const QColor kAmber(232, 170, 40);
const QColor kRed(200, 60, 50);

// A page with a folded corner.
void Page(QPainter& p, const Inks& inks, const QColor& fill) {
    QPainterPath page;
    // The outline runs clockwise from the top left; the cut from (15, 2) to (20, 7) is the folded
    // corner.
    page.moveTo(5, 2);
    page.lineTo(15, 2);
    page.lineTo(20, 7);
    page.lineTo(20, 22);
    page.lineTo(5, 22);
    page.closeSubpath();
    p.setPen(QPen(inks.ink, 1.2));
    p.setBrush(fill);
    p.drawPath(page);
    // The crease runs down from the fold's top, then across to the right edge.
    p.drawPolyline(QPolygonF({QPointF(15, 2), QPointF(15, 7), QPointF(20, 7)}));
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
    p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // d is the unit vector along the shaft and n is its perpendicular. For Read's arrow from (9,
    // 2) to (9, 9): the length is 7, d = (0, 1) and n = (-1, 0). The head's tip is then at (9,
    // 11.5) and its base corners at (5, 5.5) and (13, 5.5).
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    // The head is filled without a pen, so it is exactly the polygon and is not widened by the
    // 2.6-wide stroke.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({to + d * 2.5, to - d * 3.5 + n * 4.0, to - d * 3.5 - n * 4.0}));
}

// The repeater, used by Read and Program: a case with a lamp and an antenna.
void Repeater(QPainter& p, const Inks& inks) {
    p.setPen(QPen(inks.ink, 1.2));
    p.setBrush(inks.body);
    // The case fills y 13 to 22, leaving the space above it for the antenna and the Read or
    // Program arrow.
    p.drawRoundedRect(QRectF(2, 13, 20, 9), 1.5, 1.5);
    p.setBrush(inks.Accent(kGreen));
    p.drawEllipse(QRectF(4.5, 16, 3, 3));
    p.setPen(QPen(inks.ink, 1.6));
    p.drawLine(QPointF(18, 13), QPointF(18, 2));
}

// A lattice mast; a channel in use sends: its top lights up and waves leave it.
void Mast(QPainter& p, const QColor& color, const QColor& signal, bool waves) {
    p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Two legs meet at (12, 6), with two cross braces; the lamp sits just above the apex, at (12,
    // 4.5).
    p.drawPolyline(QPolygonF({QPointF(6, 22), QPointF(12, 6), QPointF(18, 22)}));
    p.drawLine(QPointF(8.5, 15), QPointF(15.5, 15));
    p.drawLine(QPointF(7.2, 19), QPointF(16.8, 19));
    p.setPen(QPen(signal, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(signal);
    p.drawEllipse(QPointF(12, 4.5), 1.8, 1.8);
    // An empty channel stops here, with its lamp in the muted colour and no waves.
    if (!waves) return;
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: this arc spans 30° to 150° and the outer one 40° to
    // 140°. Both rectangles centre on the lamp at (12, 4.5), so the waves ring it.
    p.drawArc(QRectF(5.5, -2, 13, 13), 30 * 16, 120 * 16);
    p.drawArc(QRectF(1.5, -6, 21, 21), 40 * 16, 100 * 16);
}

void Person(QPainter& p, const QColor& outline, const QBrush& fill) {
    p.setPen(QPen(outline, 2.0));
    p.setBrush(fill);
    p.drawEllipse(QPointF(12, 7.5), 4.2, 4.2);
    QPainterPath body;
    body.moveTo(4, 22);
    // The shoulders are one cubic from (4, 22) to (20, 22) that bulges up toward y 13; closing the
    // path draws the flat base.
    body.cubicTo(4, 13, 20, 13, 20, 22);
    body.closeSubpath();
    p.drawPath(body);
}

}  // namespace

void DrawPicture(QPainter& p, Picture picture, const QPalette& palette, bool selected) {
    const Inks inks = InksFor(picture, palette, selected);
    switch (picture) {
        case Picture::New:
            Page(p, inks, inks.paper);
            p.setPen(QPen(inks.Accent(kAmber), 2));
            p.drawLine(QPointF(9, 14), QPointF(16, 14));
            p.drawLine(QPointF(12.5, 10.5), QPointF(12.5, 17.5));
            return;
        case Picture::Open:
            p.setPen(QPen(inks.ink, 1.2));
            // The folder's back is a darker amber and its front flap plain amber; neither goes
            // through Accent.
            p.setBrush(kAmber.darker(115));
            p.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(9, 5), QPointF(11, 7), QPointF(20, 7),
                                     QPointF(20, 20), QPointF(2, 20)}));
            p.setBrush(kAmber);
            // The flap is slanted: its top edge runs from x 5 to 23 and its bottom edge from x 2
            // to 20.
            p.drawPolygon(
                QPolygonF({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(2, 20)}));
            return;
        case Picture::Save:
            p.setPen(QPen(inks.ink, 1.2));
            p.setBrush(inks.Accent(kBlue));
            p.drawPolygon(QPolygonF(
                {QPointF(3, 3), QPointF(18, 3), QPointF(21, 6), QPointF(21, 21), QPointF(3, 21)}));
            p.setBrush(inks.paper);
            p.drawRect(QRectF(7, 3, 9, 6));
            p.drawRect(QRectF(6, 13, 12, 8));
            p.setBrush(inks.ink);
            p.drawRect(QRectF(13, 4.5, 2, 3));
            return;
        case Picture::Read:
            Repeater(p, inks);
            // Read points down toward the case in green; Program, below, points up away from it in
            // red.
            Arrow(p, QPointF(9, 2), QPointF(9, 9), inks.Accent(kGreen));
            return;
        case Picture::Program:
            Repeater(p, inks);
            Arrow(p, QPointF(9, 10), QPointF(9, 3), inks.Accent(kRed));
            return;
        case Picture::ExportText:
            Page(p, inks, inks.paper);
            p.setPen(QPen(inks.muted, 1.2));
            // Rules at y 10, 13, 16 and 19: four lines.
            for (int y = 10; y <= 19; y += 3) p.drawLine(QPointF(8, y), QPointF(17, y));
            return;
        case Picture::ExportCsv: {
            const QColor green = inks.Accent(kGreen);
            // The sheet is tinted 15 % green over paper. Four rows and two column lines, at x 11
            // and 15, make the grid.
            Page(p, inks, Mix(green, inks.paper, 0.15));
            p.setPen(QPen(green, 1.1));
            for (int y = 10; y <= 19; y += 3) p.drawLine(QPointF(7, y), QPointF(18, y));
            p.drawLine(QPointF(11, 9), QPointF(11, 20));
            p.drawLine(QPointF(15, 9), QPointF(15, 20));
            return;
        }
        case Picture::ChannelEmpty:
            Mast(p, inks.muted, inks.muted, false);
            return;
        case Picture::ChannelInUse:
            Mast(p, inks.ink, inks.Accent(kGreen), true);
            return;
        case Picture::SlotEmpty:
            // An empty slot is an unfilled outline in the muted colour; a slot in use is filled
            // with the blue accent.
            Person(p, inks.muted, Qt::NoBrush);
            return;
        case Picture::SlotInUse:
            Person(p, inks.ink, inks.Accent(kBlue));
            return;
    }
}

}  // namespace kvr
