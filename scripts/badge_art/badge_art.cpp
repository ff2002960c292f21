// Draws the badge pictures of the achievements page: one 256 x 256 PNG per badge in the given
// folder, named as the application looks them up. Colour and frame follow the rarity, the
// motif the badge. Run once after a change (scripts/badge-art) and commit the pictures.

#include "services/achievement_badge_images.h"
#include "services/achievements/achievement_catalog.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// Edge of the picture in pixels. draw moves the origin to 128, 128 and scales motifs by 1.05, so
// their field of 200 covers 210 pixels and leaves 23 free on each side.
constexpr int kSize = 256;
const QColor kInk(255, 255, 255);

// Motifs draw white on a 200 x 200 field centred on (0, 0).
struct Pen {
    // Borrowed, not owned. Pen, brush and font stay on the painter after a call, so a motif must
    // choose line or fill again whenever it switches between strokes and solid shapes.
    QPainter &p;
    // Clears the brush too, so closed shapes drawn next come out as outlines.
    void line(double w) { p.setPen(QPen(kInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); p.setBrush(Qt::NoBrush); }
    void fill() { p.setPen(Qt::NoPen); p.setBrush(kInk); }
    void text(const QString &t, double px, double y = 0, bool mono = false)
    {
        QFont f(mono ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
        f.setPixelSize(int(px));
        f.setWeight(QFont::Black);
        p.setFont(f);
        p.setPen(kInk);
        // The box reaches px above and below y, which makes y the middle of the text: size 46 at y
        // 30 uses the box from -16 to 76. The thin pen set for the text stays behind, so strokes
        // that follow need line again.
        p.drawText(QRectF(-100, y - px, 200, 2 * px), Qt::AlignCenter, t);
    }
};

// Walks 2 * points corners, even ones on the outer radius and odd ones on the inner. star(5, 62,
// 26) steps by 36 degrees and starts at (0, -62), which is the top because y grows downwards.
QPainterPath star(int points, double outer, double inner, double rotDeg = -90)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = qDegreesToRadians(rotDeg + i * 180.0 / points);
        const QPointF pt(r * std::cos(a), r * std::sin(a));
        // The first corner must be a move; a line would start from the path's default origin and
        // add a spoke from the centre.
        i ? path.lineTo(pt) : path.moveTo(pt);
    }
    path.closeSubpath();
    return path;
}

// rotDeg places the first corner: -90 puts it at the top, while polygon(4, 16, 0) has its corners
// at 0, 90, 180 and 270 degrees and so stands as a diamond.
QPainterPath polygon(int sides, double r, double rotDeg = -90)
{
    QPainterPath path;
    for (int i = 0; i < sides; ++i) {
        const double a = qDegreesToRadians(rotDeg + i * 360.0 / sides);
        const QPointF pt(r * std::cos(a), r * std::sin(a));
        i ? path.lineTo(pt) : path.moveTo(pt);
    }
    path.closeSubpath();
    return path;
}

// s scales the stroke width with the shape, but at is added unscaled. With s 0.8 and at (0, 8) the
// lowest corner lies at (-8, 30.4).
void check(Pen &d, double s = 1, QPointF at = {})
{
    d.line(14 * s);
    QPainterPath c;
    c.moveTo(at + QPointF(-34, 2) * s);
    c.lineTo(at + QPointF(-10, 28) * s);
    c.lineTo(at + QPointF(38, -28) * s);
    d.p.drawPath(c);
}

// One closed outline from the bottom point up the left side to the tip at (8, -60) and back down
// the right, scaled about the origin.
void flame(Pen &d, double s = 1)
{
    QPainterPath f;
    f.moveTo(0, 52 * s);
    f.cubicTo(-44 * s, 48 * s, -50 * s, 0, -18 * s, -30 * s);
    f.cubicTo(-14 * s, -8 * s, -4 * s, 0, 0, 4 * s);
    f.cubicTo(2 * s, -24 * s, 10 * s, -44 * s, 8 * s, -60 * s);
    f.cubicTo(40 * s, -36 * s, 50 * s, 44 * s, 0, 52 * s);
    d.fill();
    d.p.drawPath(f);
}

void cylinder(Pen &d, QRectF box, int rings)
{
    const double ry = box.width() / 6;
    d.line(8);
    d.p.drawEllipse(QRectF(box.left(), box.top() - ry, box.width(), 2 * ry));
    d.p.drawLine(QPointF(box.left(), box.top()), QPointF(box.left(), box.bottom()));
    d.p.drawLine(QPointF(box.right(), box.top()), QPointF(box.right(), box.bottom()));
    // The last ring falls on the bottom edge and is the base, so rings must be at least 1 for a
    // closed body. Height 86 with 3 rings puts them about 28.7 apart.
    for (int i = 1; i <= rings; ++i) {
        const double y = box.top() + box.height() * i / rings;
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right; from
        // 180 over another 180 is the lower half, the visible front edge.
        d.p.drawArc(QRectF(box.left(), y - ry, box.width(), 2 * ry), 180 * 16, 180 * 16);
    }
}

// An open lock has its shackle 12 higher and no left leg.
void padlock(Pen &d, bool open)
{
    d.line(12);
    d.p.drawArc(QRectF(-26, open ? -70 : -58, 52, 60), 0, 180 * 16);
    // The legs start where the half ellipse ends, at the middle height of its box: -58 + 30 = -28
    // closed, -70 + 30 = -40 open. Changing the arc means moving these too.
    d.p.drawLine(QPointF(26, open ? -40 : -28), QPointF(26, open ? -30 : -6));
    if (!open)
        d.p.drawLine(QPointF(-26, -28), QPointF(-26, -6));
    // Drawn after the shackle, so the body covers the lower ends of the closed lock's legs.
    d.fill();
    d.p.drawRoundedRect(QRectF(-42, -10, 84, 66), 10, 10);
    // Translucent black over the white body; it stays the brush until the next line or fill.
    d.p.setBrush(QColor(0, 0, 0, 90));
    d.p.drawEllipse(QPointF(0, 16), 9, 9);
    d.p.drawRect(QRectF(-4, 16, 8, 22));
}

// Switches the painter to fill, so strokes after a node need line again; callers therefore draw
// their nodes after the lines.
void node(Pen &d, QPointF c, double r = 12)
{
    d.fill();
    d.p.drawEllipse(c, r, r);
}

// at is the origin of the figure and s scales it. The curve of the shoulders does not reach its
// control points at -8: at scale 1 it peaks at 1.5, leaving 12.5 below the head, which ends at
// -11.
void person(Pen &d, QPointF at, double s)
{
    d.fill();
    d.p.drawEllipse(at + QPointF(0, -26) * s, 15 * s, 15 * s);
    QPainterPath body;
    body.moveTo(at + QPointF(-30, 30) * s);
    body.cubicTo(at + QPointF(-30, -8) * s, at + QPointF(30, -8) * s, at + QPointF(30, 30) * s);
    body.closeSubpath();
    d.p.drawPath(body);
}

// Six leaves a side on a circle of radius 64 centred 4 above the middle. The angles run from 110
// to 230 degrees, so each branch climbs from about 22 beside the middle at y 56 to 41 beside it at
// y -53 and leaves the top open.
void laurel(Pen &d)
{
    d.fill();
    for (int side : {-1, 1}) {
        for (int i = 0; i < 6; ++i) {
            const double a = qDegreesToRadians(110.0 + i * 24.0);
            const QPointF c(side * 64 * std::cos(a) * -1, 64 * std::sin(a) - 4);
            // Each leaf is moved and turned on its own; without the restore the next one would be
            // placed relative to this one.
            d.p.save();
            d.p.translate(c);
            d.p.rotate(side * (i * 24.0 - 30));
            d.p.drawEllipse(QRectF(-6, -13, 12, 26));
            d.p.restore();
        }
    }
}

// y shifts the crown unscaled, s scales the shape about that height. The band below keeps a gap of
// 6 * s: with y -34 and s 0.55 the points end at -17.5 and the band starts at -14.2.
void crown(Pen &d, double y = 0, double s = 1)
{
    QPainterPath c;
    c.moveTo(-50 * s, y + 30 * s);
    c.lineTo(-56 * s, y - 30 * s);
    c.lineTo(-26 * s, y - 2 * s);
    c.lineTo(0, y - 42 * s);
    c.lineTo(26 * s, y - 2 * s);
    c.lineTo(56 * s, y - 30 * s);
    c.lineTo(50 * s, y + 30 * s);
    c.closeSubpath();
    d.fill();
    d.p.drawPath(c);
    d.p.drawRect(QRectF(-50 * s, y + 36 * s, 100 * s, 12 * s));
}

using Motif = std::function<void(Pen &)>;

// The keys are the badge numbers main looks up by def.nr. A catalogue badge without an entry stops
// the run, while an entry without a badge is simply not drawn. Each motif gets a fresh painter, so
// the state it leaves behind does not reach the next.
std::map<int, Motif> motifs()
{
    std::map<int, Motif> m;
    m[1] = [](Pen &d) {
        // The start flag.
        d.line(10);
        d.p.drawLine(QPointF(-34, -58), QPointF(-34, 60));
        d.fill();
        QPainterPath flag;
        flag.moveTo(-30, -58);
        flag.cubicTo(-4, -70, 14, -46, 50, -54);
        flag.lineTo(50, -4);
        flag.cubicTo(14, 4, -4, -20, -30, -8);
        flag.closeSubpath();
        d.p.drawPath(flag);
    };
    m[2] = [](Pen &d) { flame(d, 1.0); };
    m[3] = [](Pen &d) { d.text(QStringLiteral("100"), 62); };
    m[4] = [](Pen &d) {
        d.line(16);
        // Two open paths that start 40 apart; left unclosed, each remains an angle instead of a
        // triangle.
        for (double x : {-34.0, 6.0}) {
            QPainterPath c;
            c.moveTo(x, -40);
            c.lineTo(x + 34, 0);
            c.lineTo(x, 40);
            d.p.drawPath(c);
        }
    };
    m[5] = [](Pen &d) { d.text(QStringLiteral("1000"), 50); };
    m[6] = [](Pen &d) { d.text(QStringLiteral("404"), 62); };
    m[7] = [](Pen &d) { d.fill(); d.p.drawPath(star(5, 62, 26)); };
    m[8] = [](Pen &d) {
        d.fill();
        // Each quarter gives up 6 degrees at either end: the first runs from 6 to 84, the next
        // starts at 96, leaving gaps of 12.
        for (int i = 0; i < 4; ++i)
            d.p.drawPie(QRectF(-56, -56, 112, 112), (i * 90 + 6) * 16, 78 * 16);
    };
    m[9] = [](Pen &d) { d.text(QStringLiteral("/24"), 62); };
    m[10] = [](Pen &d) { crown(d, -34, 0.55); d.text(QStringLiteral("/30"), 46, 30); };
    m[11] = [](Pen &d) {
        d.line(9);
        d.p.drawRoundedRect(QRectF(-56, -30, 78, 56), 6, 6);
        d.p.drawLine(QPointF(-56, -30), QPointF(-17, 4));
        d.p.drawLine(QPointF(22, -30), QPointF(-17, 4));
        // Both boxes are centred on (22, -2), so the arcs are concentric, and -50 to 50 degrees
        // opens them to the right.
        for (int i = 1; i <= 2; ++i)
            d.p.drawArc(QRectF(22 - 16 * i, -2 - 18 * i, 32 * i, 36 * i), -50 * 16, 100 * 16);
    };
    m[12] = [](Pen &d) {
        d.line(9);
        d.p.drawEllipse(QPointF(0, 0), 58, 58);
        d.p.drawEllipse(QRectF(-24, -58, 48, 116));
        d.p.drawLine(QPointF(-58, 0), QPointF(58, 0));
        // Upper half of one ellipse and lower half of its mirror image, so both curves bow away
        // from the middle line.
        d.p.drawArc(QRectF(-52, -44, 104, 40), 0, 180 * 16);
        d.p.drawArc(QRectF(-52, 4, 104, 40), 180 * 16, 180 * 16);
    };
    m[13] = [](Pen &d) {
        d.fill();
        for (int row = 0; row < 4; ++row) {
            const double y = -50 + row * 26;
            // Odd rows move by half the pitch of 36. Bricks are 32 by 21 on a pitch of 36 by 26,
            // which leaves the joints.
            const double shift = row % 2 ? 18 : 0;
            for (int col = -2; col < 2; ++col) {
                QRectF brick(col * 36 + shift - 4, y, 32, 21);
                // Trims the rows to a common edge: the first brick of an even row runs from -76 to
                // -44 and keeps 18 of its 32, the last of an odd row keeps 12.
                brick = brick.intersected(QRectF(-62, -60, 124, 120));
                d.p.drawRect(brick);
            }
        }
    };
    m[14] = [](Pen &d) {
        d.line(8);
        for (int k = 0; k < 3; ++k) {
            QPainterPath c;
            for (int i = 0; i <= 40; ++i) {
                const double x = -60 + i * 3;
                // 41 points across 120 units cover 18 radians, nearly three waves. The 2.1 shifts
                // each curve by about a third of a wave, and the last term spreads them 14 apart.
                const double y = 26 * std::sin(i * 0.45 + k * 2.1) + (k - 1) * 14;
                i ? c.lineTo(x, y) : c.moveTo(x, y);
            }
            d.p.drawPath(c);
        }
    };
    m[15] = [](Pen &d) {
        d.fill();
        d.p.drawRoundedRect(QRectF(-30, -20, 60, 44), 8, 8);
        d.p.drawRect(QRectF(-20, -44, 10, 26));
        d.p.drawRect(QRectF(10, -44, 10, 26));
        d.line(12);
        d.p.drawLine(QPointF(0, 24), QPointF(0, 60));
        // line left a white stroke and no brush; both are replaced so that the bolt is a dark area
        // without an outline.
        d.p.setBrush(QColor(0, 0, 0, 110));
        d.p.setPen(Qt::NoPen);
        QPainterPath bolt;
        bolt.moveTo(4, -14);
        bolt.lineTo(-10, 4);
        bolt.lineTo(0, 4);
        bolt.lineTo(-4, 18);
        bolt.lineTo(10, 0);
        bolt.lineTo(0, 0);
        bolt.closeSubpath();
        d.p.drawPath(bolt);
    };
    m[16] = [](Pen &d) {
        d.line(8);
        d.p.drawRoundedRect(QRectF(-36, -36, 72, 72), 8, 8);
        d.fill();
        d.p.drawRect(QRectF(-18, -18, 36, 36));
        d.line(7);
        for (int i = -1; i <= 1; ++i) {
            // Three pins a side at -20, 0 and 20. They start at 40, the outer edge of the body's
            // stroke: 36 plus half of 8.
            const double o = i * 20;
            d.p.drawLine(QPointF(o, -40), QPointF(o, -58));
            d.p.drawLine(QPointF(o, 40), QPointF(o, 58));
            d.p.drawLine(QPointF(-40, o), QPointF(-58, o));
            d.p.drawLine(QPointF(40, o), QPointF(58, o));
        }
    };
    m[17] = [](Pen &d) {
        // Each piece sits 8 further right and 26 lower than the one before. The outlines are
        // unfilled, so overlapping ones show through each other.
        for (int i = 0; i < 3; ++i)
            cylinder(d, QRectF(-44 + i * 8 - 8, -34 + i * 26 - 16, 88, 16), 1);
    };
    m[18] = [](Pen &d) { cylinder(d, QRectF(-44, -40, 88, 86), 3); };
    m[19] = [](Pen &d) {
        d.line(9);
        d.p.drawEllipse(QPointF(-22, 0), 40, 40);
        d.p.drawEllipse(QPointF(22, 0), 40, 40);
        QPainterPath a, b;
        a.addEllipse(QPointF(-22, 0), 40, 40);
        b.addEllipse(QPointF(22, 0), 40, 40);
        // The lens from -18 to 18 is painted after the circles, so it also covers the inner part
        // of their strokes there.
        d.p.setPen(Qt::NoPen);
        d.p.setBrush(QColor(20, 20, 30, 200));
        d.p.drawPath(a.intersected(b));
    };
    m[20] = [](Pen &d) { d.text(QStringLiteral("*"), 120, 18); d.text(QStringLiteral("SELECT"), 24, 46); };
    m[21] = [](Pen &d) { crown(d, -6, 0.95); };
    m[22] = [](Pen &d) {
        d.line(8);
        d.p.drawRoundedRect(QRectF(-60, -44, 120, 88), 10, 10);
        d.text(QStringLiteral("$ sudo"), 28, 0, true);
    };
    m[23] = [](Pen &d) { d.text(QStringLiteral("C:\\>"), 50, 0, true); };
    m[24] = [](Pen &d) {
        d.line(9);
        d.p.drawLine(QPointF(-24, -52), QPointF(-24, 52));
        QPainterPath br;
        br.moveTo(-24, 20);
        br.cubicTo(-24, -10, 28, 0, 28, -30);
        d.p.drawPath(br);
        // Nodes come last, and their discs cover the ends of the lines: the branch stops at (28,
        // -30), inside the disc around (28, -34).
        node(d, {-24, -52}, 13);
        node(d, {-24, 52}, 13);
        node(d, {28, -34}, 13);
    };
    m[25] = [](Pen &d) { d.text(QStringLiteral("{ }"), 80, 0, true); };
    m[26] = [](Pen &d) {
        d.line(8);
        d.p.drawRect(QRectF(-22, -58, 44, 30));
        d.p.drawRect(QRectF(-62, 24, 44, 30));
        d.p.drawRect(QRectF(18, 24, 44, 30));
        d.p.drawLine(QPointF(0, -28), QPointF(0, 0));
        d.p.drawLine(QPointF(-40, 0), QPointF(40, 0));
        d.p.drawLine(QPointF(-40, 0), QPointF(-40, 24));
        d.p.drawLine(QPointF(40, 0), QPointF(40, 24));
    };
    m[27] = [](Pen &d) {
        d.line(8);
        d.p.drawRect(QRectF(-46, -58, 92, 116));
        d.p.drawLine(QPointF(-46, -26), QPointF(46, -26));
        d.p.drawLine(QPointF(-46, 16), QPointF(46, 16));
        d.fill();
        for (double y : {-6.0, 4.0, 30.0, 42.0})
            d.p.drawRect(QRectF(-34, y - 2, 50, 5));
    };
    m[28] = [](Pen &d) {
        d.line(8);
        d.p.drawRect(QRectF(-62, -56, 44, 30));
        d.p.drawRect(QRectF(18, 26, 44, 30));
        d.p.drawLine(QPointF(-40, -26), QPointF(-40, 0));
        d.p.drawLine(QPointF(-40, 0), QPointF(40, 0));
        d.p.drawLine(QPointF(40, 0), QPointF(40, 26));
        d.fill();
        d.p.drawPath(polygon(4, 16, 0));
    };
    m[29] = [](Pen &d) {
        d.line(6);
        QList<QPointF> pts;
        for (int i = 0; i < 6; ++i) {
            const double a = qDegreesToRadians(-90.0 + i * 60);
            pts << QPointF(52 * std::cos(a), 52 * std::sin(a));
        }
        for (int i = 0; i < 6; ++i) {
            // The modulo joins the sixth corner back to the first, which closes the ring.
            d.p.drawLine(pts[i], pts[(i + 1) % 6]);
            d.p.drawLine(pts[i], QPointF(0, 0));
        }
        for (const QPointF &pt : pts)
            node(d, pt, 11);
        node(d, {0, 0}, 15);
    };
    m[30] = [](Pen &d) {
        d.fill();
        d.p.drawRoundedRect(QRectF(-60, -46, 56, 18), 4, 4);
        d.p.drawRoundedRect(QRectF(-26, -14, 60, 18), 4, 4);
        d.p.drawRoundedRect(QRectF(10, 18, 50, 18), 4, 4);
        d.line(5);
        d.p.drawLine(QPointF(-64, 50), QPointF(64, 50));
    };
    m[31] = [](Pen &d) {
        d.line(8);
        d.p.drawRoundedRect(QRectF(-44, -52, 88, 110), 8, 8);
        d.fill();
        d.p.drawRoundedRect(QRectF(-20, -62, 40, 20), 5, 5);
        check(d, 0.8, {0, 8});
    };
    m[32] = [](Pen &d) { check(d, 1.4); };
    m[33] = [](Pen &d) {
        d.fill();
        QPainterPath cap;
        cap.moveTo(0, -44);
        cap.lineTo(68, -14);
        cap.lineTo(0, 16);
        cap.lineTo(-68, -14);
        cap.closeSubpath();
        d.p.drawPath(cap);
        d.p.drawRoundedRect(QRectF(-36, 0, 72, 34), 10, 10);
        d.line(5);
        d.p.drawLine(QPointF(54, -8), QPointF(54, 34));
        node(d, {54, 38}, 7);
    };
    m[34] = [](Pen &d) { laurel(d); d.text(QStringLiteral("90"), 46, 2); };
    m[35] = [](Pen &d) {
        d.line(9);
        // Radii fall by 20 and the stroke is 9, so 11 stay clear between rings.
        for (int r : {58, 38, 18})
            d.p.drawEllipse(QPointF(0, 0), r, r);
        node(d, {0, 0}, 8);
    };
    m[36] = [](Pen &d) {
        d.line(12);
        QPainterPath c;
        c.moveTo(-58, 40);
        c.lineTo(-24, 6);
        c.lineTo(2, 26);
        c.lineTo(50, -30);
        d.p.drawPath(c);
        d.fill();
        // The head is a separate filled triangle. The line stops at (50, -30), near its middle, so
        // the round line end stays hidden under it.
        QPainterPath head;
        head.moveTo(62, -44);
        head.lineTo(58, -8);
        head.lineTo(28, -34);
        head.closeSubpath();
        d.p.drawPath(head);
    };
    m[37] = [](Pen &d) {
        QPainterPath h;
        h.moveTo(0, 52);
        h.cubicTo(-80, 0, -44, -64, 0, -26);
        h.cubicTo(44, -64, 80, 0, 0, 52);
        d.fill();
        d.p.drawPath(h);
    };
    m[38] = [](Pen &d) {
        d.line(14);
        QPainterPath inf;
        inf.moveTo(0, 0);
        // Right loop out above and back below, then the left loop as its mirror image; both pass
        // through the origin, where the strokes cross.
        inf.cubicTo(24, -40, 64, -30, 62, 0);
        inf.cubicTo(64, 30, 24, 40, 0, 0);
        inf.cubicTo(-24, -40, -64, -30, -62, 0);
        inf.cubicTo(-64, 30, -24, 40, 0, 0);
        d.p.drawPath(inf);
    };
    m[39] = [](Pen &d) {
        for (int side : {-1, 1}) {
            d.p.save();
            // Turns about the centre of the field. Without the restore the second blade would add
            // its 45 degrees to the first one's -45 and stand upright.
            d.p.rotate(side * 45);
            d.fill();
            QPainterPath blade;
            blade.moveTo(0, -66);
            blade.lineTo(8, -52);
            blade.lineTo(8, 30);
            blade.lineTo(-8, 30);
            blade.lineTo(-8, -52);
            blade.closeSubpath();
            d.p.drawPath(blade);
            d.p.drawRoundedRect(QRectF(-22, 30, 44, 9), 4, 4);
            d.p.drawRect(QRectF(-5, 39, 10, 22));
            d.p.restore();
        }
    };
    m[40] = [](Pen &d) {
        d.fill();
        d.p.drawEllipse(QRectF(-50, -58, 100, 92));
        d.p.drawRoundedRect(QRectF(-30, 20, 60, 36), 8, 8);
        // The pen is still off from fill, so changing the brush alone makes the details below dark
        // areas without outlines.
        d.p.setBrush(QColor(0, 0, 0, 150));
        d.p.drawEllipse(QPointF(-20, -12), 14, 16);
        d.p.drawEllipse(QPointF(20, -12), 14, 16);
        d.p.drawPath(polygon(3, 8, 90).translated(0, 14));
        for (int i = -1; i <= 1; ++i)
            d.p.drawRect(QRectF(i * 14 - 3, 38, 6, 18));
    };
    m[41] = [](Pen &d) {
        person(d, {-40, 16}, 0.8);
        person(d, {40, 16}, 0.8);
        person(d, {0, 4}, 1.1);
    };
    m[42] = [](Pen &d) { d.text(QStringLiteral("42"), 78); };
    m[43] = [](Pen &d) {
        QPainterPath moon, cut;
        moon.addEllipse(QPointF(-6, 4), 50, 50);
        cut.addEllipse(QPointF(20, -14), 44, 44);
        d.fill();
        // Cutting a circle of radius 44, moved up and to the right, out of one of radius 50 leaves
        // a crescent open towards the upper right.
        d.p.drawPath(moon.subtracted(cut));
        d.p.drawPath(star(4, 14, 4).translated(38, 30));
        d.p.drawPath(star(4, 9, 3).translated(50, -40));
    };
    m[44] = [](Pen &d) {
        d.fill();
        d.p.drawPie(QRectF(-38, -18, 76, 76), 0, 180 * 16);
        d.line(8);
        // Seven rays from 180 to 360 degrees, over the top from left to right. They share the half
        // disc's centre (0, 20) and start at 50, clear of its radius of 38.
        for (int i = 0; i <= 6; ++i) {
            const double a = qDegreesToRadians(180.0 + i * 30);
            d.p.drawLine(QPointF(50 * std::cos(a), 20 + 50 * std::sin(a)), QPointF(66 * std::cos(a), 20 + 66 * std::sin(a)));
        }
        d.p.drawLine(QPointF(-66, 30), QPointF(66, 30));
    };
    m[45] = [](Pen &d) { padlock(d, true); };
    m[46] = [](Pen &d) {
        d.line(7);
        d.p.drawEllipse(QPointF(0, 0), 60, 60);
        d.p.drawEllipse(QPointF(0, 0), 34, 34);
        d.text(QStringLiteral("A"), 30, -2);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(16);
        f.setWeight(QFont::Black);
        d.p.setFont(f);
        const QString letters = QStringLiteral("DEFGHIJKLMNOPQRSTUVWXYZABC");
        // Takes every second letter: D at the top, then F and H clockwise, ending with Z at 330
        // degrees. Each is drawn at the top of a turned painter, between the circles of radius 34
        // and 60, so its foot points to the centre.
        for (int i = 0; i < 12; ++i) {
            d.p.save();
            d.p.rotate(i * 30);
            d.p.drawText(QRectF(-10, -58, 20, 22), Qt::AlignCenter, letters.mid(i * 2, 1));
            d.p.restore();
        }
    };
    m[47] = [](Pen &d) {
        d.line(12);
        d.p.drawEllipse(QPointF(0, 0), 50, 50);
        d.p.drawLine(QPointF(-50, 0), QPointF(50, 0));
        d.p.drawLine(QPointF(0, -50), QPointF(0, 50));
    };
    m[48] = [](Pen &d) {
        // Hello one way, hello back the other.
        d.line(11);
        // dir 1 gives the upper arrow at y -22 with its tip at 52 on the right; dir -1 mirrors
        // both, at y 22 with the tip at -52.
        for (int dir : {1, -1}) {
            const double y = -dir * 22;
            const double tip = dir * 52;
            d.p.drawLine(QPointF(-52, y), QPointF(52, y));
            d.p.drawLine(QPointF(tip, y), QPointF(tip - dir * 18, y - 16));
            d.p.drawLine(QPointF(tip, y), QPointF(tip - dir * 18, y + 16));
        }
    };
    m[49] = [](Pen &d) { padlock(d, false); };
    m[50] = [](Pen &d) {
        d.line(12);
        d.p.drawEllipse(QPointF(-30, -24), 24, 24);
        d.p.drawLine(QPointF(-12, -6), QPointF(44, 50));
        d.p.drawLine(QPointF(24, 30), QPointF(36, 18));
        d.p.drawLine(QPointF(36, 42), QPointF(48, 30));
    };
    m[51] = [](Pen &d) {
        d.line(8);
        d.p.drawLine(QPointF(0, -52), QPointF(0, 50));
        d.p.drawLine(QPointF(-30, 50), QPointF(30, 50));
        d.p.drawLine(QPointF(-56, -36), QPointF(56, -44));
        for (int side : {-1, 1}) {
            // The hanging points follow the tilted beam, so the two pans differ in height by 8.
            const QPointF hang(side * 50, side < 0 ? -36 : -44);
            d.p.drawLine(hang, hang + QPointF(-16, 36));
            d.p.drawLine(hang, hang + QPointF(16, 36));
            d.fill();
            // Lower half of an ellipse, closed by a straight edge 36 below the hanging point,
            // exactly where the cords end.
            d.p.drawChord(QRectF(hang.x() - 22, hang.y() + 22, 44, 28), 180 * 16, 180 * 16);
            // fill took the pen away; the cords of the second side need the stroke back.
            d.line(8);
        }
        node(d, {0, -54}, 9);
    };
    return m;
}

// Expects the origin in the middle of the picture and draws before the motif, which therefore lies
// on top. Shapes must stay within 128 of the centre to avoid being cut off; the widest here
// reaches 124.
void frame(QPainter &p, AchievementRarity rarity, const QColor &base)
{
    const QColor light = base.lighter(160);
    QPen ring(QColor(255, 255, 255, 150), 8);
    p.setBrush(Qt::NoBrush);
    switch (rarity) {
    case AchievementRarity::normal:
        p.setPen(ring);
        p.drawEllipse(QPointF(0, 0), 100, 100);
        break;
    case AchievementRarity::rare:
        p.setPen(ring);
        p.drawEllipse(QPointF(0, 0), 104, 104);
        // The painter holds its own copy of the pen, so the narrower one must be set again.
        ring.setWidth(4);
        p.setPen(ring);
        p.drawEllipse(QPointF(0, 0), 90, 90);
        break;
    case AchievementRarity::epic:
        p.setPen(QPen(QColor(255, 255, 255, 170), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(polygon(6, 106, -90));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        for (int i = 0; i < 6; ++i) {
            const double a = qDegreesToRadians(-90.0 + i * 60);
            // Same radius, start and step as the hexagon, so a diamond sits on each of its
            // corners.
            p.drawPath(polygon(4, 10, 0).translated(106 * std::cos(a), 106 * std::sin(a)));
        }
        break;
    case AchievementRarity::legendary: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 60));
        // The inner corners at 100 disappear under the ring drawn next, which reaches 98 + 4.5 =
        // 102.5; only the tips of the rays show.
        p.drawPath(star(16, 124, 100, -90));
        p.setPen(QPen(QColor(255, 248, 210, 220), 9));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), 98, 98);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 248, 210));
        for (int i = 0; i < 8; ++i) {
            const double a = qDegreesToRadians(-90.0 + i * 45);
            p.drawPath(star(5, 9, 4).translated(98 * std::cos(a), 98 * std::sin(a)));
        }
        break;
    }
    case AchievementRarity::secret: {
        QPen dashed(QColor(255, 255, 255, 170), 7, Qt::CustomDashLine, Qt::RoundCap);
        // Dash lengths count in pen widths: 14 pixels on and 15.4 off. The round caps add 3.5 at
        // each end, so about 21 show with gaps of 8.4.
        dashed.setDashPattern({2, 2.2});
        p.setPen(dashed);
        p.drawEllipse(QPointF(0, 0), 102, 102);
        p.setPen(QPen(QColor(255, 255, 255, 90), 3));
        p.drawEllipse(QPointF(0, 0), 88, 88);
        break;
    }
    }
}

// Builds the picture from the bottom up: gradient, frame, shadow, motif. The motif gets a
// transparent layer of its own because the shadow is made from that layer's alpha.
QImage draw(const AchievementDef &def, const Motif &motif)
{
    QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor base = AchievementRarityX::color(def.rarity);
    // Centred above and to the left of the middle, at about (97, 82), so the light seems to fall
    // from there and the far corner is darkest.
    QRadialGradient bg(QPointF(kSize * 0.38, kSize * 0.32), kSize * 0.8);
    bg.setColorAt(0, base.lighter(135));
    bg.setColorAt(0.6, base);
    bg.setColorAt(1, base.darker(170));
    p.fillRect(img.rect(), bg);
    // Only after the background: the fill uses picture coordinates and would otherwise start at
    // the centre and cover just the lower right quarter.
    p.translate(kSize / 2.0, kSize / 2.0);
    frame(p, def.rarity, base);
    // The motif with a soft shadow below it.
    QImage glyph(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and leftovers would show up in both the motif and its
    // shadow.
    glyph.fill(Qt::transparent);
    {
        // The block ends this painter before the layer is copied and drawn.
        QPainter g(&glyph);
        g.setRenderHint(QPainter::Antialiasing);
        g.setRenderHint(QPainter::TextAntialiasing);
        g.translate(kSize / 2.0, kSize / 2.0);
        g.scale(1.05, 1.05);
        Pen pen{g};
        motif(pen);
    }
    // The copy shares its pixels until the painter below writes to it; glyph itself stays white.
    QImage shadow = glyph;
    {
        QPainter s(&shadow);
        // Keeps the fill only where the layer has alpha, in proportion to it, which recolours the
        // motif's shape and leaves the rest transparent.
        s.setCompositionMode(QPainter::CompositionMode_SourceIn);
        s.fillRect(shadow.rect(), QColor(0, 0, 0, 90));
    }
    // The layers are full-size pictures; with the origin still at the centre they would land 128
    // pixels too far right and down.
    p.resetTransform();
    p.drawImage(QPointF(3, 5), shadow);
    p.drawImage(QPointF(0, 0), glyph);
    return img;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing text needs the font support that a QGuiApplication sets up, so it must exist before
    // the first badge is drawn.
    QGuiApplication app(argc, argv);
    // Wrong usage ends with 2, every later failure with 1, so a calling script can tell them
    // apart.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <assets/achievements folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates missing parent folders and also succeeds where the folder exists.
    if (!QDir().mkpath(out.path()))
        return 1;
    const std::map<int, Motif> all = motifs();
    int written = 0;
    // The catalogue decides what is drawn. The first failure ends the run, and the pictures
    // written before it stay in the folder.
    for (const AchievementDef &def : AchievementCatalog::all()) {
        const auto it = all.find(def.nr);
        if (it == all.end()) {
            std::fprintf(stderr, "no motif for badge %d\n", def.nr);
            return 1;
        }
        // The name comes from the application's own function, so the files and its lookup cannot
        // drift apart.
        const QString file = out.filePath(AchievementBadgeImages::fileName(def.nr));
        // PNG is lossless, so the quality number affects file size and time but not the picture.
        if (!draw(def, it->second).save(file, "PNG", 9)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        ++written;
    }
    std::printf("%d badge pictures in %s\n", written, qPrintable(out.path()));
    return 0;
}
