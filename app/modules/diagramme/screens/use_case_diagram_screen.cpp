/*
 * Drives the use-case board and draws its links. Input handlers change the editor, then
 * refreshElements() turns the document into rows for three list models (nodes, link chips and port
 * dots), while UseCaseLinkLayer draws the lines from the same editor. Dragging a node or a chip
 * takes a shorter way: moveNode() and moveLabel() update the models they affect themselves and
 * emit drawingChanged(). m_chipPaths carries the link paths from one step to the next, so that a
 * moved node updates just the chips whose path changed.
 */
#include "modules/diagramme/screens/use_case_diagram_screen.h"

#include "modules/diagramme/models/diagram_board_rules.h"
#include "modules/diagramme/models/label_prompt.h"
#include "modules/diagramme/models/use_case_check.h"
#include "modules/diagramme/models/use_case_diagram_exercise.h"
#include "modules/diagramme/services/use_case_diagram_pdf.h"
#include "modules/diagramme/utils/diagram_label_cache.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "providers/app_l10n.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// The position in this list is the number the board uses for a kind. linkKindNames() gives its
// names in the same order, and linkKindOf() returns the enum's own value, so list, names and enum
// have to agree.
constexpr UcLinkKind kLinkKinds[] = {UcLinkKind::association, UcLinkKind::include, UcLinkKind::extend,
                                     UcLinkKind::generalization};
constexpr UcPortSide kSides[] = {UcPortSide::n, UcPortSide::e, UcPortSide::s, UcPortSide::w};

QString lang()
{
    return AppL10n::instance()->language();
}

std::optional<UcNodeKind> nodeKindFromName(const QString &name)
{
    for (auto k : {UcNodeKind::actor, UcNodeKind::useCase, UcNodeKind::system})
        if (ucNodeKindName(k) == name)
            return k;
    return std::nullopt;
}

QStringList sortedIds(const QSet<QString> &ids)
{
    // A QSet has no fixed order; sorting makes equal sets give equal lists.
    QStringList out = ids.values();
    out.sort();
    return out;
}

} // namespace

// The field names of each list are the keys that nodeRow(), labelRow() and syncPorts() fill, so a
// new field has to be added on both sides.
UseCaseDiagramScreenModel::UseCaseDiagramScreenModel(QObject *parent)
    : DiagramEditorScreenModelOf(DiagramKind::useCase, DiagramPracticeKind::useCase, parent),
      m_nodeModel(elementList({QStringLiteral("id"), QStringLiteral("kind"), QStringLiteral("name"),
                               QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"),
                               QStringLiteral("h"), QStringLiteral("selected"),
                               QStringLiteral("highlighted"), QStringLiteral("shown")})),
      m_labelModel(elementList({QStringLiteral("id"), QStringLiteral("label"), QStringLiteral("start"),
                                QStringLiteral("end"), QStringLiteral("t"), QStringLiteral("side"),
                                QStringLiteral("placeX"), QStringLiteral("placeY"), QStringLiteral("selected"),
                                QStringLiteral("shown")})),
      m_portModel(elementList({QStringLiteral("id"), QStringLiteral("nodeId"), QStringLiteral("side"),
                               QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("active")}))
{
}

LocalizedText UseCaseDiagramScreenModel::wrongShapeText() const
{
    return {QStringLiteral("Es ist kein Use-Case-Diagramm."), QStringLiteral("it is not a use-case diagram."),
            QStringLiteral("no es un diagrama de casos de uso.")};
}

DiagramExerciseSpec UseCaseDiagramScreenModel::generateExercise(SeededRandom &random,
                                                                const QSet<QString> &recentTitles, bool forExam)
{
    const auto title = examScenarioTitle(forExam);
    // An exam passes an empty set in place of the recent titles, so what was practised before has
    // no influence on it.
    return UseCaseDiagramExerciseGenerator::generate(random, givenDifficulty(),
                                                     forExam ? QSet<QString>() : recentTitles, title);
}

void UseCaseDiagramScreenModel::takeExercise(const DiagramExerciseSpec &spec)
{
    // The document to start from goes to the editor, the expected one is kept apart in m_solution,
    // where the checks, the missing ids and the rename suggestions read it.
    m_editor.setDocument(UcDocument::fromJson(spec.startJson));
    m_solution = UcDocument::fromJson(spec.expectedJson);
}

DiagramExerciseCheckResult UseCaseDiagramScreenModel::checkAgainstSolution() const
{
    // Needs the solution set by takeExercise(); unlike the lists of missing ids, this does not
    // test for it.
    return UseCaseDiagramExerciseChecker::check(*m_solution, m_editor.document());
}

QString UseCaseDiagramScreenModel::examPayload() const
{
    return UseCaseDiagramExerciseChecker::instructorPayload(*m_solution, m_editor.document());
}

QStringList UseCaseDiagramScreenModel::missingNodeIds() const
{
    // Without a solution there is nothing to compare with, so no node counts as missing. Otherwise
    // the difference is worked out afresh at each call and follows the latest edit.
    if (!m_solution)
        return {};
    return sortedIds(UseCaseDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingNodeIds);
}

QStringList UseCaseDiagramScreenModel::missingLinkIds() const
{
    if (!m_solution)
        return {};
    return sortedIds(UseCaseDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingLinkIds);
}

DiagramPdfExporter::ContentPainter UseCaseDiagramScreenModel::pdfContent() const
{
    return buildUseCaseDiagramPdf(m_editor.document());
}

QStringList UseCaseDiagramScreenModel::linkKindNames() const
{
    const QString l = lang();
    // In the order of kLinkKinds. The two middle names are the same in all languages.
    return {LocalizedText{QStringLiteral("Assoziation"), QStringLiteral("Association"), QStringLiteral("Asociación")}.in(l),
            QStringLiteral("include"), QStringLiteral("extend"),
            LocalizedText{QStringLiteral("Generalisierung"), QStringLiteral("Generalization"),
                          QStringLiteral("Generalización")}
                .in(l)};
}

QVariantMap UseCaseDiagramScreenModel::nodeRow(const UcNode &n) const
{
    // The node a port drag starts from is shown as selected too, even when the selection lies
    // elsewhere.
    const bool selected = n.id == selectedNodeId() || (m_editor.dragFromNodeId() && *m_editor.dragFromNodeId() == n.id);
    return {{QStringLiteral("id"), n.id},
            {QStringLiteral("kind"), ucNodeKindName(n.kind)},
            {QStringLiteral("name"), n.name},
            {QStringLiteral("x"), n.position.x()},
            {QStringLiteral("y"), n.position.y()},
            {QStringLiteral("w"), n.size.width()},
            {QStringLiteral("h"), n.size.height()},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("highlighted"), highlightsNode(n.id)},
            {QStringLiteral("shown"), showsElement(n.id, n.rect(), selected)}};
}

std::optional<QVariantMap> UseCaseDiagramScreenModel::labelRow(const UcLink &l, const QList<QPointF> &path) const
{
    // Only these two kinds carry a chip. For the others no row is made, and the callers leave the
    // link out of the label model.
    if (l.kind != UcLinkKind::include && l.kind != UcLinkKind::extend)
        return std::nullopt;
    // An empty path belongs to a link with a missing node; it has no piece for a chip to sit on.
    if (path.isEmpty())
        return std::nullopt;
    // The chip rides on the path's longest piece, as the editor placed it.
    const auto [start, end] = diagramPathLabelSegment(path);
    const QPointF place = diagramLineChipCentre(
        path, DiagramLineLabel(l.labelT, l.labelSide, UseCaseDiagramEditor::kLabelTMin, UseCaseDiagramEditor::kLabelTMax),
        ucLinkChipText(l.kind));
    return QVariantMap{{QStringLiteral("id"), l.id},
                       {QStringLiteral("label"), ucLinkChipText(l.kind)},
                       {QStringLiteral("start"), start},
                       {QStringLiteral("end"), end},
                       {QStringLiteral("t"), l.labelT},
                       {QStringLiteral("side"), l.labelSide},
                       {QStringLiteral("placeX"), place.x()},
                       {QStringLiteral("placeY"), place.y()},
                       {QStringLiteral("selected"), l.id == selectedLinkId()},
                       {QStringLiteral("shown"), showsChip(place, l.id == selectedLinkId())}};
}

QVariantList UseCaseDiagramScreenModel::nodes() const
{
    return listOf(m_editor.document().nodes, [this](const auto &n) { return nodeRow(n); });
}

QVariantList UseCaseDiagramScreenModel::links() const
{
    QVariantList out;
    // A side that is not set goes out as an empty string.
    for (const auto &l : m_editor.document().links)
        out.append(QVariantMap{{QStringLiteral("id"), l.id},
                               {QStringLiteral("fromId"), l.fromId},
                               {QStringLiteral("toId"), l.toId},
                               {QStringLiteral("kind"), ucLinkKindName(l.kind)},
                               {QStringLiteral("fromSide"), l.fromSide ? diagramNeswName(*l.fromSide) : QString()},
                               {QStringLiteral("toSide"), l.toSide ? diagramNeswName(*l.toSide) : QString()},
                               {QStringLiteral("labelT"), l.labelT},
                               {QStringLiteral("labelSide"), l.labelSide}});
    return out;
}

// Rebuilds the rows of all three models. syncLabels() also renews m_chipPaths, against which the
// next moveNode() compares.
void UseCaseDiagramScreenModel::refreshElements()
{
    m_nodeModel->setRows(rowsOf(m_editor.document().nodes, [this](const auto &n) { return nodeRow(n); }));
    syncLabels();
    syncPorts();
}

void UseCaseDiagramScreenModel::syncLabels()
{
    const QList<UcLink> &links = m_editor.document().links;
    m_chipPaths = m_editor.allLinkPaths();
    QList<QVariantMap> rows;
    // Links and paths are matched by index, so allLinkPaths() has to give one path per link in
    // document order, empty ones included. The rows skip links without a chip, so a row's number
    // is not its link's index.
    for (qsizetype i = 0; i < links.size(); ++i)
        if (const auto row = labelRow(links[i], m_chipPaths[i]))
            rows.append(*row);
    m_labelModel->setRows(rows);
}

void UseCaseDiagramScreenModel::syncPorts()
{
    const QString source = m_editor.dragFromNodeId().value_or(QString());
    // A node moved by the mouse shows its dots at rest only.
    QStringList owners = portOwners(selectedNodeId(), source);
    owners.removeOne(movingElement());
    QList<QVariantMap> rows;
    for (const auto &n : m_editor.document().nodes) {
        if (!owners.contains(n.id))
            continue;
        // Each owner gets one row per side, four in all, which is why the row id joins the node id
        // with the side. Only the dot the drag began at is active.
        for (UcPortSide s : kSides) {
            const QPointF p = ucPortHandlePoint(n, s);
            const bool active = source == n.id && m_editor.dragFromSide() == s;
            rows.append({{QStringLiteral("id"), QString(n.id + u'_' + diagramNeswName(s))},
                         {QStringLiteral("nodeId"), n.id},
                         {QStringLiteral("side"), diagramNeswName(s)},
                         {QStringLiteral("x"), p.x()},
                         {QStringLiteral("y"), p.y()},
                         {QStringLiteral("active"), active}});
        }
    }
    m_portModel->setRows(rows);
}

QList<QRectF> UseCaseDiagramScreenModel::boardRects() const
{
    // Starting with the system's frame keeps the list from being empty when the document has no
    // nodes.
    QList<QRectF> rects{m_editor.document().systemBounds};
    for (const auto &n : m_editor.document().nodes)
        rects << n.rect();
    return rects;
}

QRectF UseCaseDiagramScreenModel::markedBounds() const
{
    const QRectF marks = DiagramEditorScreenModelOf::markedBounds();
    // Handed back unchanged, or the actors added below would pass for marks on a board that has
    // none.
    if (marks.isEmpty())
        return marks;
    QList<QRectF> kept{marks};
    // Each actor's box joins the marks, so the area returned takes in the actors even where the
    // marks lie far from them.
    for (const auto &n : m_editor.document().nodes)
        if (n.kind == UcNodeKind::actor)
            kept << n.rect();
    return diagramDrawingBounds(kept);
}

QList<QRectF> UseCaseDiagramScreenModel::lineRects() const
{
    return lineRectsOf(m_editor.allLinkPaths(), *m_labelModel, QStringLiteral("label"));
}

void UseCaseDiagramScreenModel::addNode(const QVariant &kind, const QVariant &at)
{
    // The kind comes as a variant, so a value that is not a string is turned away before it is
    // converted and looked up.
    if (kind.typeId() != QMetaType::QString)
        return;
    const auto k = nodeKindFromName(kind.toString());
    if (!k)
        return;
    // Numbers the new node's name within its kind: with two actors and five use cases on the
    // board, the next actor gets 3.
    const auto same = std::count_if(m_editor.document().nodes.begin(), m_editor.document().nodes.end(),
                                    [&](const UcNode &n) { return n.kind == *k; });
    const auto add = [&](std::optional<QPointF> point) {
        return m_editor.addNode(*k, localizedLabel(*k, lang()) + u' ' + QString::number(same + 1), point);
    };
    // An empty id means that no node was added, so neither the addition nor a change is reported.
    if (addAtDrop(at, add, [&](const QString &id, QPointF delta) { m_editor.moveNode(id, delta); }).isEmpty())
        return;
    noteElementAdded();
    documentChanged();
}

void UseCaseDiagramScreenModel::selectNode(const QString &id)
{
    m_editor.selectNode(id);
    // Selecting alters no node, but the selected flag is part of the rows and the port dots depend
    // on it, so the board is brought up to date as after an edit.
    documentChanged();
}

void UseCaseDiagramScreenModel::selectBoundary()
{
    m_editor.selectBoundary();
    documentChanged();
}

void UseCaseDiagramScreenModel::openNode(const QString &id)
{
    // Drags are ended before the selection, so that none begun by the same gesture is still going
    // on when the node is open.
    m_editor.clearDrags();
    m_editor.selectNode(id);
    documentChanged();
}

QVariantMap UseCaseDiagramScreenModel::renamePrompt(const QString &id) const
{
    const UcNode *n = m_editor.document().nodeById(id);
    if (!n)
        return {};
    const QString word = localizedLabel(n->kind, lang());
    QStringList names;
    // Names are suggested on an exercise page alone, and only those of the solution's nodes of the
    // same kind: renaming an actor offers no use case. Elsewhere the list stays empty.
    if (exercisePage() && m_solution)
        for (const auto &s : m_solution->nodes)
            if (s.kind == n->kind)
                names << s.name;
    return {{QStringLiteral("title"), LocalizedText{word + QStringLiteral(" umbenennen"), QStringLiteral("Rename ") + word,
                                                    QStringLiteral("Renombrar ") + word}
                                          .in(lang())},
            {QStringLiteral("suggestions"), uniqueDiagramLabels(names)},
            {QStringLiteral("name"), n->name}};
}

void UseCaseDiagramScreenModel::renameNode(const QString &id, const QString &name)
{
    if (m_editor.renameNode(id, name))
        documentChanged();
}

void UseCaseDiagramScreenModel::renameSystem(const QString &name)
{
    if (m_editor.renameSystem(name))
        documentChanged();
}

void UseCaseDiagramScreenModel::beginDrag()
{
    // Has to run before the first step of a drag, so that the state remembered is the one before
    // anything moved.
    m_editor.remember();
    Q_EMIT historyChanged();
}

// One step of a node drag. The editor moves the node first, since the row and the paths below are
// read from its new position. The moving element is noted before syncPorts(), which leaves out
// that node's dots.
void UseCaseDiagramScreenModel::moveNode(const QString &id, QPointF delta)
{
    m_editor.moveNode(id, delta);
    noteDragged(id);
    noteMovingElement(id);
    if (const UcNode *n = m_editor.document().nodeById(id))
        m_nodeModel->updateRow(nodeRow(*n));
    // A link that goes round nodes may bend round the moved one too: each chip whose path changed
    // follows it.
    const QList<UcLink> &links = m_editor.document().links;
    const auto paths = m_editor.allLinkPaths();
    // With another number of paths than last time the indexes no longer belong together, so each
    // link's chip is updated. Otherwise a board of 20 links where the move changes 3 paths updates
    // at most 3 rows.
    const bool kept = m_chipPaths.size() == paths.size();
    for (qsizetype i = 0; i < links.size(); ++i)
        if (!kept || paths[i] != m_chipPaths[i])
            if (const auto row = labelRow(links[i], paths[i]))
                m_labelModel->updateRow(*row);
    // Stored after the loop, which still needs the former paths to compare with.
    m_chipPaths = paths;
    syncPorts();
    Q_EMIT drawingChanged();
}

void UseCaseDiagramScreenModel::moveSystem(QPointF delta)
{
    m_editor.moveSystem(delta);
    documentChanged();
}

void UseCaseDiagramScreenModel::resizeSystem(const QString &edge, QPointF delta)
{
    m_editor.resizeSystem(edge, delta);
    documentChanged();
}


void UseCaseDiagramScreenModel::selectLink(const QString &id, bool clearConnect)
{
    m_editor.selectLink(id, clearConnect);
    documentChanged();
}

void UseCaseDiagramScreenModel::chooseLinkKind(int kind)
{
    // The number comes from the board; anything outside 0 to 3 is ignored, as it would read past
    // the end of the list.
    if (kind < 0 || kind >= int(std::size(kLinkKinds)))
        return;
    m_editor.chooseLinkKind(kLinkKinds[kind]);
    documentChanged();
}

void UseCaseDiagramScreenModel::beginPortDrag(const QString &nodeId, const QString &side, double)
{
    // A side name that is not known starts no drag. The last argument is not used here.
    if (const auto s = diagramNeswFromName(side))
        m_editor.startPortDrag(nodeId, *s);
}

void UseCaseDiagramScreenModel::followDrag(QPointF point)
{
    m_editor.updatePortDrag(point);
}

QVariantMap UseCaseDiagramScreenModel::dropPortDrag(QPointF point)
{
    m_editor.endPortDrag(point);
    return {};
}

void UseCaseDiagramScreenModel::reverseSelected()
{
    if (m_editor.reverseSelectedLink())
        documentChanged();
}

void UseCaseDiagramScreenModel::moveLabel(const QString &id, double t, int side)
{
    // Moving a chip leaves nodes and ports as they are, so the label rows alone are rebuilt.
    m_editor.moveLabel(id, t, side);
    syncLabels();
    Q_EMIT drawingChanged();
}

int UseCaseDiagramScreenModel::linkKindOf(const QString &id) const
{
    for (const auto &l : m_editor.document().links)
        if (l.id == id)
            return int(l.kind);
    // Not a valid kind: applyLinkDialog() turns it away if it is handed back.
    return -1;
}

void UseCaseDiagramScreenModel::applyLinkDialog(const QString &id, int kind, bool reverse)
{
    if (kind < 0 || kind >= int(std::size(kLinkKinds)))
        return;
    if (m_editor.applyLinkDialog(id, kLinkKinds[kind], reverse))
        documentChanged();
}

// --- the link lines ----------------------------------------------------------------------------

namespace {

const QColor kAccent(0x00, 0x91, 0xFC);

// The pen of a link: highlighted, selected or plain.
std::pair<QColor, double> linkPen(const UcLink &l, const UseCaseLinkPaintOptions &o)
{
    // The highlight wins over the selection, in width as well as in colour: a link that is both is
    // drawn 3.8 wide, not 2.6.
    if (o.highlightLinkIds.contains(l.id))
        return {o.highlightColor.value_or(QColor(0xC6, 0x28, 0x28)), 3.8};
    if (l.id == o.selectedLinkId)
        return {kAccent, 2.6};
    return {o.dark ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x75, 0x75, 0x75), 1.6};
}

LineDrawing linkLine(const UcLink &l, const QList<QPointF> &path, QColor c, double w, bool dark)
{
    LineDrawing d{l.id, {}};
    // The drawing then has its id but no shapes, so the link still takes up its place in the list.
    if (path.size() < 2)
        return d;
    // The head sits on the last piece.
    const QPointF a = path[path.size() - 2], b = path.last();
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    // A last piece under 1 px gives no dependable direction for the head; the whole link is left
    // without shapes, its other pieces included.
    if (len < 1)
        return d;
    const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
    // A point `length` back from the tip, turned by `offset` off the line. For a link running
    // right, wing(0.45, 12) lies about 10.8 px left of the tip and 5.2 px above it, and
    // wing(-0.45, 12) as far below.
    auto wing = [&](double offset, double length) {
        return b - length * QPointF(std::cos(angle + offset), std::sin(angle + offset));
    };
    switch (l.kind) {
    case UcLinkKind::association:
        d.shapes << LineShape::stroke(QPolygonF(path), c, w, Qt::FlatCap);
        break;
    case UcLinkKind::include:
    case UcLinkKind::extend:
        // One shape a piece for all its dashes: a long link has hundreds, redrawn on every drag step.
        for (qsizetype i = 1; i < path.size(); ++i)
            d.shapes << LineShape::dashed(path[i - 1], path[i], 7, 11, c, w);
        d.shapes << LineShape::stroke({wing(-0.45, 12), b, wing(0.45, 12)}, c, w, Qt::FlatCap);
        break;
    case UcLinkKind::generalization: {
        // The line stops at the triangle's base.
        QPolygonF line(path);
        line.last() = b - 14 * std::cos(0.45) * QPointF(std::cos(angle), std::sin(angle));
        const QPolygonF triangle{b, wing(-0.45, 14), wing(0.45, 14)};
        // The order counts: the outline comes after the fill, which would otherwise cover the
        // inner half of its stroke.
        d.shapes << LineShape::stroke(line, c, w, Qt::FlatCap)
                 << LineShape::fill(triangle, dark ? QColor(0x25, 0x25, 0x25) : Qt::white)
                 << LineShape::stroke(triangle, c, w, Qt::FlatCap, true);
        break;
    }
    }
    return d;
}

// Calls `each(link, path)` for the links whose nodes both exist, in order; then the rubber band.
template <class Each>
QList<LineDrawing> linkLines(const UseCaseDiagramEditor &editor, const UseCaseLinkPaintOptions &o, Each each)
{
    QList<LineDrawing> out;
    out.reserve(editor.document().links.size() + 1);
    const auto paths = editor.allLinkPaths();
    for (qsizetype i = 0; i < editor.document().links.size(); ++i) {
        // Links with a missing node are skipped, so the lines can be fewer than the links and
        // their positions may differ.
        if (!paths[i].isEmpty())
            out << each(editor.document().links[i], paths[i]);
    }
    // Drawn only while both points are known, and without going through `each`, so it is never
    // taken for a link.
    if (o.rubberFrom && o.rubberTo) {
        QColor c = kAccent;
        c.setAlphaF(0.9f);
        out << LineDrawing{QStringLiteral("#rubber"),
                           {LineShape::stroke({*o.rubberFrom, *o.rubberTo}, c, 2, Qt::RoundCap)}};
    }
    return out;
}

} // namespace

QList<LineDrawing> useCaseLinkLines(const UseCaseDiagramEditor &editor, const UseCaseLinkPaintOptions &o)
{
    return linkLines(editor, o, [&](const UcLink &l, const QList<QPointF> &path) {
        const auto [c, w] = linkPen(l, o);
        return linkLine(l, path, c, w, o.dark);
    });
}

QList<LineDrawing> UseCaseLinkLineCache::lines(const UseCaseDiagramEditor &editor, const UseCaseLinkPaintOptions &o)
{
    const QList<UcLink> &links = editor.document().links;
    // One slot per link position. Slots past the end are dropped when links go, and new ones start
    // empty, which makes the lambda draw them.
    m_drawn.resize(links.size());
    return linkLines(editor, o, [&](const UcLink &l, const QList<QPointF> &path) {
        const auto [c, w] = linkPen(l, o);
        // The link refers into the document's list, so its distance from the start is its slot.
        std::optional<Drawn> &kept = m_drawn[&l - links.constData()];
        // Compares all that linkLine() draws from. The id is needed because slots go by position:
        // once the first of three links is deleted, the second moves into slot 0, where the
        // deleted one's line is still kept.
        if (!kept || kept->id != l.id || kept->kind != l.kind || kept->color != c || kept->width != w
            || kept->dark != o.dark || !diagramSamePoints(kept->path, path))
            kept = Drawn{l.id, l.kind, path, c, w, o.dark, linkLine(l, path, c, w, o.dark)};
        return kept->line;
    });
}

void UseCaseLinkLayer::refresh()
{
    const auto *screen = qobject_cast<UseCaseDiagramScreenModel *>(model());
    // Without a use-case model the layer is emptied, so no links of a former one remain.
    if (!screen) {
        setLines({});
        return;
    }
    const UseCaseDiagramEditor &editor = screen->editor();
    UseCaseLinkPaintOptions o;
    o.dark = dark();
    o.selectedLinkId = editor.selectedLinkId();
    o.rubberFrom = editor.rubberFrom();
    o.rubberTo = editor.dragPoint();
    o.highlightLinkIds = screen->highlightedLinks();
    o.highlightColor = screen->highlightColorOrDefault();
    // The rubber band is built anew at each call and the links come from the cache, so pulling a
    // new link across the board redraws none of those whose path and pen stay the same.
    setLines(m_cache.lines(editor, o));
}
