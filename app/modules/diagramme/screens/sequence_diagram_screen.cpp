#include "modules/diagramme/screens/sequence_diagram_screen.h"

#include "modules/diagramme/models/label_prompt.h"
#include "modules/diagramme/models/seq_check.h"
#include "modules/diagramme/models/seq_diagram_exercise.h"
#include "modules/diagramme/services/seq_diagram_pdf.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"
#include "providers/app_l10n.h"

#include <QFontMetricsF>

#include <cmath>
#include <limits>
#include <tuple>
#include <nlohmann/json.hpp>

namespace {

constexpr SeqMessageKind kKinds[] = {SeqMessageKind::sync, SeqMessageKind::async_, SeqMessageKind::return_,
                                     SeqMessageKind::create, SeqMessageKind::destroy};

QString lang()
{
    return AppL10n::instance()->language();
}

std::optional<SeqFragmentKind> fragmentKindFromName(const QString &name)
{
    for (auto k : {SeqFragmentKind::loop, SeqFragmentKind::alt, SeqFragmentKind::opt})
        if (seqFragmentKindName(k) == name)
            return k;
    return std::nullopt;
}

LocalizedText kindWord(bool isActor)
{
    return isActor ? LocalizedText{QStringLiteral("Akteur"), QStringLiteral("Actor"), QStringLiteral("Actor")}
                   : LocalizedText{QStringLiteral("Objekt"), QStringLiteral("Object"), QStringLiteral("Objeto")};
}

// Names compare trimmed, in lower case and without any white space.
QString normalName(const QString &name)
{
    QString out;
    for (QChar c : name.trimmed().toLower())
        if (!c.isSpace())
            out += c;
    return out;
}

} // namespace

SequenceDiagramScreenModel::SequenceDiagramScreenModel(QObject *parent)
    : DiagramEditorScreenModelOf(DiagramKind::sequence, DiagramPracticeKind::sequence, parent),
      m_lifelineModel(elementList({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("isActor"),
                                   QStringLiteral("x"), QStringLiteral("lifeStart"),
                                   QStringLiteral("lifeEnd"), QStringLiteral("selected"),
                                   QStringLiteral("highlighted"), QStringLiteral("shown")})),
      m_fragmentModel(elementList({QStringLiteral("id"), QStringLiteral("kind"), QStringLiteral("yStart"),
                                   QStringLiteral("height"), QStringLiteral("elseOffset"),
                                   QStringLiteral("selected")})),
      m_portModel(elementList({QStringLiteral("id"), QStringLiteral("lifelineId"), QStringLiteral("x"),
                               QStringLiteral("y"), QStringLiteral("active")})),
      m_markerModel(elementList({QStringLiteral("id"), QStringLiteral("x"), QStringLiteral("y")})),
      m_endModel(elementList({QStringLiteral("id"), QStringLiteral("fromEnd"), QStringLiteral("x"),
                              QStringLiteral("y"), QStringLiteral("active")}))
{
}

LocalizedText SequenceDiagramScreenModel::wrongShapeText() const
{
    return {QStringLiteral("Es ist kein Sequenzdiagramm."), QStringLiteral("it is not a sequence diagram."),
            QStringLiteral("no es un diagrama de secuencia.")};
}

bool SequenceDiagramScreenModel::takeDocument(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        return false;
    try {
        SeqDocument doc = SeqDocument::fromJson(json);
        // Files opened for editing get their short bars widened; a fixed document keeps its bars.
        if (!isViewOnly())
            SeqDiagramEditor::migrateLifeBars(doc);
        // Heads a file holds on each other would hide a name, whatever the page.
        SeqDiagramEditor::keepHeadsApart(doc);
        m_editor.setDocument(std::move(doc));
    } catch (const DiagramFormatError &) {
        return false;
    }
    return true;
}

DiagramExerciseSpec SequenceDiagramScreenModel::generateExercise(SeededRandom &random,
                                                                 const QSet<QString> &recentTitles, bool forExam)
{
    const auto title = examScenarioTitle(forExam);
    return SeqDiagramExerciseGenerator::generate(random, givenDifficulty(), forExam ? QSet<QString>() : recentTitles,
                                                 title);
}

void SequenceDiagramScreenModel::takeExercise(const DiagramExerciseSpec &spec)
{
    m_editor.setDocument(SeqDocument::fromJson(spec.startJson));
    m_solution = SeqDocument::fromJson(spec.expectedJson);
}

DiagramExerciseCheckResult SequenceDiagramScreenModel::checkAgainstSolution() const
{
    return SeqDiagramExerciseChecker::check(*m_solution, m_editor.document());
}

QString SequenceDiagramScreenModel::examPayload() const
{
    return SeqDiagramExerciseChecker::instructorPayload(*m_solution, m_editor.document());
}

QStringList SequenceDiagramScreenModel::missingLifelineIds() const
{
    if (!m_solution)
        return {};
    QStringList ids = SeqDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingNodeIds.values();
    ids.sort();
    return ids;
}

QStringList SequenceDiagramScreenModel::missingMessageIds() const
{
    if (!m_solution)
        return {};
    QStringList ids = SeqDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingLinkIds.values();
    ids.sort();
    return ids;
}

DiagramPdfExporter::ContentPainter SequenceDiagramScreenModel::pdfContent() const
{
    return seqDiagramListingPdf(m_editor.document(), lang());
}

QStringList SequenceDiagramScreenModel::messageKindNames() const
{
    QStringList names;
    for (SeqMessageKind k : kKinds)
        names << localizedLabel(k, lang());
    return names;
}

QVariantMap SequenceDiagramScreenModel::lifelineRow(const SeqLifeline &l) const
{
    const bool selected = l.id == selectedLifelineId()
                          || (m_editor.dragFromLifelineId() && *m_editor.dragFromLifelineId() == l.id);
    return {{QStringLiteral("id"), l.id},
            {QStringLiteral("name"), l.name},
            {QStringLiteral("isActor"), l.isActor},
            {QStringLiteral("x"), l.x},
            {QStringLiteral("lifeStart"), l.lifeStart},
            {QStringLiteral("lifeEnd"), l.lifeEnd},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("highlighted"), highlightsNode(l.id)},
            // A lifeline runs down the whole board: only its column decides.
            {QStringLiteral("shown"), showsElement(l.id, QRectF(l.x - 48, 0, 96, std::numeric_limits<int>::max()), selected)}};
}

QVariantMap SequenceDiagramScreenModel::fragmentRow(const SeqFragment &f) const
{
    // The overlay is the frame as drawn: a press beside or below it is not on the fragment.
    const double h = SeqDiagramEditor::fragmentHeight(f);
    // Boxes shorter than their handle's room keep the line at the top margin.
    const double offset = f.kind == SeqFragmentKind::alt ? std::max(20.0, std::min(f.elseY - f.yStart, h - 20)) : -1;
    return {{QStringLiteral("id"), f.id},
            {QStringLiteral("kind"), seqFragmentKindName(f.kind)},
            {QStringLiteral("yStart"), f.yStart},
            {QStringLiteral("height"), h},
            {QStringLiteral("elseOffset"), offset},
            {QStringLiteral("selected"), f.id == selectedFragmentId()}};
}

QVariantList SequenceDiagramScreenModel::lifelines() const
{
    return listOf(m_editor.document().lifelines, [this](const auto &l) { return lifelineRow(l); });
}

QVariantList SequenceDiagramScreenModel::messages() const
{
    QVariantList out;
    for (const auto &m : m_editor.document().messages)
        out.append(QVariantMap{{QStringLiteral("id"), m.id},
                               {QStringLiteral("fromId"), m.fromId},
                               {QStringLiteral("toId"), m.toId},
                               {QStringLiteral("label"), m.label},
                               {QStringLiteral("y"), m.y},
                               {QStringLiteral("kind"), seqMessageKindName(m.kind)}});
    return out;
}

QVariantList SequenceDiagramScreenModel::fragments() const
{
    QVariantList out;
    for (const auto &f : m_editor.document().fragments)
        out.append(QVariantMap{{QStringLiteral("id"), f.id},
                               {QStringLiteral("kind"), seqFragmentKindName(f.kind)},
                               {QStringLiteral("yStart"), f.yStart},
                               {QStringLiteral("yEnd"), f.yEnd},
                               {QStringLiteral("elseY"), f.elseY},
                               {QStringLiteral("guard"), f.guard},
                               {QStringLiteral("elseGuard"), f.elseGuard}});
    return out;
}

void SequenceDiagramScreenModel::refreshElements()
{
    QList<QVariantMap> lifelineRows, fragmentRows;
    for (const auto &l : m_editor.document().lifelines)
        lifelineRows.append(lifelineRow(l));
    for (const auto &f : m_editor.document().fragments)
        fragmentRows.append(fragmentRow(f));
    m_lifelineModel->setRows(lifelineRows);
    m_fragmentModel->setRows(fragmentRows);
    syncHandles();
}

void SequenceDiagramScreenModel::syncHandles()
{
    const auto &doc = m_editor.document();
    const QString source = m_editor.dragFromLifelineId().value_or(QString());
    const QStringList owners = portOwners(selectedLifelineId(), source);
    QList<QVariantMap> ports, markers, ends;
    const bool rewiring = m_editor.rewireFromEnd().has_value();
    for (const auto &l : doc.lifelines) {
        // A long lifeline has a hundred ports: only the shown ones are made (every drag step).
        const bool owner = owners.contains(l.id) && l.id != movingElement();
        if (!owner && !rewiring)
            continue;
        const QList<double> ys = SeqDiagramEditor::portYs(l);
        for (qsizetype k = 0; k < ys.size(); ++k) {
            const bool active = source == l.id && m_editor.dragFromY() && std::abs(ys[k] - *m_editor.dragFromY()) < 1;
            // The dot a message is drawn from stays, whatever the pan, or its drag would end.
            if (!active && !shows(QRectF(l.x, ys[k], 0, 0)))
                continue;
            const QString id = l.id + u'_' + QString::number(k);
            if (rewiring)
                markers.append({{QStringLiteral("id"), id}, {QStringLiteral("x"), l.x}, {QStringLiteral("y"), ys[k]}});
            if (!owner)
                continue;
            ports.append({{QStringLiteral("id"), id},
                          {QStringLiteral("lifelineId"), l.id},
                          {QStringLiteral("x"), l.x},
                          {QStringLiteral("y"), ys[k]},
                          {QStringLiteral("active"), active}});
        }
    }
    // Kept while an end is moved (the page hides them), so the handle under the pointer stays.
    if (const auto e = m_editor.selectedMessageEnds(); e && !m_editor.dragFromLifelineId()) {
        for (const bool fromEnd : {true, false}) {
            const QPointF p = fromEnd ? e->first : e->second;
            ends.append({{QStringLiteral("id"), fromEnd ? QStringLiteral("from") : QStringLiteral("to")},
                         {QStringLiteral("fromEnd"), fromEnd},
                         {QStringLiteral("x"), p.x()},
                         {QStringLiteral("y"), p.y()},
                         {QStringLiteral("active"), m_editor.rewireFromEnd() == fromEnd}});
        }
    }
    m_portModel->setRows(ports);
    m_markerModel->setRows(markers);
    m_endModel->setRows(ends);
}

QRectF SequenceDiagramScreenModel::messageZone() const
{
    if (viewOnly() || m_editor.dragPoint() || !m_editor.selectedMessageId())
        return {};
    const auto &doc = m_editor.document();
    for (const auto &m : doc.messages) {
        if (m.id != *m_editor.selectedMessageId())
            continue;
        const SeqLifeline *from = doc.lifelineById(m.fromId);
        const SeqLifeline *to = doc.lifelineById(m.toId);
        if (!from || !to)
            return {};
        const double width = std::clamp(std::abs(to->x - from->x), 40.0, 2000.0);
        return {std::min(from->x, to->x), m.y - 22, width, 44};
    }
    return {};
}

bool SequenceDiagramScreenModel::inMessageZone(QPointF point) const
{
    const QRectF zone = messageZone();
    return !zone.isEmpty() && zone.contains(point);
}

QStringList SequenceDiagramScreenModel::missingLifelineNames(bool isActor) const
{
    if (!m_solution)
        return {};
    QSet<QString> present;
    for (const auto &l : m_editor.document().lifelines)
        present.insert(normalName(l.name));
    QStringList names;
    for (const auto &l : m_solution->lifelines)
        if (l.isActor == isActor && !present.contains(normalName(l.name)))
            names << l.name;
    return uniqueDiagramLabels(names);
}

QVariantMap SequenceDiagramScreenModel::lifelinePrompt(bool isActor, const QString &renameId) const
{
    const QString word = kindWord(isActor).in(lang());
    const QString title = LocalizedText{word + QStringLiteral(" umbenennen"), QStringLiteral("Rename ") + word,
                                        QStringLiteral("Renombrar ") + word}
                              .in(lang());
    QStringList all;
    if (exercisePage() && m_solution)
        for (const auto &l : m_solution->lifelines)
            if (l.isActor == isActor)
                all << l.name;
    if (!renameId.isEmpty()) {
        const SeqLifeline *l = m_editor.document().lifelineById(renameId);
        if (!l)
            return {};
        return {{QStringLiteral("ask"), true},
                {QStringLiteral("title"), title},
                {QStringLiteral("hint"), QString()},
                {QStringLiteral("suggestions"), uniqueDiagramLabels(all)},
                {QStringLiteral("name"), l->name}};
    }
    const QStringList missing = missingLifelineNames(isActor);
    return {{QStringLiteral("ask"), exercisePage() && m_solution.has_value() && !viewOnly()},
            {QStringLiteral("title"), title},
            {QStringLiteral("hint"), QString(QStringLiteral("Fehlende ")
                                                 + (isActor ? QStringLiteral("Akteure") : QStringLiteral("Lebenslinien"))
                                                 + QStringLiteral(" antippen."))},
            {QStringLiteral("suggestions"), missing.isEmpty() ? uniqueDiagramLabels(all) : missing},
            {QStringLiteral("name"), QString()}};
}

void SequenceDiagramScreenModel::addLifeline(bool isActor, const QVariant &at, const QString &name)
{
    QString chosen = name.trimmed();
    if (chosen.isEmpty()) {
        const auto same = std::count_if(m_editor.document().lifelines.begin(), m_editor.document().lifelines.end(),
                                        [isActor](const SeqLifeline &l) { return l.isActor == isActor; });
        chosen = kindWord(isActor).in(lang()) + QString::number(same + 1);
    }
    std::optional<double> x;
    if (const auto point = dropPoint(at))
        x = point->x();
    if (m_editor.addLifeline(isActor, chosen, x).isEmpty())
        return;
    noteElementAdded();
    documentChanged();
}

void SequenceDiagramScreenModel::dropped(const QVariant &data, QPointF at)
{
    if (data.typeId() == QMetaType::Bool)
        addLifeline(data.toBool(), at);
    else if (data.typeId() == QMetaType::QString)
        addFragment(data.toString());
}

bool SequenceDiagramScreenModel::addFragment(const QString &kind)
{
    const auto k = fragmentKindFromName(kind);
    if (!k)
        return false;
    if (m_editor.document().lifelines.isEmpty()) {
        toast({QStringLiteral("Über Lifeline fahren → Punkte → Nachricht ziehen. Pfeil antippen = Label und Richtung. "
                              "Doppelklick zum Bearbeiten."),
               QStringLiteral("Hover a lifeline → dots → drag a message. Tap an arrow to edit label and direction. "
                              "Double-click to edit."),
               QStringLiteral("Pasa el ratón por una línea de vida → puntos → arrastra un mensaje. Toca la flecha para "
                              "editar. Doble toque para editar.")});
        return false;
    }
    if (m_editor.addFragment(*k).isEmpty())
        return false;
    noteElementAdded();
    documentChanged();
    return true;
}

void SequenceDiagramScreenModel::selectLifeline(const QString &id)
{
    m_editor.selectLifeline(id);
    documentChanged();
}

void SequenceDiagramScreenModel::openLifeline(const QString &id)
{
    m_editor.openLifeline(id);
    documentChanged();
}

void SequenceDiagramScreenModel::renameLifeline(const QString &id, const QString &name)
{
    if (m_editor.renameLifeline(id, name))
        documentChanged();
}

void SequenceDiagramScreenModel::selectFragment(const QString &id)
{
    m_editor.selectFragment(id);
    documentChanged();
}

void SequenceDiagramScreenModel::selectMessage(const QString &id, bool clearConnect)
{
    m_editor.selectMessage(id, clearConnect);
    documentChanged();
}

void SequenceDiagramScreenModel::beginDrag(const QString &part, const QString &id)
{
    m_editor.remember();
    const auto selection = [this] {
        return std::tuple(m_editor.selectedLifelineId(), m_editor.selectedMessageId(), m_editor.selectedFragmentId());
    };
    const auto before = selection();
    if (part.startsWith(QLatin1String("bar")))
        m_editor.selectLifeline(id);
    else if (part.startsWith(QLatin1String("fragment")) || part == QLatin1String("else"))
        m_editor.selectFragment(id);
    // Rebuilding every row for an unchanged selection made the drag's first step the slowest.
    if (selection() == before) {
        syncHandles();
        Q_EMIT historyChanged();
    } else {
        documentChanged();
    }
}

void SequenceDiagramScreenModel::dragStep(const QString &part, const QString &id, QPointF delta)
{
    if (m_editor.dragPoint())
        return;
    const double dy = delta.y();
    if (part == QLatin1String("head"))
        m_editor.moveLifelineX(id, delta.x());
    else if (part == QLatin1String("bar"))
        m_editor.moveBar(id, dy);
    else if (part == QLatin1String("barTop"))
        m_editor.moveBarTop(id, dy);
    else if (part == QLatin1String("barBottom"))
        m_editor.moveBarBottom(id, dy);
    else if (part == QLatin1String("fragment"))
        m_editor.moveFragment(id, dy);
    else if (part == QLatin1String("fragmentBottom"))
        m_editor.moveFragmentBottom(id, dy);
    else if (part == QLatin1String("else"))
        m_editor.moveElseLine(id, dy);
    else if (part == QLatin1String("message"))
        m_editor.moveMessage(id, dy);
    // A drag step touches one row: rebuilding every row per pointer move lagged far behind it.
    const auto &doc = m_editor.document();
    if (part == QLatin1String("head") || part.startsWith(QLatin1String("bar"))) {
        noteDragged(id);
        // A moved lifeline's dots are of no use until the drop; a resized bar keeps them.
        if (part == QLatin1String("head") || part == QLatin1String("bar"))
            noteMovingElement(id);
        if (const SeqLifeline *l = doc.lifelineById(id))
            m_lifelineModel->updateRow(lifelineRow(*l));
    } else if (part.startsWith(QLatin1String("fragment")) || part == QLatin1String("else")) {
        for (const auto &f : doc.fragments)
            if (f.id == id)
                m_fragmentModel->updateRow(fragmentRow(f));
    }
    syncHandles();
    Q_EMIT drawingChanged();
}

void SequenceDiagramScreenModel::dropHead()
{
    const bool moved = m_editor.dropHead();
    endDrag();
    if (moved)
        documentChanged();
}

// A lifeline has one port, which runs its length: `along` is the height the message starts at.
void SequenceDiagramScreenModel::beginPortDrag(const QString &lifelineId, const QString &, double along)
{
    m_editor.startPortDrag(lifelineId, along);
}

void SequenceDiagramScreenModel::followDrag(QPointF point)
{
    m_editor.updatePortDrag(point);
}

QVariantMap SequenceDiagramScreenModel::dropPortDrag(QPointF point)
{
    m_editor.endPortDrag(point);
    return {};
}

void SequenceDiagramScreenModel::startRewire(bool fromEnd, QPointF point)
{
    m_editor.startRewire(fromEnd, point);
    documentChanged();
}

void SequenceDiagramScreenModel::endRewire(QPointF point)
{
    m_editor.endRewire(point);
    documentChanged();
}

void SequenceDiagramScreenModel::reverseSelected()
{
    if (m_editor.reverseSelectedMessage())
        documentChanged();
}


QVariantMap SequenceDiagramScreenModel::messageForDialog(const QString &id) const
{
    for (const auto &m : m_editor.document().messages) {
        if (m.id != id)
            continue;
        QStringList labels;
        if (exercisePage() && m_solution)
            for (const auto &s : m_solution->messages)
                labels << s.label;
        int kind = 0;
        for (int k = 0; k < int(std::size(kKinds)); ++k)
            if (kKinds[k] == m.kind)
                kind = k;
        return {{QStringLiteral("label"), m.label},
                {QStringLiteral("kind"), kind},
                {QStringLiteral("suggestions"), uniqueDiagramLabels(labels)}};
    }
    return {};
}

void SequenceDiagramScreenModel::applyMessageDialog(const QString &id, const QString &label, int kind, bool reverse)
{
    if (kind < 0 || kind >= int(std::size(kKinds)))
        return;
    if (m_editor.applyMessageDialog(id, label, kKinds[kind], reverse))
        documentChanged();
}

QVariantMap SequenceDiagramScreenModel::fragmentForDialog(const QString &id) const
{
    const SeqFragment *f = m_editor.document().fragmentById(id);
    if (!f)
        return {};
    return {{QStringLiteral("kind"), seqFragmentKindName(f->kind)},
            {QStringLiteral("guard"), f->guard},
            {QStringLiteral("elseGuard"), f->elseGuard}};
}

void SequenceDiagramScreenModel::applyFragmentDialog(const QString &id, const QString &kind, const QString &guard,
                                                     const QString &elseGuard)
{
    const auto k = fragmentKindFromName(kind);
    if (k && m_editor.applyFragmentDialog(id, *k, guard, elseGuard))
        documentChanged();
}

// --- the board's lower layer ---------------------------------------------------------------------

namespace {

const QColor kAccent(0x00, 0x91, 0xFC);

QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(float(a));
    return c;
}

// A filled head of a message or the rubber band, or an open one of two strokes.
LineShape arrowHead(QPointF from, QPointF tip, const QColor &color, double width, bool filled)
{
    const double a = std::atan2(tip.y() - from.y(), tip.x() - from.x());
    const QPointF left = tip - 11 * QPointF(std::cos(a - 0.42), std::sin(a - 0.42));
    const QPointF right = tip - 11 * QPointF(std::cos(a + 0.42), std::sin(a + 0.42));
    if (filled)
        return LineShape::fill({tip, left, right}, color);
    return LineShape::stroke({left, tip, right}, color, width, Qt::FlatCap);
}

// Dashes of `dash` starting every `period` from a to b, the last one cut at b, as one shape.
void dashed(QList<LineShape> &out, QPointF a, QPointF b, double dash, double period, const QColor &color, double width)
{
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (len <= 0)
        return;
    const QPointF dir = (b - a) / len;
    QPolygonF pairs;
    pairs.reserve(2 * qsizetype(std::ceil(len / period)));
    for (double s = 0; s < len; s += period)
        pairs << a + dir * s << a + dir * std::min(s + dash, len);
    out << LineShape::segments(std::move(pairs), color, width, Qt::FlatCap);
}

QPolygonF rectPolygon(const QRectF &r)
{
    return QPolygonF{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
}

} // namespace

QList<LineDrawing> seqBoardLines(const SeqDocument &doc, const SeqBoardPaintOptions &o)
{
    QList<LineDrawing> out;
    const QColor highlight = o.highlightColor.value_or(QColor(0xC6, 0x28, 0x28));
    const double bottom = o.canvasHeight - 24;
    const QHash<QString, const SeqLifeline *> byId = diagramIndexById(doc.lifelines);

    if (o.lifeLineCache && o.lifeLineCache->size() > 2 * doc.lifelines.size() + 16)
        o.lifeLineCache->clear(); // lifelines deleted meanwhile
    const auto shown = [&o](const QRectF &box) { return !o.shows || o.shows(box); };
    using Part = SeqBoardPaintOptions::Part;
    for (const auto &l : doc.lifelines) {
        if (o.part == Part::labels)
            break;
        // Hundreds of dashes each: a lifeline off the view is not drawn at all.
        if (!shown(QRectF(l.x - 4, 0, 8, bottom)))
            continue;
        const bool highlighted = o.highlightLifelineIds.contains(l.id);
        const bool selected = l.id == o.selectedLifelineId || l.id == o.connectFromId;
        const QColor c = highlighted ? highlight : selected ? kAccent : o.dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x61, 0x61, 0x61);
        const double w = highlighted || selected ? 2.2 : 1.6;
        LineDrawing d{QStringLiteral("life_") + l.id, {LineShape::stroke({{l.x, 100}, {l.x, 108}}, c, w, Qt::FlatCap)}};
        // The dashes as one shape: a lifeline as long as a large board has hundreds.
        const qsizetype dashes = bottom > 108 ? qsizetype(std::ceil((bottom - 108) / 11)) : 0;
        if (o.lifeLineCache) {
            // Same head, same bottom: the same dashes.
            const auto cached = o.lifeLineCache->constFind(l.id);
            const double lastEnd = dashes > 0 ? std::min(108 + 11.0 * double(dashes - 1) + 6, bottom) : 0;
            if (cached != o.lifeLineCache->constEnd() && cached->shapes.size() == (dashes > 0 ? 2 : 1)
                && cached->shapes.first() == d.shapes.first()
                && (dashes == 0 || cached->shapes.last().points.last().y() == lastEnd)) {
                out << *cached;
                continue;
            }
        }
        if (dashes > 0) {
            QPolygonF pairs;
            pairs.reserve(2 * dashes);
            for (double y = 108; y < bottom; y += 11)
                pairs << QPointF(l.x, y) << QPointF(l.x, std::min(y + 6, bottom));
            d.shapes << LineShape::segments(std::move(pairs), c, w, Qt::FlatCap);
        }
        if (o.lifeLineCache)
            o.lifeLineCache->insert(l.id, d);
        out << d;
    }

    for (const auto &a : doc.activations) {
        if (o.part == Part::labels)
            break;
        const SeqLifeline *l = byId.value(a.lifelineId);
        const double h = std::abs(a.yEnd - a.yStart);
        if (!l || h < 8)
            continue;
        const QRectF r(l->x - 5, a.yStart, 10, h);
        out << LineDrawing{QStringLiteral("act_") + a.id,
                           {LineShape::fill(rectPolygon(r), o.dark ? QColor(0x24, 0x30, 0x40) : QColor(0xE3, 0xF2, 0xFD)),
                            LineShape::stroke(rectPolygon(r), withAlpha(kAccent, 0.5), 1, Qt::FlatCap, true)}};
    }

    // The labels where the caller has them placed; the frames' right edge holds those inside.
    QList<SeqDiagramEditor::MessageLabel> placed;
    if (!o.labels && (o.part != Part::belowBars || !doc.fragments.isEmpty()))
        placed = SeqDiagramEditor::messageLabels(doc, nullptr, &byId);
    const QList<SeqDiagramEditor::MessageLabel> &labels = o.labels ? *o.labels : placed;

    // Frames without lifelines too: a fragment left behind by its lifelines can still be seen,
    // selected and deleted.
    if (o.part != Part::labels) {
        const double right = SeqDiagramEditor::fragmentRight(doc, labels);
        for (const auto &f : doc.fragments) {
            const bool selected = f.id == o.selectedFragmentId;
            const QColor border = selected ? kAccent : o.dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x42, 0x42, 0x42);
            const double bw = selected ? 2.2 : 1.4;
            const QColor fill = withAlpha(selected ? kAccent : QColor(0x60, 0x7D, 0x8B), o.dark ? 0.12 : 0.06);
            const SeqDiagramEditor::FragmentTexts texts = SeqDiagramEditor::fragmentTexts(doc, f, right);
            LineDrawing d{QStringLiteral("frag_") + f.id,
                          {LineShape::fill(rectPolygon(texts.frame), fill),
                           LineShape::stroke(rectPolygon(texts.frame), border, bw, Qt::FlatCap, true)}};
            d.shapes << LineShape::label(texts.tag, 0, o.dark ? QColor(0x2A, 0x2A, 0x2A) : Qt::white, texts.tagText,
                                         o.dark ? Qt::white : withAlpha(Qt::black, 0.87), 11, QFont::ExtraBold)
                     << LineShape::stroke(rectPolygon(texts.tag), border, bw, Qt::FlatCap, true);
            const QColor guardColor = o.dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x42, 0x42, 0x42);
            if (!texts.guard.isNull())
                d.shapes << LineShape::label(texts.guard, 0, Qt::transparent, texts.guardText, guardColor, 11, QFont::DemiBold);
            if (f.kind == SeqFragmentKind::alt) {
                const double y = texts.elseLineY;
                dashed(d.shapes, {texts.frame.left() + 4, y}, {texts.frame.right() - 4, y}, 6, 10, border, bw);
                d.shapes << LineShape::label(texts.elseGuard, 0, Qt::transparent, texts.elseGuardText, guardColor, 11,
                                             QFont::DemiBold);
            }
            out << d;
        }
    }

    for (qsizetype i = 0; i < doc.messages.size(); ++i) {
        const SeqMessage &m = doc.messages[i];
        const SeqLifeline *from = byId.value(m.fromId);
        const SeqLifeline *to = byId.value(m.toId);
        if (!from || !to)
            continue;
        // Off the view: the box of its line and its head, with its label where it is drawn,
        // is not shown. A message to itself loops out to the right.
        const double loLeft = std::min(from->x, to->x), loRight = std::max(from->x, to->x) + (from == to ? 60 : 0);
        QRectF reach(QPointF(loLeft - 12, m.y - 12), QPointF(loRight + 12, m.y + 34));
        if (!labels.isEmpty())
            reach |= labels[i].rect;
        if (!shown(reach))
            continue;
        const bool highlighted = o.highlightMessageIds.contains(m.id);
        const bool selected = m.id == o.selectedMessageId;
        const QColor c = highlighted ? highlight : selected ? kAccent : o.dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x42, 0x42, 0x42);
        const double w = highlighted || selected ? 2.4 : 1.6;
        const double y = m.y;
        LineDrawing d{QStringLiteral("msg_") + m.id, {}};
        if (o.part == Part::labels) {
            d.id = QStringLiteral("label_") + m.id;
        } else if (from->id == to->id) {
            const QList<QPointF> path = SeqDiagramEditor::messagePath(*from, *to, y);
            d.shapes << LineShape::stroke(QPolygonF(path), c, w, Qt::FlatCap)
                     << arrowHead(path[2], path[3], c, w, m.kind == SeqMessageKind::sync);
        } else {
            const auto [a, b] = SeqDiagramEditor::messageEnds(*from, *to, y);
            if (m.kind == SeqMessageKind::return_ || m.kind == SeqMessageKind::async_)
                dashed(d.shapes, a, b, 6, 10, c, w);
            else
                d.shapes << LineShape::stroke({a, b}, c, w, Qt::FlatCap);
            const bool filled = m.kind == SeqMessageKind::sync || m.kind == SeqMessageKind::create;
            d.shapes << arrowHead(a, b, c, w, filled);
            if (m.kind == SeqMessageKind::destroy) {
                const double xt = to->x;
                d.shapes << LineShape::stroke({{xt - 8, y - 8}, {xt + 8, y + 8}}, c, 2, Qt::FlatCap)
                         << LineShape::stroke({{xt + 8, y - 8}, {xt - 8, y + 8}}, c, 2, Qt::FlatCap);
            }
        }
        if (o.part != Part::belowBars && !labels[i].rect.isNull()) {
            const QRectF &r = labels[i].rect;
            const QString &text = labels[i].text;
            const QColor textColor = selected ? kAccent : o.dark ? QColor(0xEE, 0xEE, 0xEE) : withAlpha(Qt::black, 0.87);
            d.shapes << LineShape::label(r, 3, withAlpha(o.dark ? QColor(0x21, 0x21, 0x21) : Qt::white, 0.9), text,
                                         textColor, 11, QFont::Normal);
        }
        if (!d.shapes.isEmpty())
            out << d;
    }

    if (o.rubberFrom && o.rubberTo && o.part != Part::labels) {
        const QColor c = withAlpha(kAccent, 0.85);
        out << LineDrawing{QStringLiteral("#rubber"),
                           {LineShape::stroke({*o.rubberFrom, *o.rubberTo}, c, 2, Qt::RoundCap),
                            arrowHead(*o.rubberFrom, *o.rubberTo, c, 2, true)}};
    }
    return out;
}

SequenceBoardLayer::SequenceBoardLayer(QQuickItem *parent) : DiagramEditorLineLayer(parent)
{
    // The dashed life lines reach down to the board's bottom.
    connect(this, &QQuickItem::heightChanged, this, [this] { refresh(); });
}

void SequenceBoardLayer::refresh()
{
    const auto *screen = qobject_cast<SequenceDiagramScreenModel *>(model());
    if (!screen) {
        setLines({});
        return;
    }
    const SeqDiagramEditor &editor = screen->editor();
    if (m_labels) {
        // The labels follow the messages, their lifelines, bars and fragments, the selected
        // message and the view alone (most refreshes of a drag step come from other changes);
        // equal lists that share their data compare at once.
        const SeqDocument &doc = editor.document();
        LabelInputs inputs{doc.lifelines, doc.messages, doc.activations, doc.fragments, editor.selectedMessageId(), dark(),
                           screen->view()};
        if (m_labelInputs == inputs)
            return;
        m_labelInputs = std::move(inputs);
    }
    SeqBoardPaintOptions o;
    o.dark = dark();
    o.selectedLifelineId = editor.selectedLifelineId();
    o.selectedMessageId = editor.selectedMessageId();
    o.selectedFragmentId = editor.selectedFragmentId();
    o.connectFromId = editor.dragFromLifelineId();
    o.rubberFrom = editor.rubberFrom();
    o.rubberTo = editor.dragPoint();
    o.canvasHeight = std::max(height(), screen->canvasHeight());
    o.highlightLifelineIds = screen->highlightedNodes();
    o.highlightMessageIds = screen->highlightedLinks();
    o.highlightColor = screen->highlightColorOrDefault();
    o.lifeLineCache = &m_lifeLines;
    o.labels = &screen->messageLabels();
    o.shows = screen->showsTest();
    o.part = m_labels ? SeqBoardPaintOptions::Part::labels : SeqBoardPaintOptions::Part::belowBars;
    setLines(seqBoardLines(editor.document(), o));
}

QList<QRectF> SequenceDiagramScreenModel::lineRects() const
{
    // A label may stand beside the rightmost bar, past the lifelines' heads; a self message's
    // loop runs right of its bar.
    const SeqDocument &doc = m_editor.document();
    QList<QRectF> rects;
    for (const SeqDiagramEditor::MessageLabel &label : messageLabels())
        if (!label.rect.isNull())
            rects.append(label.rect);
    for (const SeqMessage &m : doc.messages) {
        const SeqLifeline *from = doc.lifelineById(m.fromId);
        const SeqLifeline *to = doc.lifelineById(m.toId);
        if (from && to)
            rects.append(routeBox(SeqDiagramEditor::messagePath(*from, *to, m.y)));
    }
    return rects;
}

double SequenceDiagramScreenModel::fragmentWidth() const
{
    return SeqDiagramEditor::fragmentRight(m_editor.document(), messageLabels()) - fragmentLeft();
}

const QList<SeqDiagramEditor::MessageLabel> &SequenceDiagramScreenModel::messageLabels() const
{
    // Equal lists that share their data compare at once: a drag step that moved none of them
    // (a pan, a hover) costs four comparisons.
    const SeqDocument &doc = m_editor.document();
    LabelSource source{doc.lifelines, doc.messages, doc.activations, doc.fragments};
    if (m_labelSource != source) {
        m_labels = SeqDiagramEditor::messageLabels(doc, &m_labelMemo);
        m_labelSource = std::move(source);
    }
    return m_labels;
}

QList<QRectF> SequenceDiagramScreenModel::boardRects() const
{
    const SeqDocument &doc = m_editor.document();
    QList<QRectF> rects;
    for (const SeqLifeline &l : doc.lifelines)
        rects << QRectF(QPointF(l.x - 48, 28), QPointF(l.x + 48, std::max(l.lifeEnd, 88.0)));
    const double left = fragmentLeft(), width = fragmentWidth();
    for (const SeqFragment &f : doc.fragments)
        rects << QRectF(left, f.yStart, width, SeqDiagramEditor::fragmentHeight(f));
    return rects;
}
