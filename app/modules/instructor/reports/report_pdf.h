#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

// A small document writer for the correction reports: pages described as blocks stacked from
// top to bottom, rendered through QPdfWriter in points. A flowing section breaks across as many
// pages as it needs (between lines and table rows); a fixed page holds its blocks on one page,
// sharing the height left over among its flexible blocks.
namespace ReportPdf {

// The two font families of a document; Helvetica when Noto Sans could not be loaded.
struct Fonts {
    QString regular = QStringLiteral("Helvetica");
    QString bold = QStringLiteral("Helvetica");

    QFont font(double points, bool bold = false) const;
    // Regular and bold Noto Sans from the packaged font files, loaded once.
    static Fonts notoSans();
};

struct TextStyle {
    double size = 10;
    bool bold = false;
    QColor color = Qt::black;
    Qt::Alignment align = Qt::AlignLeft;
};

struct Table {
    QStringList header;
    QList<QStringList> rows;
    // Per column; missing ones align left.
    QList<Qt::Alignment> aligns;
    // Shares of the width per column; missing: equal shares.
    QList<double> widths;
    double headerSize = 9;
    double cellSize = 9;
};

// Draws into the rectangle it is given.
using Painter = std::function<void(QPainter &painter, const QRectF &area, const Fonts &fonts)>;

struct Block {
    enum class Kind { text, gap, rule, table, fill, drawing };
    Kind kind = Kind::gap;
    QString text;
    TextStyle style;
    double amount = 0;  // gap or drawing height, or the share of a fill block
    Table table;
    Painter paint;      // fill and drawing blocks; may be empty (flexible space)

    static Block textBlock(const QString &text, const TextStyle &style = {});
    static Block gap(double points);
    static Block rule();
    static Block tableBlock(const Table &table);
    // On a fixed page: `share` of the height the other blocks leave; in a flowing section nothing.
    static Block fill(double share, Painter paint = {});
    // A drawing of fixed height across the width.
    static Block drawing(double height, Painter paint);
};

struct Section {
    bool flowing = false;
    bool landscape = false;
    double margin = 56.69;  // 2 cm
    QList<Block> blocks;
};

struct Document {
    Fonts fonts;
    QList<Section> sections;
};

// A4 in points.
inline constexpr double kA4Width = 595.28;
inline constexpr double kA4Height = 841.89;

// The finished PDF. Throws std::runtime_error when it cannot be written.
QByteArray render(const Document &document);

// Blocks stacked from the area's top as on a fixed page (fill blocks share what is left).
void paintStack(QPainter &painter, const QRectF &area, const Fonts &fonts, const QList<Block> &blocks);

// Text drawn wrapped into the area's width from its top; the height used.
double drawWrapped(QPainter &painter, const QRectF &area, const QString &text, const QFont &font,
                   const QColor &color, Qt::Alignment align = Qt::AlignLeft);
double wrappedHeight(QPainter &painter, const QString &text, const QFont &font, double width);

} // namespace ReportPdf
