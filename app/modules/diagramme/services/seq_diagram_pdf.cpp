#include "modules/diagramme/services/seq_diagram_pdf.h"

#include "modules/diagramme/models/seq_diagram_editor.h"

#include "modules/diagramme/services/diagram_pdf_listing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor kLifeGrey(0x75, 0x75, 0x75);
const QColor kFrameGrey(0x61, 0x61, 0x61);
const QColor kArrow(0x42, 0x42, 0x42);
const QColor kBlue(0x00, 0x91, 0xFC);

// Dashes of 4 points starting every 7, the last one cut at the end.
void dashedLine(QPainter &p, QPointF a, QPointF b)
{
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (len < 1)
        return;
    const QPointF dir = (b - a) / len;
    for (double s = 0; s < len; s += 7)
        p.drawLine(a + dir * s, a + dir * std::min(s + 4, len));
}

void openHead(QPainter &p, QPointF from, QPointF tip)
{
    const double angle = std::atan2(tip.y() - from.y(), tip.x() - from.x());
    for (const double wing : {angle - 0.4, angle + 0.4})
        p.drawLine(tip, tip - 7 * QPointF(std::cos(wing), std::sin(wing)));
}

} // namespace

DiagramPdfExporter::ContentPainter seqDiagramListingPdf(SeqDocument document, QString language)
{
    return [document = std::move(document), language = std::move(language)](QPainter &p, const QRectF &area) {
        DiagramPdfListing list(p, area);
        const auto pick = [&](const char *de, const char *en, const char *es) {
            return LocalizedText{QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)}.in(language);
        };
        auto name = [&](const QString &id) {
            const SeqLifeline *l = document.lifelineById(id);
            return l ? l->name : QStringLiteral("?");
        };
        list.heading(pick("Objekte", "Objects", "Objetos"));
        if (document.lifelines.isEmpty())
            list.none();
        for (const auto &l : document.lifelines)
            list.line(u'[' + (l.isActor ? pick("Akteur", "Actor", "Actor") : pick("Objekt", "Object", "Objeto"))
                      + QStringLiteral("] ") + l.name);
        list.gap();
        list.heading(pick("Nachrichten", "Messages", "Mensajes"));
        if (document.messages.isEmpty())
            list.none();
        for (const auto &m : document.messages)
            list.line(name(m.fromId) + QStringLiteral("  —") + localizedLabel(m.kind, language) + QStringLiteral("→  ")
                      + name(m.toId) + QStringLiteral(" : ") + m.label);
    };
}

namespace {

// `labels`: the document's message labels, placed once for the frame and the drawing.
std::optional<SeqDiagramPdfFrame> frameOf(const SeqDocument &doc, const QList<SeqDiagramEditor::MessageLabel> &labels)
{
    if (doc.lifelines.isEmpty())
        return std::nullopt;
    SeqDiagramPdfFrame f;
    double maxX = 0;
    f.minX = doc.lifelines.first().x - 50;
    for (const auto &l : doc.lifelines) {
        f.minX = std::min(f.minX, l.x - 50);
        maxX = std::max(maxX, l.x + 50);
        f.bottom = std::max(f.bottom, l.lifeEnd + 24);
    }
    for (const auto &m : doc.messages)
        f.bottom = std::max(f.bottom, m.y + 40);
    for (const auto &fr : doc.fragments)
        f.bottom = std::max(f.bottom, fr.yEnd + 24);
    // Labels beside a bar at the edge reach past the heads, and the frames around them.
    for (const SeqDiagramEditor::MessageLabel &label : labels)
        if (!label.rect.isNull()) {
            f.minX = std::min(f.minX, label.rect.left() - 4);
            maxX = std::max(maxX, label.rect.right() + 4);
            f.bottom = std::max(f.bottom, label.rect.bottom() + 4);
        }
    if (!doc.fragments.isEmpty())
        maxX = std::max(maxX, SeqDiagramEditor::fragmentRight(doc, labels) + 4);
    const double w = std::max(maxX - f.minX + 32, 120.0);
    const double h = std::max(f.bottom + 32, 100.0);
    f.scale = std::min(360 / w, 400 / h);
    f.size = QSizeF(w * f.scale, h * f.scale);
    return f;
}

// A line of text as the page prints it in `font`, in points: measured large, then scaled.
QSizeF printedSize(const QString &text, const QFont &font)
{
    QFont large = font;
    large.setPixelSize(100);
    const QFontMetricsF fm(large);
    return QSizeF(fm.horizontalAdvance(text), fm.height()) * (font.pointSizeF() / 100);
}

// How much larger than the board's the label boxes must be for the page's text, which stops
// shrinking at its floor, to fit in them with the board's room around it.
double textScaleAt(const SeqDocument &doc, const SeqDiagramPdfFrame &frame)
{
    const QFont font = DiagramPdfListing::font(frame.labelFontSize());
    double k = 1;
    for (const SeqMessage &m : doc.messages) {
        const QString text = SeqDiagramEditor::messageText(m);
        if (text.isEmpty())
            continue;
        const QSizeF board = SeqDiagramEditor::messageLabelSize(text);
        const QSizeF printed = printedSize(text, font) / frame.scale;
        k = std::max({k, (printed.width() + 8) / board.width(), (printed.height() + 4) / board.height()});
    }
    return k;
}

struct Placed {
    SeqDiagramPdfFrame frame;
    QList<SeqDiagramEditor::MessageLabel> labels;
};

// The labels placed as the board places them, but as large as the page prints them: where the
// drawing shrinks below its text's floor, again with larger boxes until the scale settles (larger
// labels beside the outer bars widen the drawing a little).
std::optional<Placed> placed(const SeqDocument &doc)
{
    QList<SeqDiagramEditor::MessageLabel> labels = SeqDiagramEditor::messageLabels(doc);
    std::optional<SeqDiagramPdfFrame> frame = frameOf(doc, labels);
    for (int pass = 0; frame && pass < 4; ++pass) {
        const double k = textScaleAt(doc, *frame);
        if (k <= frame->labelScale * 1.01)
            break;
        labels = SeqDiagramEditor::messageLabels(doc, nullptr, nullptr, k);
        frame = frameOf(doc, labels);
        frame->labelScale = k;
    }
    if (!frame)
        return std::nullopt;
    return Placed{*frame, std::move(labels)};
}

} // namespace

std::optional<SeqDiagramPdfFrame> seqDiagramPdfFrame(SeqDocument doc)
{
    SeqDiagramEditor::keepHeadsApart(doc);
    const std::optional<Placed> p = placed(doc);
    return p ? std::optional(p->frame) : std::nullopt;
}

DiagramPdfExporter::ContentPainter buildSeqDiagramPdf(SeqDocument document)
{
    return seqDiagramPdf(std::move(document)).paint;
}

SeqDiagramPdf seqDiagramPdf(SeqDocument document)
{
    // As the board shows them: heads a file holds on each other stand apart.
    SeqDiagramEditor::keepHeadsApart(document);
    std::optional<Placed> drawn = placed(document);
    std::optional<SeqDiagramPdfFrame> placedFrame = drawn ? std::optional(drawn->frame) : std::nullopt;
    auto paint = [document = std::move(document), drawn = std::move(drawn)](QPainter &p, const QRectF &area) {
        if (!drawn) {
            DiagramPdfListing::drawEmpty(p, area);
            return;
        }
        const SeqDiagramPdfFrame *frame = &drawn->frame;
        const QList<SeqDiagramEditor::MessageLabel> &labels = drawn->labels;
        const double s = frame->scale;
        p.save();
        p.translate(area.topLeft());
        p.setClipRect(QRectF(QPointF(0, 0), frame->size));
        p.setRenderHint(QPainter::Antialiasing);

        p.setPen(QPen(kLifeGrey, 0.9));
        for (const auto &l : document.lifelines)
            dashedLine(p, frame->map({l.x, 50}), frame->map({l.x, std::max(l.lifeEnd, frame->bottom - 10)}));

        // The fragments as the board draws them: the frame, its tag in the top left corner,
        // the guard beside it and an alt's dashed else line with its guard below.
        if (!document.fragments.isEmpty()) {
            const auto mapped = [&](const QRectF &r) { return QRectF(frame->map(r.topLeft()), frame->map(r.bottomRight())); };
            const QFont tagFont = DiagramPdfListing::font(frame->labelFontSize(), true);
            const QFont guardFont = DiagramPdfListing::font(frame->labelFontSize());
            const double right = SeqDiagramEditor::fragmentRight(document, labels);
            for (const auto &f : document.fragments) {
                const SeqDiagramEditor::FragmentTexts texts = SeqDiagramEditor::fragmentTexts(document, f, right);
                p.setPen(QPen(kFrameGrey, 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(mapped(texts.frame));
                p.setBrush(Qt::white);
                p.drawRect(mapped(texts.tag));
                p.setFont(tagFont);
                p.setPen(Qt::black);
                p.drawText(mapped(texts.tag), Qt::AlignCenter | Qt::TextDontClip, texts.tagText);
                p.setFont(guardFont);
                if (!texts.guard.isNull())
                    p.drawText(mapped(texts.guard), Qt::AlignCenter | Qt::TextDontClip, texts.guardText);
                if (f.kind == SeqFragmentKind::alt) {
                    p.setPen(QPen(kFrameGrey, 1));
                    dashedLine(p, frame->map({texts.frame.left() + 4, texts.elseLineY}),
                               frame->map({texts.frame.right() - 4, texts.elseLineY}));
                    p.setPen(Qt::black);
                    p.drawText(mapped(texts.elseGuard), Qt::AlignCenter | Qt::TextDontClip, texts.elseGuardText);
                }
            }
        }

        p.setPen(QPen(kArrow, 1.1));
        for (const auto &m : document.messages) {
            const SeqLifeline *from = document.lifelineById(m.fromId);
            const SeqLifeline *to = document.lifelineById(m.toId);
            if (!from || !to)
                continue;
            const bool dashed = m.kind == SeqMessageKind::return_ || m.kind == SeqMessageKind::async_;
            QList<QPointF> path;
            if (from->id == to->id) {
                // The board's loop.
                for (const QPointF q : SeqDiagramEditor::messagePath(*from, *to, m.y))
                    path << frame->map(q);
            } else {
                path << frame->map({from->x, m.y}) << frame->map({to->x, m.y});
            }
            for (qsizetype i = 1; i < path.size(); ++i) {
                if (dashed)
                    dashedLine(p, path[i - 1], path[i]);
                else
                    p.drawLine(path[i - 1], path[i]);
            }
            const QPointF tip = path.last(), before = path[path.size() - 2];
            if (std::hypot(tip.x() - before.x(), tip.y() - before.y()) >= 1)
                openHead(p, before, tip);
        }

        QFont head = DiagramPdfListing::font(frame->headFontSize(), true);
        p.setFont(head);
        for (const auto &l : document.lifelines) {
            const QPointF c = frame->map({l.x, 36});
            // Below the font's floor a name outgrows the head: the head widens to hold it, as far
            // as its neighbours leave room.
            double room = std::numeric_limits<double>::infinity();
            for (const auto &other : document.lifelines)
                if (&other != &l)
                    room = std::min(room, std::abs(other.x - l.x) * s - 4);
            const double width = std::max(88 * s, std::min(printedSize(l.name, head).width() + 6, room));
            const QRectF box(c.x() - width / 2, c.y() - 14 * s, width, 28 * s);
            p.setPen(QPen(kBlue, 1));
            p.setBrush(Qt::white);
            p.drawRect(box);
            p.setPen(Qt::black);
            p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, l.name);
        }

        // The labels where the board places them, off the bars and the other messages' lines,
        // on white as on the board: a life line running through one does not cut its text.
        p.setFont(DiagramPdfListing::font(frame->labelFontSize()));
        p.setPen(Qt::black);
        for (const SeqDiagramEditor::MessageLabel &label : labels)
            if (!label.rect.isNull()) {
                const QRectF box(frame->map(label.rect.topLeft()), frame->map(label.rect.bottomRight()));
                p.fillRect(box.adjusted(s, s, -s, -s), Qt::white);
                p.drawText(box, Qt::AlignCenter | Qt::TextDontClip, label.text);
            }
        p.restore();
    };
    return {std::move(placedFrame), std::move(paint)};
}
