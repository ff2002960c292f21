#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// The text pages of the editors' PDF exports: 12-point bold headings, 10-point lines two points
// apart, "(keine)" for an empty list, written downwards from the area's top. On a PDF, what does
// not fit above the area's bottom goes on a new page, from its top.
class DiagramPdfListing {
public:
    DiagramPdfListing(QPainter &painter, const QRectF &area);
    ~DiagramPdfListing();
    DiagramPdfListing(const DiagramPdfListing &) = delete;
    DiagramPdfListing &operator=(const DiagramPdfListing &) = delete;

    void heading(const QString &text);
    void line(const QString &text);
    // The grey "(keine)" of an empty list.
    void none();
    // The room between two lists.
    void gap() { m_y += 14; }
    // A paragraph wrapped to the area's width, with room above and below it.
    void paragraph(const QString &text, double pt, bool bold, const QColor &color, double before, double after);

    // Room for a block `height` high drawn by the caller (a row of cards), on a new page where it
    // does not fit: the area's width at that place. The listing goes on below it.
    QRectF block(double height);

    static QFont font(double pt, bool bold = false);
    // The grey "(leer)" of an empty drawing.
    static void drawEmpty(QPainter &painter, const QRectF &area);

private:
    void write(const QString &text, double pt, bool bold, const QColor &color, double after);
    // A new page when `height` more does not fit and the page already holds something.
    void makeRoom(double height);

    QPainter &m_painter;
    QRectF m_area;
    double m_y;
    double m_pageTop;
};
