/*
 * Turns the ER document in the editor core into rows for the board's boxes, ovals, diamonds and
 * handles, and passes gestures and dialog input back to that core. Edits, selections and rewirings
 * end in documentChanged(), and refreshElements() rebuilds all rows; the steps of a drag instead
 * patch just the rows they touch and emit drawingChanged(). Dialogs work on plain maps and lists
 * that reach the document only through the apply methods. The solution stored by takeExercise()
 * feeds the check, the exam payload, the missing-element lists and the dialog suggestions. The
 * line layer at the end reads the same editor state and hands its lines to the scene graph.
 */
#include "modules/diagramme/screens/er_diagram_screen.h"

#include "modules/diagramme/models/er_check.h"
#include "modules/diagramme/models/er_exercise.h"
#include "modules/diagramme/services/er_chen_lines.h"
#include "modules/diagramme/services/er_diagram_pdf.h"
#include "l10n/app_localizations.h"
#include "providers/app_l10n.h"
#include <nlohmann/json.hpp>

namespace {

// Port and marker rows of an entity are built in this order.
constexpr DiagramNesw kSides[] = {DiagramNesw::n, DiagramNesw::e, DiagramNesw::s, DiagramNesw::w};

// Asked anew on each call, so a text uses the language set at the moment it is built.
QString lang()
{
    return AppL10n::instance()->language();
}

// A QSet iterates in no defined order; sorting gives QML the same list for the same ids.
QStringList sorted(const QSet<QString> &ids)
{
    QStringList out(ids.begin(), ids.end());
    out.sort();
    return out;
}

// A missing map key arrives as an invalid QVariant and is looked up as the empty string, which is
// also what sideName() writes for no side.
std::optional<DiagramNesw> sideFrom(const QVariant &value)
{
    return diagramNeswFromName(value.toString());
}

QString sideName(const std::optional<DiagramNesw> &side)
{
    return side ? diagramNeswName(*side) : QString();
}

// Anything but exactly "one" counts as many, a missing value included.
ErCardinality cardFrom(const QVariant &value)
{
    return value.toString() == QLatin1String("one") ? ErCardinality::one : ErCardinality::many;
}

// Dialog rows carry just name and key, so each attribute built here has a zero offset: board
// positions cannot be taken from the result.
QList<ErAttribute> rowsFrom(const QVariantList &rows)
{
    QList<ErAttribute> out;
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        out.append({map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("key")).toBool(), QPointF()});
    }
    return out;
}

// Leaves the offset out, so a trip through rowsTo() and rowsFrom() keeps names, keys and order but
// not the ovals' places.
QVariantList rowsTo(const QList<ErAttribute> &rows)
{
    QVariantList out;
    for (const ErAttribute &a : rows)
        out.append(QVariantMap{{QStringLiteral("name"), a.name}, {QStringLiteral("key"), a.isPrimaryKey}});
    return out;
}

} // namespace

// The names listed for each model are the keys of the maps that entityRow(), attributeRows(),
// diamondRow() and syncHandles() build; a change on one side needs the same change on the other.
ErDiagramScreenModel::ErDiagramScreenModel(QObject *parent)
    : DiagramEditorScreenModelOf(DiagramKind::er, DiagramPracticeKind::er, parent),
      m_entityModel(elementList({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("x"),
                                 QStringLiteral("y"), QStringLiteral("selected"),
                                 QStringLiteral("highlighted"), QStringLiteral("shown")})),
      m_attributeModel(elementList({QStringLiteral("id"), QStringLiteral("entityId"),
                                    QStringLiteral("index"), QStringLiteral("name"), QStringLiteral("key"),
                                    QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"),
                                    QStringLiteral("h"), QStringLiteral("shown")})),
      m_diamondModel(elementList({QStringLiteral("id"), QStringLiteral("label"), QStringLiteral("x"),
                                  QStringLiteral("y"), QStringLiteral("selected"),
                                  QStringLiteral("highlighted"), QStringLiteral("shown")})),
      m_portModel(elementList({QStringLiteral("id"), QStringLiteral("entityId"), QStringLiteral("side"),
                               QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("active")})),
      m_markerModel(elementList({QStringLiteral("id"), QStringLiteral("x"), QStringLiteral("y")})),
      m_endModel(elementList({QStringLiteral("id"), QStringLiteral("fromEnd"), QStringLiteral("x"),
                              QStringLiteral("y"), QStringLiteral("active")}))
{
}

LocalizedText ErDiagramScreenModel::wrongShapeText() const
{
    // German, English, Spanish: the order of every LocalizedText in this code.
    return {QStringLiteral("Es ist kein ER-Diagramm."), QStringLiteral("it is not an ER diagram."),
            QStringLiteral("no es un diagrama ER.")};
}

DiagramExerciseSpec ErDiagramScreenModel::generateExercise(SeededRandom &random, const QSet<QString> &recentTitles,
                                                           bool forExam)
{
    const auto title = examScenarioTitle(forExam);
    return ErDiagramExerciseGenerator::generate(random, givenDifficulty(), recentTitles, title);
}

// The start document becomes the one being edited, while the expected one is kept aside in
// m_solution and is never put on the board here.
void ErDiagramScreenModel::takeExercise(const DiagramExerciseSpec &spec)
{
    m_editor.setDocument(ErDiagramDocument::fromJson(spec.startJson));
    m_solution = ErDiagramDocument::fromJson(spec.expectedJson);
}

// Precondition: takeExercise() has given m_solution a value, since it is dereferenced here. The
// same holds for examPayload().
DiagramExerciseCheckResult ErDiagramScreenModel::checkAgainstSolution() const
{
    return ErDiagramExerciseChecker::check(*m_solution, m_editor.document());
}

QString ErDiagramScreenModel::examPayload() const
{
    return ErDiagramExerciseChecker::instructorPayload(*m_solution, m_editor.document());
}

DiagramPdfExporter::ContentPainter ErDiagramScreenModel::pdfContent() const
{
    return buildErDiagramListingPdf(m_editor.document(), lang());
}

// Without a solution, as in free editing, nothing counts as missing. Nothing is cached: each read
// compares the two documents again, and missingRelationIds() does so separately.
QStringList ErDiagramScreenModel::missingEntityIds() const
{
    if (!m_solution)
        return {};
    return sorted(ErDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingNodeIds);
}

QStringList ErDiagramScreenModel::missingRelationIds() const
{
    if (!m_solution)
        return {};
    return sorted(ErDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingLinkIds);
}

// QML sets the ids as a list; as a set, duplicates fall away and the line builder can look up each
// relationship quickly.
QSet<QString> ErDiagramScreenModel::highlightedRelations() const
{
    return QSet<QString>(m_highlightRelationIds.begin(), m_highlightRelationIds.end());
}

QVariantMap ErDiagramScreenModel::entityRow(const ErEntity &e) const
{
    // The source of a connect drag is shown as selected too, even while another entity or none is
    // selected. A read-only board marks nothing.
    const bool selected = !viewOnly() && (e.id == selectedEntityId() || e.id == dragSourceId());
    return {{QStringLiteral("id"), e.id},
            {QStringLiteral("name"), e.name},
            {QStringLiteral("x"), e.position.x()},
            {QStringLiteral("y"), e.position.y()},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("highlighted"), m_highlightEntityIds.contains(e.id)},
            // The selected box stays: a drag past the edge keeps its grab.
            {QStringLiteral("shown"), selected || shows(e.rect())}};
}

// Offsets are relative to the entity, so its ovals travel with it: an entity at (100, 50) with an
// oval offset of (-30, -40) puts that oval at (70, 10). This is why entityMoved() has to patch
// these rows as well.
QList<QVariantMap> ErDiagramScreenModel::attributeRows(const ErEntity &e) const
{
    QList<QVariantMap> rows;
    for (int i = 0; i < e.attributes.size(); ++i) {
        const ErAttribute &a = e.attributes[i];
        const QPointF at = e.position + a.offset;
        // The id rests on the position in the list: an entity "a" with two attributes gives "a#0"
        // and "a#1". Once the first is removed, the other becomes "a#0", so an id must not be kept
        // across edits of the list.
        rows.append({{QStringLiteral("id"), QStringLiteral("%1#%2").arg(e.id).arg(i)},
                     {QStringLiteral("entityId"), e.id},
                     {QStringLiteral("index"), i},
                     {QStringLiteral("name"), a.name},
                     {QStringLiteral("key"), a.isPrimaryKey},
                     {QStringLiteral("x"), at.x()},
                     {QStringLiteral("y"), at.y()},
                     {QStringLiteral("w"), a.size().width()},
                     {QStringLiteral("h"), a.size().height()},
                     {QStringLiteral("shown"), shows(QRectF(at, a.size()))}});
    }
    return rows;
}

// The document works out the diamond's place, so the row has to be built again when a connected
// entity moves. A selected diamond stays shown for the same reason as a selected box.
QVariantMap ErDiagramScreenModel::diamondRow(const ErRelation &r) const
{
    const QPointF at = m_editor.document().diamondTopLeft(r);
    const bool selected = !viewOnly() && r.id == selectedRelationId();
    return {{QStringLiteral("id"), r.id},
            {QStringLiteral("label"), r.label},
            {QStringLiteral("x"), at.x()},
            {QStringLiteral("y"), at.y()},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("highlighted"), m_highlightRelationIds.contains(r.id)},
            {QStringLiteral("shown"),
             selected || shows(QRectF(at, QSizeF(ErRelation::kDiamondWidth, ErRelation::kDiamondHeight)))}};
}

QVariantList ErDiagramScreenModel::entities() const
{
    QVariantList out;
    for (const ErEntity &e : m_editor.document().entities) {
        // The ovals are nested inside their entity's row here, whereas the models hold boxes and
        // ovals as two flat lists.
        QVariantMap row = entityRow(e);
        QVariantList attributes;
        for (const QVariantMap &a : attributeRows(e))
            attributes.append(a);
        row.insert(QStringLiteral("attributes"), attributes);
        out.append(row);
    }
    return out;
}

QVariantList ErDiagramScreenModel::relations() const
{
    QVariantList out;
    for (const ErRelation &r : m_editor.document().relations) {
        // Adds the ends, cardinalities and sides, which the diamond model has no roles for. A side
        // that is not set reads as an empty string.
        QVariantMap row = diamondRow(r);
        row.insert(QStringLiteral("fromEntityId"), r.fromEntityId);
        row.insert(QStringLiteral("toEntityId"), r.toEntityId);
        row.insert(QStringLiteral("fromCard"), erCardinalityName(r.fromCard));
        row.insert(QStringLiteral("toCard"), erCardinalityName(r.toCard));
        row.insert(QStringLiteral("fromSide"), sideName(r.fromSide));
        row.insert(QStringLiteral("toSide"), sideName(r.toSide));
        out.append(row);
    }
    return out;
}

// Full rebuild, needed whenever elements may have come, gone or changed their selection; a drag
// step takes the cheaper way through entityMoved(), moveAttribute() or moveDiamond().
void ErDiagramScreenModel::refreshElements()
{
    QList<QVariantMap> entityRows, ovalRows, diamondRows;
    for (const ErEntity &e : m_editor.document().entities) {
        entityRows.append(entityRow(e));
        ovalRows.append(attributeRows(e));
    }
    for (const ErRelation &r : m_editor.document().relations)
        diamondRows.append(diamondRow(r));
    m_entityModel->setRows(entityRows);
    m_attributeModel->setRows(ovalRows);
    m_diamondModel->setRows(diamondRows);
    syncHandles();
}

// Patches rows in place, which is enough because a drag neither adds nor removes elements. Moving
// an entity with three ovals and two relationships updates 1 + 3 + 2 = 6 rows, and then the
// handles.
void ErDiagramScreenModel::entityMoved(const QString &id)
{
    const ErDiagramDocument &doc = m_editor.document();
    if (const ErEntity *e = doc.entityById(id)) {
        m_entityModel->updateRow(entityRow(*e));
        for (const QVariantMap &row : attributeRows(*e))
            m_attributeModel->updateRow(row);
    }
    for (const ErRelation &r : doc.relations)
        if (r.fromEntityId == id || r.toEntityId == id)
            m_diamondModel->updateRow(diamondRow(r));
    syncHandles();
    // The entities and relations properties notify through this signal, so bindings on them read
    // the new positions.
    Q_EMIT drawingChanged();
}

// Rebuilds the three handle lists from the editor's state. It also runs when the hover changes and
// when a movement ends, without a change of the document. In a read-only view the lists stay
// empty, and setting them below clears any handles still on display.
void ErDiagramScreenModel::syncHandles()
{
    QList<QVariantMap> ports, markers, ends;
    const ErDiagramDocument &doc = m_editor.document();
    if (!viewOnly()) {
        // The ports of a moved entity come back through movingEnded(), which runs this function
        // again.
        QStringList owners = portOwners(selectedEntityId(), dragSourceId());
        // An entity moved by the mouse shows its dots at rest only.
        owners.removeOne(movingElement());
        const auto source = m_editor.dragSource();
        const bool rewiring = m_editor.rewireFromEnd().has_value();
        for (const ErEntity &e : doc.entities) {
            // Only the owners' handles show, and all marks while rewiring.
            if (!rewiring && !owners.contains(e.id))
                continue;
            // Ports go to the owners, marks to every entity while rewiring. With five entities,
            // one of them an owner, a rewiring gives 4 port rows and 20 marker rows; without a
            // rewiring just the 4 ports remain.
            for (DiagramNesw side : kSides) {
                const QPointF p = ErDiagramEditor::portPoint(e, side);
                // A port and a mark at the same place share this id, which causes no clash because
                // they live in separate models.
                const QString id = e.id + u'_' + diagramNeswName(side);
                if (owners.contains(e.id))
                    ports.append({{QStringLiteral("id"), id},
                                  {QStringLiteral("entityId"), e.id},
                                  {QStringLiteral("side"), diagramNeswName(side)},
                                  {QStringLiteral("x"), p.x()},
                                  {QStringLiteral("y"), p.y()},
                                  {QStringLiteral("active"), source && source->entityId == e.id && source->side == side}});
                if (m_editor.rewireFromEnd())
                    markers.append({{QStringLiteral("id"), id}, {QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}});
            }
        }
        if (const auto selected = m_editor.selectedRelationId()) {
            for (const ErRelation &r : doc.relations) {
                if (r.id != *selected)
                    continue;
                // Both ends must be known: if either is missing, the relationship gets no end
                // handles at all rather than a single one.
                const auto from = ErDiagramEditor::lineEnd(doc, r, true);
                const auto to = ErDiagramEditor::lineEnd(doc, r, false);
                if (!from || !to)
                    break;
                for (const bool fromEnd : {true, false}) {
                    const QPointF p = fromEnd ? *from : *to;
                    // The active test compares an optional with a bool: an empty optional equals
                    // neither true nor false, so without a rewiring neither handle is active, not
                    // even the one whose fromEnd is false.
                    ends.append({{QStringLiteral("id"), fromEnd ? QStringLiteral("from") : QStringLiteral("to")},
                                 {QStringLiteral("fromEnd"), fromEnd},
                                 {QStringLiteral("x"), p.x()},
                                 {QStringLiteral("y"), p.y()},
                                 {QStringLiteral("active"), m_editor.rewireFromEnd() == fromEnd}});
                }
                break;
            }
        }
    }
    m_portModel->setRows(ports);
    m_markerModel->setRows(markers);
    m_endModel->setRows(ends);
}

void ErDiagramScreenModel::addEntity(const QVariant &at)
{
    const LocalizedText word{QStringLiteral("Entität"), QStringLiteral("Entity"), QStringLiteral("Entidad")};
    // Adding is handed over as a callback that takes an optional point, beside a second one that
    // moves the new entity by a delta; addAtDrop() uses them to place it.
    const auto add = [&](std::optional<QPointF> point) {
        return m_editor.addEntity(chooseText(lang(), word), point, exercise());
    };
    // An empty id means that no entity was added, so none is noted. The refresh below runs either
    // way.
    if (!addAtDrop(at, add, [&](const QString &id, QPointF delta) { m_editor.moveEntity(id, delta); }).isEmpty())
        noteElementAdded();
    documentChanged();
}

// Selection shows in the box rows, the ports and the end handles, so it needs the refresh although
// no element is edited.
void ErDiagramScreenModel::selectEntity(const QString &id)
{
    m_editor.selectEntity(id);
    documentChanged();
}

bool ErDiagramScreenModel::beginEntityEdit(const QString &id)
{
    // Tested before anything is touched: a refused edit leaves the running link and the selection
    // as they were.
    if (viewOnly() || !m_editor.document().entityById(id))
        return false;
    m_editor.cancelLinking();
    m_editor.selectEntity(id);
    documentChanged();
    return true;
}

// Call it before the first move step, so that the state remembered for undo is the one before the
// drag. The move methods take no snapshot themselves; one call covers the whole drag.
void ErDiagramScreenModel::beginDrag()
{
    m_editor.remember();
    Q_EMIT historyChanged();
}

// Takes its own snapshot, so no beginDrag() goes with it. While a link is being drawn or rewired,
// the call does nothing.
void ErDiagramScreenModel::beginDiamondDrag(const QString &id)
{
    if (viewOnly() || linking())
        return;
    m_editor.remember();
    if (selectedRelationId() != id)
        m_editor.selectRelation(id);
    documentChanged();
}

void ErDiagramScreenModel::moveEntity(const QString &id, QPointF delta)
{
    // Noted before the rows are patched, because entityMoved() ends in syncHandles(), which leaves
    // out the ports of the moving entity.
    noteMovingElement(id);
    m_editor.moveEntity(id, delta);
    entityMoved(id);
}

void ErDiagramScreenModel::moveAttribute(const QString &entityId, int index, QPointF delta)
{
    noteDragStep();
    m_editor.moveAttribute(entityId, index, delta);
    // Patches all ovals of the entity, not just the one at `index`. An unknown entity id patches
    // no row.
    if (const ErEntity *e = m_editor.document().entityById(entityId))
        for (const QVariantMap &row : attributeRows(*e))
            m_attributeModel->updateRow(row);
    Q_EMIT drawingChanged();
}

void ErDiagramScreenModel::moveDiamond(const QString &id, QPointF delta)
{
    noteDragStep();
    m_editor.moveDiamond(id, delta);
    for (const ErRelation &r : m_editor.document().relations)
        if (r.id == id)
            m_diamondModel->updateRow(diamondRow(r));
    // The end handles of a selected relationship are computed from it, so they are worked out
    // again along with its diamond.
    syncHandles();
    Q_EMIT drawingChanged();
}

void ErDiagramScreenModel::selectRelation(const QString &id, bool clearConnect)
{
    m_editor.selectRelation(id, clearConnect);
    documentChanged();
}

void ErDiagramScreenModel::reverseSelected()
{
    m_editor.reverseSelectedRelation();
    documentChanged();
}

QList<QRectF> ErDiagramScreenModel::lineRects() const
{
    // The lines join centres within the boxes; the cardinality chips beside them may reach past.
    QList<QRectF> rects;
    for (const auto &[from, to] : erCardinalityLabelRects(m_editor.document()))
        rects << from << to;
    return rects;
}

QList<QRectF> ErDiagramScreenModel::pressBoxes() const
{
    const ErDiagramDocument &doc = m_editor.document();
    QList<QRectF> boxes;
    for (const ErEntity &e : doc.entities) {
        boxes << e.rect();
        for (const ErAttribute &a : e.attributes)
            boxes << QRectF(e.position + a.offset, a.size());
    }
    // A relationship whose entity is missing at either end offers nothing to press.
    for (const ErRelation &r : doc.relations)
        if (doc.entityById(r.fromEntityId) && doc.entityById(r.toEntityId))
            boxes << QRectF(doc.diamondTopLeft(r), QSizeF(ErRelation::kDiamondWidth, ErRelation::kDiamondHeight));
    return boxes;
}

// The last argument, a position along the side, is ignored: an ER port is a single point per side.
// A side name that is not recognised starts no drag.
void ErDiagramScreenModel::beginPortDrag(const QString &entityId, const QString &side, double)
{
    if (const auto s = diagramNeswFromName(side))
        m_editor.startPortDrag(entityId, *s);
}

// Touches no row: the rubber band's end is read from the editor's drag point when
// ErDiagramLineLayer refreshes.
void ErDiagramScreenModel::followDrag(QPointF point)
{
    m_editor.updateDrag(point);
}

// A drop on another entity's port asks the page for the relationship dialog.
QVariantMap ErDiagramScreenModel::dropPortDrag(QPointF point)
{
    // Nothing is added to the document here. The map has the keys that relationForDialog() expects
    // in `initial`, and the relationship comes into being only through applyRelationDialog(). A
    // drop that yields no request returns an empty map.
    const auto request = m_editor.endPortDrag(point);
    if (!request)
        return {};
    return {{QStringLiteral("fromId"), request->fromId},
            {QStringLiteral("fromSide"), diagramNeswName(request->fromSide)},
            {QStringLiteral("toId"), request->toId},
            {QStringLiteral("toSide"), diagramNeswName(request->toSide)}};
}

// The refresh brings up the port marks of all entities and shows the grabbed end as active, see
// syncHandles().
void ErDiagramScreenModel::startRewire(bool fromEnd)
{
    m_editor.startRewire(fromEnd);
    documentChanged();
}

void ErDiagramScreenModel::endRewire(QPointF point)
{
    // The refresh follows whether or not the drop hit a port, since the marks have to go in both
    // cases.
    m_editor.endRewire(point);
    documentChanged();
}

QVariantMap ErDiagramScreenModel::relationForDialog(const QString &existingId, const QVariantMap &initial) const
{
    std::optional<ErDiagramEditor::LinkRequest> link;
    const auto fromSide = sideFrom(initial.value(QStringLiteral("fromSide")));
    const auto toSide = sideFrom(initial.value(QStringLiteral("toSide")));
    // A drop counts only with both sides recognised; otherwise its entity ids are ignored too, and
    // the dialog opens as if `initial` were empty.
    if (fromSide && toSide)
        link = ErDiagramEditor::LinkRequest{initial.value(QStringLiteral("fromId")).toString(), *fromSide,
                                            initial.value(QStringLiteral("toId")).toString(), *toSide};
    const std::optional<QString> existing = existingId.isEmpty() ? std::nullopt : std::optional(existingId);
    // Applies to an existing relationship as well as to a new one. The empty map tells the page
    // not to open the dialog.
    if (m_editor.document().entities.size() < 2) {
        toast({QStringLiteral("Mindestens zwei Entitäten nötig."), QStringLiteral("At least two entities are required."),
               QStringLiteral("Se necesitan al menos dos entidades.")});
        return {};
    }
    // The solution is passed by pointer, null outside an exercise, and the editor returns the
    // working values without anything being applied yet.
    const auto d = m_editor.relationDialog(existing, link, m_solution ? &*m_solution : nullptr);
    if (!d)
        return {};
    QVariantList entityList;
    for (const ErEntity &e : m_editor.document().entities)
        entityList.append(QVariantMap{{QStringLiteral("id"), e.id}, {QStringLiteral("name"), e.name}});
    return {{QStringLiteral("fromId"), d->fromId},
            {QStringLiteral("toId"), d->toId},
            {QStringLiteral("fromCard"), erCardinalityName(d->fromCard)},
            {QStringLiteral("toCard"), erCardinalityName(d->toCard)},
            {QStringLiteral("fromSide"), sideName(d->fromSide)},
            {QStringLiteral("toSide"), sideName(d->toSide)},
            {QStringLiteral("label"), d->label},
            {QStringLiteral("labelChoices"), d->labelChoices},
            {QStringLiteral("entities"), entityList}};
}

// Takes back the map made by relationForDialog() with the user's changes; "labelChoices" and
// "entities" are not read.
bool ErDiagramScreenModel::applyRelationDialog(const QString &existingId, const QVariantMap &values)
{
    ErDiagramEditor::RelationDialog d;
    d.fromId = values.value(QStringLiteral("fromId")).toString();
    d.toId = values.value(QStringLiteral("toId")).toString();
    d.fromCard = cardFrom(values.value(QStringLiteral("fromCard")));
    d.toCard = cardFrom(values.value(QStringLiteral("toCard")));
    d.fromSide = sideFrom(values.value(QStringLiteral("fromSide")));
    d.toSide = sideFrom(values.value(QStringLiteral("toSide")));
    d.label = values.value(QStringLiteral("label")).toString();
    const QString fallback = chooseText(
        lang(), LocalizedText{QStringLiteral("Relation"), QStringLiteral("Relationship"), QStringLiteral("Relación")});
    // An empty id stands for a new relationship. The fallback is a label in the current language,
    // handed over beside the values.
    const auto result = m_editor.applyRelationDialog(
        existingId.isEmpty() ? std::nullopt : std::optional(existingId), d, fallback);
    // Only this refusal is explained to the user; any other result but `applied` just returns
    // false.
    if (result == ErDiagramEditor::RelationApply::sameEntity)
        toast({QStringLiteral("Relation muss zwei Entitäten verbinden."),
               QStringLiteral("A relationship must connect two entities."),
               QStringLiteral("Una relación debe conectar dos entidades.")});
    documentChanged();
    return result == ErDiagramEditor::RelationApply::applied;
}

QVariantMap ErDiagramScreenModel::entityForDialog(const QString &id) const
{
    const ErEntity *e = m_editor.document().entityById(id);
    if (!e)
        return {};
    // Only the title falls back, the name is passed on as it is: a name of two spaces gives the
    // title "Entity (Chen)" in English, while the name field still holds the two spaces.
    const QString title = e->name.trimmed().isEmpty()
                              ? chooseText(lang(), LocalizedText{QStringLiteral("Entität (Chen)"),
                                                                 QStringLiteral("Entity (Chen)"),
                                                                 QStringLiteral("Entidad (Chen)")})
                              : e->name;
    return {{QStringLiteral("name"), e->name}, {QStringLiteral("title"), title},
            {QStringLiteral("attributes"), rowsTo(e->attributes)}};
}

// Suggestions draw on the solution; without one the editor gets a null pointer, as in
// attributeSuggestions() and pickAttribute().
QStringList ErDiagramScreenModel::entityNameSuggestions() const
{
    return ErDiagramEditor::entityNameSuggestions(m_solution ? &*m_solution : nullptr);
}

QStringList ErDiagramScreenModel::attributeSuggestions(const QString &entityName) const
{
    return ErDiagramEditor::attributeSuggestions(m_solution ? &*m_solution : nullptr, entityName);
}

// Works on a copy of the dialog's rows and returns the new list, which the page has to put in
// place of its own. The document stays untouched, so closing the dialog needs no undo.
QVariantList ErDiagramScreenModel::pickAttribute(const QVariantList &rows, const QString &text) const
{
    QList<ErAttribute> working = rowsFrom(rows);
    ErDiagramEditor::pickAttribute(working, text, m_solution ? &*m_solution : nullptr);
    return rowsTo(working);
}

QVariantList ErDiagramScreenModel::addDialogAttribute(const QVariantList &rows) const
{
    QList<ErAttribute> working = rowsFrom(rows);
    ErDiagramEditor::addDialogAttribute(working);
    return rowsTo(working);
}

// The point where the dialog's working copy reaches the document, as one call for name and
// attributes together.
void ErDiagramScreenModel::applyEntityDialog(const QString &id, const QString &name, const QVariantList &rows)
{
    m_editor.applyEntityDialog(id, name, rowsFrom(rows));
    documentChanged();
}

// --- Lines ---------------------------------------------------------------------------------

void ErDiagramLineLayer::refresh()
{
    // The cast gives null both for no model and for a model of another type; the lines are then
    // cleared so that none from an earlier model stay on the board.
    const auto *screen = qobject_cast<ErDiagramScreenModel *>(model());
    if (!screen) {
        setLines({});
        return;
    }
    const ErDiagramEditor &editor = screen->editor();
    ErChenLineOptions options;
    options.dark = dark();
    options.cardsOnly = m_cardsOnly;
    // The cache belongs to this layer and outlives the call, which lets unchanged lines be reused.
    // A layer for the lines and one for the cardinality labels each keep their own.
    options.cache = &m_cache;
    options.highlightIds = screen->highlightedRelations();
    options.highlightColor = screen->highlightColorOrDefault();
    options.shows = screen->showsTest();
    options.moving = screen->moving();
    // A read-only view gets neither selection nor rubber band, but the highlights set above still
    // apply to it.
    if (!editor.viewOnly()) {
        options.selectedId = editor.selectedRelationId();
        // The rubber band belongs to the layer beneath the items; without this test the label
        // layer would be given it as well.
        if (!m_cardsOnly) {
            options.rubberStart = editor.rubberFrom();
            options.rubberEnd = editor.dragPoint();
        }
    }
    setLines(erChenLines(editor.document(), options));
}
