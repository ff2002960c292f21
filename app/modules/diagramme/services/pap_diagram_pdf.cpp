/*
 * Turns a flowchart into a flat list of styled text lines, symbols first and then flows, and hands
 * that list to the shared listing painter. Flows refer to symbols by id, so their end names are
 * looked up in the same document while the list is built.
 */
#include "modules/diagramme/services/pap_diagram_pdf.h"

#include "l10n/localized_text.h"

QList<DiagramPdfTextLine> papPdfListing(const PapDocument &document, const QString &language)
{
    // The literals hold characters beyond ASCII, such as "·" and "Ó", so they are decoded
    // explicitly as UTF-8.
    const auto pick = [&](const char *de, const char *en, const char *es) {
        return LocalizedText{QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)}.in(language);
    };
    const QString none = QStringLiteral("(keine)");
    QList<DiagramPdfTextLine> out;
    out.append({pick("Programmablaufplan (PAP / DIN 66001)", "Program flowchart (PAP / DIN 66001)",
                     "Diagrama de flujo (PAP / DIN 66001)"),
                12, true, Qt::black, 0, 4});
    out.append({pick("Oval = Start/Ende · Rechteck = Anweisung · Parallelogramm = E/A · Raute = Entscheidung",
                     "Oval = start/end · rectangle = process · parallelogram = I/O · diamond = decision",
                     "Óvalo = inicio/fin · rectángulo = proceso · paralelogramo = E/S · rombo = decisión"),
                9, false, QColor(0x61, 0x61, 0x61), 0, 10});
    out.append({pick("Symbole", "Symbols", "Símbolos"), 11, true, Qt::black, 0, 4});
    // The heading stays even without symbols, with a placeholder line under it.
    if (document.nodes.isEmpty())
        out.append({none, 10, false, Qt::black, 0, 0});
    for (const PapNode &n : document.nodes)
        out.append({QStringLiteral("• [") + localizedLabel(n.kind, language) + QStringLiteral("] ") + n.name, 10, false,
                    Qt::black, 0, 2});
    out.append({pick("Fluss", "Flow", "Flujo"), 11, true, Qt::black, 12, 4});
    if (document.flows.isEmpty())
        out.append({none, 10, false, Qt::black, 0, 0});
    // An id that matches no symbol gives "?", so a flow with a missing end is still listed.
    const auto nameOf = [&](const QString &id) {
        const PapNode *n = document.nodeById(id);
        return n ? n->name : QStringLiteral("?");
    };
    // A flow from A to B labelled "x" reads "A  —x→  B".
    for (const PapFlow &f : document.flows)
        out.append({nameOf(f.fromId) + QStringLiteral("  —") + (f.label.isEmpty() ? QStringLiteral("→") : f.label)
                         + QStringLiteral("→  ") + nameOf(f.toId),
                    10, false, Qt::black, 0, 2});
    return out;
}

DiagramPdfExporter::ContentPainter papDiagramPdf(const PapDocument &document, const QString &language)
{
    // The document is read here, before any painting, so later edits don't change the listed text.
    return diagramTextListingPdf(papPdfListing(document, language));
}
