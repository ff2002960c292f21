#include "modules/diagramme/services/er_chen_lines.h"

#include "modules/diagramme/models/er_diagram_editor.h"

#include <cmath>

namespace {

const QColor kAccent(0x00, 0x91, 0xFC);
const QColor kHighlight(0xC6, 0x28, 0x28);

} // namespace

QPointF erCardinalityLabelCentre(QPointF end, QPointF centre)
{
    const QPointF v = centre - end;
    const double length = std::hypot(v.x(), v.y());
    if (length < 1)
        return end + QPointF(12, -16);
    const QPointF along = v / length * 22;
    const QPointF across = QPointF(-v.y() / length, v.x() / length) * 14;
    return end + along + across;
}

std::pair<QString, QString> erCardinalityTexts(const ErRelation &r)
{
    const QString from = r.fromCard == ErCardinality::one ? QStringLiteral("1") : QStringLiteral("n");
    QString to = QStringLiteral("1");
    if (r.toCard == ErCardinality::many)
        to = r.fromCard == ErCardinality::many ? QStringLiteral("m") : QStringLiteral("n");
    return {from, to};
}

QList<LineDrawing> erChenLines(const ErDiagramDocument &document, const ErChenLineOptions &options)
{
    QList<LineDrawing> out;
    if (!options.cardsOnly) {
        const QColor connector = options.dark ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x61, 0x61, 0x61);
        for (const ErEntity &e : document.entities) {
            for (int i = 0; i < e.attributes.size(); ++i) {
                const ErAttribute &a = e.attributes[i];
                const QPointF oval = e.position + a.offset + QPointF(a.size().width() / 2, a.size().height() / 2);
                out << LineDrawing{QStringLiteral("%1#%2").arg(e.id).arg(i),
                                   {LineShape::stroke({e.center(), oval}, connector, 1.4, Qt::FlatCap)}};
            }
        }
    }
    for (const ErRelation &r : document.relations) {
        const auto from = ErDiagramEditor::lineEnd(document, r, true);
        const auto to = ErDiagramEditor::lineEnd(document, r, false);
        if (!from || !to)
            continue;
        const bool highlighted = options.highlightIds.contains(r.id);
        const bool selected = options.selectedId == r.id;
        const QPointF centre = document.diamondCenter(r);
        if (options.cardsOnly) {
            const bool active = highlighted || selected;
            const QColor text = active ? kAccent : options.dark ? QColor(0xFA, 0xFA, 0xFA) : QColor(0, 0, 0, 222);
            const QColor background = options.dark ? QColor(0x1A, 0x1A, 0x1A, 242) : QColor(255, 255, 255, 242);
            const auto [fromText, toText] = erCardinalityTexts(r);
            LineDrawing labels{r.id, {}};
            for (const auto &[end, label] : {std::pair(*from, fromText), std::pair(*to, toText)}) {
                const QRectF rect = lineLabelRect(erCardinalityLabelCentre(end, centre), label, 14, QFont::ExtraBold);
                labels.shapes << LineShape::label(rect, 4, background, label, text, 14, QFont::ExtraBold);
            }
            out << labels;
            continue;
        }
        QColor color = options.dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x42, 0x42, 0x42);
        if (highlighted)
            color = options.highlightColor.value_or(kHighlight);
        else if (selected)
            color = kAccent;
        const double width = highlighted || selected ? 2.4 : 1.5;
        out << LineDrawing{r.id,
                           {LineShape::stroke({*from, centre}, color, width, Qt::FlatCap),
                            LineShape::stroke({centre, *to}, color, width, Qt::FlatCap)}};
    }
    if (!options.cardsOnly && options.rubberStart && options.rubberEnd) {
        QColor c = kAccent;
        c.setAlphaF(0.9f);
        out << LineDrawing{QStringLiteral("#rubber"),
                           {LineShape::stroke({*options.rubberStart, *options.rubberEnd}, c, 2, Qt::SquareCap)}};
    }
    return out;
}
