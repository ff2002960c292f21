/*
 * Lists a state diagram as text: first its nodes with their kinds, then its transitions by the
 * names of their two ends. The callback owns its document and resolves node ids only while it
 * paints.
 */
#include "modules/diagramme/services/state_symbol_list_pdf.h"

#include "modules/diagramme/models/diagram_symbol_texts.h"
#include "modules/diagramme/services/diagram_pdf_listing.h"

DiagramPdfExporter::ContentPainter stateDiagramSymbolListPdf(StateDocument document, QString language)
{
    return [document = std::move(document), language = std::move(language)](QPainter &p, const QRectF &area) {
        // An end whose node is missing shows "?", an unnamed one its kind, the same text that
        // stands for it in the list of symbols.
        auto nodeText = [&](const QString &id) {
            const StateNode *n = document.nodeById(id);
            if (!n)
                return QStringLiteral("?");
            return n->name.isEmpty() ? localizedLabel(n->kind, language) : n->name;
        };
        const auto pick = [&](const char *de, const char *en, const char *es) {
            return LocalizedText{QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)}.in(language);
        };
        DiagramPdfListing list(p, area);
        list.heading(pick("Symbole", "Symbols", "Símbolos"));
        if (document.nodes.isEmpty())
            list.none();
        for (const auto &n : document.nodes) {
            const QString kind = localizedLabel(n.kind, language);
            list.line(QStringLiteral("• ") + (n.name.isEmpty() ? kind : n.name + QStringLiteral(" (") + kind + u')'));
        }
        list.gap();
        list.heading(pick("Transitionen", "Transitions", "Transiciones"));
        if (document.transitions.isEmpty())
            list.none();
        for (const auto &t : document.transitions) {
            const QString label = t.label();
            // A transition labelled "start" from A to B reads "A  —start→  B".
            list.line(nodeText(t.fromId) + QStringLiteral("  —") + (label.isEmpty() ? QStringLiteral("→") : label)
                      + QStringLiteral("→  ") + nodeText(t.toId));
        }
    };
}
