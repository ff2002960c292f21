#include "modules/diagramme/services/state_symbol_list_pdf.h"

#include "modules/diagramme/models/diagram_symbol_texts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace {

QFont listFont(double pt, bool bold = false)
{
    QFont f(QStringLiteral("Helvetica"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
}

} // namespace

DiagramPdfExporter::ContentPainter stateDiagramSymbolListPdf(StateDocument document, QString language)
{
    return [document = std::move(document), language = std::move(language)](QPainter &p, const QRectF &area) {
        auto nodeText = [&](const QString &id) {
            const StateNode *n = document.nodeById(id);
            if (!n)
                return QStringLiteral("?");
            return n->name.isEmpty() ? localizedLabel(n->kind, language) : n->name;
        };
        p.save();
        double y = area.top();
        auto line = [&](const QString &text, double pt, bool bold, const QColor &color, double after) {
            const QFont f = listFont(pt, bold);
            p.setFont(f);
            p.setPen(color);
            const double h = QFontMetricsF(f).height();
            p.drawText(QRectF(area.left(), y, area.width(), h), Qt::AlignLeft | Qt::AlignVCenter, text);
            y += h + after;
        };
        const QColor grey(0x75, 0x75, 0x75);
        const auto pick = [&](const char *de, const char *en, const char *es) {
            return LocalizedText{QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)}.in(language);
        };
        line(pick("Symbole", "Symbols", "Símbolos"), 12, true, Qt::black, 6);
        if (document.nodes.isEmpty())
            line(QStringLiteral("(keine)"), 10, false, grey, 2);
        for (const auto &n : document.nodes) {
            const QString kind = localizedLabel(n.kind, language);
            line(QStringLiteral("• ") + (n.name.isEmpty() ? kind : n.name + QStringLiteral(" (") + kind + u')'), 10,
                 false, Qt::black, 2);
        }
        y += 14;
        line(pick("Transitionen", "Transitions", "Transiciones"), 12, true, Qt::black, 6);
        if (document.transitions.isEmpty())
            line(QStringLiteral("(keine)"), 10, false, grey, 2);
        for (const auto &t : document.transitions) {
            const QString label = t.label();
            line(nodeText(t.fromId) + QStringLiteral("  —") + (label.isEmpty() ? QStringLiteral("→") : label)
                     + QStringLiteral("→  ") + nodeText(t.toId),
                 10, false, Qt::black, 2);
        }
        p.restore();
    };
}
