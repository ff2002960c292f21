/*
 * Connects the class diagram board, its dialogs and its exercises to a ClassDiagramEditor, whose
 * document is the one source of what is shown. Most edits go to the editor and end in
 * documentChanged(), while refreshElements rebuilds the class, relation and port rows from the
 * document. Drag steps take a shorter way: boxChanged updates the moved box and reroutes just the
 * relations it can affect, using what relationRow noted about each route in m_routeReads. When the
 * drag ends, movingEnded places the multiplicities anew. Dialogs work on maps copied out of the
 * document and hand them back to be applied.
 */
#include "modules/diagramme/screens/class_diagram_screen.h"

#include "modules/diagramme/models/class_card.h"
#include "modules/diagramme/models/class_check.h"
#include "modules/diagramme/models/class_exercise.h"
#include "modules/diagramme/models/class_member_suggestions.h"
#include "modules/diagramme/services/class_code_generator.h"
#include "modules/diagramme/services/class_diagram_pdf.h"
#include "modules/diagramme/services/class_relation_painter.h"
#include "modules/diagramme/services/uml_relation_icon_painter.h"
#include "modules/diagramme/widgets/diagram_board_items.h"
#include "l10n/app_localizations.h"
#include "providers/app_l10n.h"
#include "widgets/screen_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <nlohmann/json.hpp>

namespace {

// The position in this list is the kind index used by currentKindIndex, chooseKind, kindNames and
// ClassRelationKindIcon. A change of order or length has to be made in kindNames too, or names and
// kinds drift apart.
constexpr ClassRelationKind kOfferedKinds[] = {ClassRelationKind::association, ClassRelationKind::aggregation,
                                               ClassRelationKind::composition, ClassRelationKind::inheritance,
                                               ClassRelationKind::dependency};

QString lang()
{
    return AppL10n::instance()->language();
}

QString cardIconName(ClassCardContent::Icon icon)
{
    // Without a default label the compiler can warn about a new icon left out here; the plain
    // class leaves the switch and takes the name below it.
    switch (icon) {
    case ClassCardContent::Icon::interface: return QStringLiteral("data_object");
    case ClassCardContent::Icon::abstractClass: return QStringLiteral("category");
    case ClassCardContent::Icon::plainClass: break;
    }
    return QStringLiteral("crop_square");
}

// The keys are those by which ClassCardFace looks up its cells; a cell whose key it cannot find is
// laid out as an empty text.
QVariantList cardRows(const QList<ClassCardRow> &rows)
{
    QVariantList out;
    for (const ClassCardRow &r : rows)
        out.append(QVariantMap{{QStringLiteral("symbol"), r.symbol},
                               {QStringLiteral("signature"), r.signature},
                               {QStringLiteral("type"), r.type},
                               {QStringLiteral("italic"), r.italic}});
    return out;
}

// The form in which members travel to the dialog and back. Enums go by their classEnumName, which
// memberFromMap compares against on the way in.
QVariantMap memberToMap(const ClassMember &m)
{
    QVariantList params;
    for (const auto &p : m.parameters)
        params.append(QVariantMap{{QStringLiteral("name"), p.name}, {QStringLiteral("type"), p.type}});
    return {{QStringLiteral("name"), m.name},
            {QStringLiteral("type"), m.type},
            {QStringLiteral("kind"), classEnumName(m.kind)},
            {QStringLiteral("visibility"), classEnumName(m.visibility)},
            {QStringLiteral("isAbstract"), m.isAbstract},
            {QStringLiteral("parameters"), params}};
}

// Reads a member leniently: a kind other than "method" becomes an attribute, and an unknown
// visibility leaves the value a new ClassMember starts with. Names and types are trimmed, so a
// trip through the maps is not exact: " id " comes back as "id".
ClassMember memberFromMap(const QVariantMap &map)
{
    ClassMember m;
    m.name = map.value(QStringLiteral("name")).toString().trimmed();
    m.type = map.value(QStringLiteral("type")).toString().trimmed();
    m.kind = map.value(QStringLiteral("kind")).toString() == QLatin1String("method") ? ClassMemberKind::method
                                                                                      : ClassMemberKind::attribute;
    const QString vis = map.value(QStringLiteral("visibility")).toString();
    for (auto v : {ClassVisibility::public_, ClassVisibility::private_, ClassVisibility::protected_,
                   ClassVisibility::package_})
        if (classEnumName(v) == vis)
            m.visibility = v;
    m.isAbstract = map.value(QStringLiteral("isAbstract")).toBool();
    for (const QVariant &p : map.value(QStringLiteral("parameters")).toList()) {
        const QVariantMap pm = p.toMap();
        MethodParameter param{pm.value(QStringLiteral("name")).toString().trimmed(),
                              pm.value(QStringLiteral("type")).toString().trimmed()};
        // A parameter row blank in both fields is dropped, while one with a type and no name is
        // kept. As the dialog helpers read members through here as well, blank rows vanish there
        // too and not just when the dialog is applied.
        if (!param.name.isEmpty() || !param.type.isEmpty())
            m.parameters.append(param);
    }
    return m;
}

// An unknown name gives nullopt, on which beginPortDrag starts no drag.
std::optional<ClassPortSide> sideFromName(const QString &name)
{
    for (auto s : {ClassPortSide::n, ClassPortSide::e, ClassPortSide::s, ClassPortSide::w})
        if (classEnumName(s) == name)
            return s;
    return std::nullopt;
}

QVariantList membersToList(const QList<ClassMember> &members)
{
    QVariantList out;
    for (const auto &m : members)
        out.append(memberToMap(m));
    return out;
}

// A QSet has no dependable order; sorting gives the same list for the same ids.
QStringList sorted(const QSet<QString> &ids)
{
    QStringList out(ids.begin(), ids.end());
    out.sort();
    return out;
}

} // namespace

// The role lists must name the keys that classRow, relationRow and syncPorts put into their rows.
// A value added to one of those rows needs its role here as well.
ClassDiagramScreenModel::ClassDiagramScreenModel(QObject *parent)
    : DiagramEditorScreenModelOf(DiagramKind::classDiagram, DiagramPracticeKind::classDiagram, parent),
      m_classModel(elementList(
     {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"),
      QStringLiteral("h"), QStringLiteral("isInterface"), QStringLiteral("isAbstract"), QStringLiteral("selected"),
      QStringLiteral("highlighted"), QStringLiteral("attributes"), QStringLiteral("methods"),
      QStringLiteral("stereotype"), QStringLiteral("icon"), QStringLiteral("nameItalic"),
      QStringLiteral("attributeRows"), QStringLiteral("methodRows"), QStringLiteral("divider"),
      QStringLiteral("shown")})),
      m_relationModel(elementList(
     {QStringLiteral("id"), QStringLiteral("fromMult"), QStringLiteral("toMult"), QStringLiteral("start"),
      QStringLiteral("fromEnd"), QStringLiteral("toStart"), QStringLiteral("end"), QStringLiteral("fromT"), QStringLiteral("fromSide"), QStringLiteral("toT"),
      QStringLiteral("toSide"), QStringLiteral("fromPlace"), QStringLiteral("toPlace"), QStringLiteral("selected"),
      QStringLiteral("shown")})),
      m_portModel(elementList({QStringLiteral("id"), QStringLiteral("classId"), QStringLiteral("side"),
                               QStringLiteral("x"), QStringLiteral("y")}))
{
}

LocalizedText ClassDiagramScreenModel::wrongShapeText() const
{
    return {QStringLiteral("Es ist kein Klassendiagramm."), QStringLiteral("it is not a class diagram."),
            QStringLiteral("no es un diagrama de clases.")};
}

// The document is parsed in full before the editor is touched: JSON of another shape returns false
// and leaves the board as it was.
bool ClassDiagramScreenModel::takeDocument(const nlohmann::ordered_json &json)
{
    auto doc = ClassDiagramDocument::tryFromJson(json);
    if (!doc)
        return false;
    m_editor.setDocument(*doc);
    return true;
}


DiagramExerciseSpec ClassDiagramScreenModel::generateExercise(SeededRandom &random, const QSet<QString> &recentTitles,
                                                              bool forExam)
{
    const auto title = examScenarioTitle(forExam);
    return ClassDiagramExerciseGenerator::generate(random, givenDifficulty(), recentTitles, title, m_designPatterns);
}

// Start and solution come from the same spec and are replaced together, since the check and the
// missing ids compare the editor's document with m_solution.
void ClassDiagramScreenModel::takeExercise(const DiagramExerciseSpec &spec)
{
    m_editor.setDocument(ClassDiagramDocument::fromJson(spec.startJson));
    m_solution = ClassDiagramDocument::fromJson(spec.expectedJson);
}

// Design pattern exercises count as hard whatever difficulty was given. generateExercise still
// hands the given difficulty to the generator, next to the pattern flag.
std::optional<InstructorDifficulty> ClassDiagramScreenModel::practiceDifficulty() const
{
    return m_designPatterns ? std::optional(InstructorDifficulty::hard) : givenDifficulty();
}

// Precondition: takeExercise has set m_solution, which is dereferenced here without a test.
// examPayload has the same precondition; the suggestions and the missing ids also work without a
// solution.
DiagramExerciseCheckResult ClassDiagramScreenModel::checkAgainstSolution() const
{
    return ClassDiagramExerciseChecker::check(*m_solution, m_editor.document());
}

QString ClassDiagramScreenModel::examPayload() const
{
    return ClassDiagramExerciseChecker::instructorPayload(*m_solution, m_editor.document());
}

DiagramPdfExporter::ContentPainter ClassDiagramScreenModel::pdfContent() const
{
    return buildClassDiagramPdf(m_editor.document());
}


// Compares the whole board with the solution on each call and keeps only the node half of the
// result; missingRelationIds does the same for the links. Without a solution nothing counts as
// missing.
QStringList ClassDiagramScreenModel::missingClassIds() const
{
    if (!m_solution)
        return {};
    return sorted(ClassDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingNodeIds);
}

QStringList ClassDiagramScreenModel::missingRelationIds() const
{
    if (!m_solution)
        return {};
    return sorted(ClassDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingLinkIds);
}

QSet<QString> ClassDiagramScreenModel::highlightedRelations() const
{
    return QSet<QString>(m_highlightRelationIds.begin(), m_highlightRelationIds.end());
}

// Offers the solution's classes still missing on the board first, narrowed by isInterface. Once
// none is missing it offers all of the solution's class names, and that second list does not
// depend on isInterface.
QStringList ClassDiagramScreenModel::addClassSuggestions(bool isInterface) const
{
    const ClassDiagramDocument *solution = m_solution ? &*m_solution : nullptr;
    const QStringList missing = ClassSuggestions::missingClassNames(solution, m_editor.document(), isInterface);
    return missing.isEmpty() ? ClassSuggestions::classNames(solution) : missing;
}

// Adds a class under a typed name. If the solution has a class matching that name, it is handed to
// addClass along with it. A blank name or a view-only board ends the call before anything changes.
void ClassDiagramScreenModel::addNamedClass(const QString &name, bool isInterface, const QVariant &at)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || viewOnly())
        return;
    const UmlClass *match = ClassSuggestions::matchingClass(m_solution ? &*m_solution : nullptr, trimmed);
    // The first callback creates the class, the second shifts it afterwards if addAtDrop needs
    // that. The shift goes to the editor directly and not through this model's moveClass, so it is
    // not noted as a drag. An empty id means no class was added, and then noteElementAdded is
    // skipped.
    if (!addAtDrop(
            at, [&](std::optional<QPointF> point) { return m_editor.addClass(isInterface, trimmed, point, match); },
            [&](const QString &id, QPointF delta) { m_editor.moveClass(id, delta); })
             .isEmpty())
        noteElementAdded();
    documentChanged();
}

QStringList ClassDiagramScreenModel::classNameSuggestions() const
{
    return ClassSuggestions::classNames(m_solution ? &*m_solution : nullptr);
}

QStringList ClassDiagramScreenModel::memberNameSuggestions(const QString &className) const
{
    return ClassSuggestions::memberNames(m_solution ? &*m_solution : nullptr, className);
}

// Works on a copy of the dialog's members and returns the new list. The document stays as it is
// until applyClassDialog, so a cancelled dialog needs no undoing. addMember follows the same
// pattern.
QVariantList ClassDiagramScreenModel::takeOverMember(const QVariantList &members, const QString &label) const
{
    QList<ClassMember> working;
    for (const QVariant &m : members)
        working.append(memberFromMap(m.toMap()));
    ClassSuggestions::takeOverMember(m_solution ? &*m_solution : nullptr, working, label);
    return membersToList(working);
}

QVariantList ClassDiagramScreenModel::addMember(const QVariantList &members, const QString &kind) const
{
    QList<ClassMember> working;
    for (const QVariant &m : members)
        working.append(memberFromMap(m.toMap()));
    ClassDiagramEditor::addDialogMember(working, kind == QLatin1String("method") ? ClassMemberKind::method
                                                                               : ClassMemberKind::attribute);
    return membersToList(working);
}

QVariantList ClassDiagramScreenModel::keptParameters(const QVariantList &rows) const
{
    QList<MethodParameter> params;
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        params.append({map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("type")).toString()});
    }
    QVariantList out;
    for (const auto &p : ClassSuggestions::keptParameters(params))
        out.append(QVariantMap{{QStringLiteral("name"), p.name}, {QStringLiteral("type"), p.type}});
    return out;
}

// Rows with an empty display text are left out before joining: three rows with a blank one in the
// middle give two parts and a single comma, not two commas in a row.
QString ClassDiagramScreenModel::parameterSummary(const QVariantList &rows) const
{
    QStringList parts;
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        const QString text = MethodParameter{map.value(QStringLiteral("name")).toString(),
                                             map.value(QStringLiteral("type")).toString()}
                                 .display();
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QStringLiteral(", "));
}

// The class a port drag starts from counts as selected while the drag lasts. On a view-only board
// no class does.
bool ClassDiagramScreenModel::classSelected(const UmlClass &c) const
{
    return !viewOnly() && (c.id == selectedClassId() || c.id == dragSourceId());
}

// Carries the members twice: as finished texts in "attributes" and "methods", and split into cells
// in "attributeRows" and "methodRows" from classCardContent. boxChanged later updates position,
// size and "shown" alone, so a new value that depends on the box has to be added there too.
QVariantMap ClassDiagramScreenModel::classRow(const UmlClass &c) const
{
    const QRectF r = c.rect();
    const ClassCardContent card = classCardContent(c);
    QVariantList attributes, methods;
    for (const auto &m : c.members) {
        const QString text = classVisibilitySymbol(m.visibility) + QLatin1Char(' ') + m.signatureLabel() + m.typeDisplay();
        // An abstract method is italic in a class but upright in an interface, so the flag needs
        // the owner as well as the member.
        if (m.isMethod())
            methods.append(QVariantMap{{QStringLiteral("text"), text},
                                       {QStringLiteral("italic"), m.isAbstract && !c.isInterface}});
        else
            attributes.append(text);
    }
    // Kept in a variable because showsElement takes it as well: the row's "selected" and "shown"
    // must rest on the same answer.
    const bool selected = classSelected(c);
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("name"), c.name},
            {QStringLiteral("x"), r.x()},
            {QStringLiteral("y"), r.y()},
            {QStringLiteral("w"), r.width()},
            {QStringLiteral("h"), r.height()},
            {QStringLiteral("isInterface"), c.isInterface},
            {QStringLiteral("isAbstract"), c.isAbstract},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("highlighted"), m_highlightClassIds.contains(c.id)},
            {QStringLiteral("attributes"), attributes},
            {QStringLiteral("methods"), methods},
            {QStringLiteral("stereotype"), card.stereotype},
            {QStringLiteral("icon"), cardIconName(card.icon)},
            {QStringLiteral("nameItalic"), card.nameItalic},
            {QStringLiteral("attributeRows"), cardRows(card.attributes)},
            {QStringLiteral("methodRows"), cardRows(card.methods)},
            {QStringLiteral("divider"), card.divider},
            {QStringLiteral("shown"), showsElement(c.id, r, selected)}};
}

// Routes the relation and builds its row. Although const, it also records in m_routeReads what the
// routing looked at, which boxChanged needs later, so it has to run again whenever the route may
// have changed. A relation with a missing end class gives no row and records nothing.
std::optional<QVariantMap> ClassDiagramScreenModel::relationRow(const ClassRelation &r) const
{
    const auto &doc = m_editor.document();
    const UmlClass *from = doc.classById(r.fromId);
    const UmlClass *to = doc.classById(r.toId);
    if (!from || !to)
        return std::nullopt;
    // Both names refer into the stored entry, which is created on first use. An entry from an
    // earlier routing is emptied before it is filled, or old channels would go on triggering
    // reroutes.
    auto &[trace, reach] = m_routeReads[r.id];
    trace = {};
    const QList<QPointF> path = classRelationPath(doc, r, &trace);
    // One rectangle round all that the routing read, as a cheap first test in boxChanged. For a
    // tested path from (0, 0) to (100, 0) and no channels it spans -8 to 108 across and -8 to 8
    // down. The margin also gives a straight path an area, without which QRectF::intersects would
    // always say no.
    reach = {};
    for (const QRectF &strip : std::as_const(trace.channels))
        reach |= strip;
    // A path's test meets only the boxes within a few pixels of its points.
    for (const QList<QPointF> &tested : std::as_const(trace.tested))
        reach |= QPolygonF(tested).boundingRect().adjusted(-8, -8, 8, 8);
    const auto [start, fromEnd] = classMultSegment(path, true);
    const auto [toStart, end] = classMultSegment(path, false);
    // The line's own extent, for deciding whether it is shown. Segments are normalized first
    // because one running left or up has a negative size, which the adjustment would shrink. The
    // unit on each side gives level and upright pieces an area: (10, 20) to (110, 20) becomes 102
    // by 2.
    QRectF extent;
    for (qsizetype i = 1; i < path.size(); ++i)
        extent |= QRectF(path[i - 1], path[i]).normalized().adjusted(-1, -1, 1, 1);
    // Each multiplicity sits beside the piece of the line at its end.
    return QVariantMap{{QStringLiteral("id"), r.id},
                       {QStringLiteral("fromMult"), r.fromMult.trimmed().isEmpty() ? QString() : r.fromMult},
                       {QStringLiteral("toMult"), r.toMult.trimmed().isEmpty() ? QString() : r.toMult},
                       {QStringLiteral("start"), start},
                       {QStringLiteral("fromEnd"), fromEnd},
                       {QStringLiteral("toStart"), toStart},
                       {QStringLiteral("end"), end},
                       {QStringLiteral("fromT"), r.fromMultT},
                       {QStringLiteral("fromSide"), r.fromMultSide},
                       {QStringLiteral("toT"), r.toMultT},
                       {QStringLiteral("toSide"), r.toMultSide},
                       {QStringLiteral("fromPlace"), classMultCentre(path, true, r.multLabel(true), r.fromMult)},
                       {QStringLiteral("toPlace"), classMultCentre(path, false, r.multLabel(false), r.toMult)},
                       {QStringLiteral("selected"), r.id == selectedRelationId()},
                       {QStringLiteral("shown"), shows(extent)}};
}

// The routes are worked out afresh from the document, but the chips are read from the relation
// rows. The rows must therefore be up to date, or the chips' rectangles belong to an earlier
// state.
QList<QRectF> ClassDiagramScreenModel::lineRects() const
{
    const ClassDiagramDocument &doc = m_editor.document();
    QList<QRectF> rects;
    for (const ClassRelation &r : doc.relations)
        if (doc.classById(r.fromId) && doc.classById(r.toId))
            rects.append(routeBox(classRelationPath(doc, r)));
    // The multiplicities' chips, where the relation rows put them.
    for (const QVariantMap &row : m_relationModel->rows())
        for (const auto &[text, place] : {std::pair("fromMult", "fromPlace"), {"toMult", "toPlace"}})
            if (const QString mult = row.value(QLatin1String(text)).toString(); !mult.isEmpty())
                rects.append(chipRect(row.value(QLatin1String(place)).toPointF(), mult));
    return rects;
}

QVariantList ClassDiagramScreenModel::classes() const
{
    return listOf(m_editor.document().classes, [this](const auto &c) { return classRow(c); });
}

QVariantList ClassDiagramScreenModel::relations() const
{
    QVariantList out;
    for (const auto &r : m_editor.document().relations)
        if (const auto row = relationRow(r))
            out.append(*row);
    return out;
}

// Full rebuild of all three models. The route notes are cleared before the relation rows are
// built, because building them fills the notes again. Clearing them afterwards would leave
// boxChanged blind to lines that merely pass a moved box.
void ClassDiagramScreenModel::refreshElements()
{
    m_routeReads.clear();
    QList<QVariantMap> classRows, relationRows;
    for (const auto &c : m_editor.document().classes)
        classRows.append(classRow(c));
    for (const auto &r : m_editor.document().relations)
        if (const auto row = relationRow(r))
            relationRows.append(*row);
    m_classModel->setRows(classRows);
    m_relationModel->setRows(relationRows);
    syncPorts();
}

// Brings the rows up to date after one box changed, with `was` its rectangle from before; the
// document must already hold the new one. Relations at the box are always rerouted, others only
// when the box touched something their routing had read.
void ClassDiagramScreenModel::boxChanged(const QString &id, const QRectF &was)
{
    const auto &doc = m_editor.document();
    const UmlClass *c = doc.classById(id);
    // For a class that is gone, old and new place are the same, and its row is not touched.
    const QRectF now = c ? c->rect() : was;
    // A move or a resize changes the box alone: its texts and member rows stay as they are.
    if (c)
        m_classModel->updateRoles({{QStringLiteral("id"), c->id},
                                   {QStringLiteral("x"), now.x()},
                                   {QStringLiteral("y"), now.y()},
                                   {QStringLiteral("w"), now.width()},
                                   {QStringLiteral("h"), now.height()},
                                   {QStringLiteral("shown"), showsElement(c->id, now, classSelected(*c))}});
    // Whether the box's move can change a route that read `trace`.
    const auto bends = [&](const QString &relationId) {
        // constFind, because a lookup with [] would add an empty entry for a relation that has not
        // been routed.
        const auto read = m_routeReads.constFind(relationId);
        // Most far-off relations end here. With a reach from -8 to 8 down, a box whose top goes
        // from 50 to 30 meets it neither before nor after, and no path has to be tested.
        if (read == m_routeReads.cend() || (!read->second.intersects(was) && !read->second.intersects(now)))
            return false;
        // A box in a channel, before or after the step, is reason enough to reroute, even if the
        // route may come out the same.
        for (const QRectF &strip : read->first.channels)
            if (strip.intersects(was) || strip.intersects(now))
                return true;
        // Tests the path against this box alone, at its old and its new place. If both answers
        // agree, the routing would judge this path as before as far as this box goes.
        for (const QList<QPointF> &path : read->first.tested)
            if (diagramPathCuts(path, {}, {}, {was}) != diagramPathCuts(path, {}, {}, {now}))
                return true;
        return false;
    };
    // relationRow renews the route notes along with the row, so the next drag step is compared
    // with the route now on the board and not with the one from the start of the drag.
    for (const auto &r : doc.relations)
        if (r.fromId == id || r.toId == id || bends(r.id))
            if (const auto row = relationRow(r))
                m_relationModel->updateRow(*row);
    syncPorts();
    Q_EMIT drawingChanged();
}

// Rebuilds the port dots from the selected class and the source of a port drag. On a view-only
// board the list stays empty, which removes all dots.
void ClassDiagramScreenModel::syncPorts()
{
    QList<QVariantMap> rows;
    if (!viewOnly()) {
        // A box moved or resized by the mouse shows its dots at rest only.
        QStringList owners = portOwners(selectedClassId(), dragSourceId());
        owners.removeOne(movingElement());
        // In board order, so the dots stack as the boxes do.
        for (const auto &c : m_editor.document().classes) {
            if (!owners.contains(c.id))
                continue;
            for (auto s : {ClassPortSide::n, ClassPortSide::e, ClassPortSide::s, ClassPortSide::w}) {
                const QPointF p = classPort(c, s);
                // The id joins class and side, as one class yields four rows that must be told
                // apart.
                rows.append(QVariantMap{{QStringLiteral("id"), QString(c.id + u'_' + classEnumName(s))},
                             {QStringLiteral("classId"), c.id},
                             {QStringLiteral("side"), classEnumName(s)},
                             {QStringLiteral("x"), p.x()},
                             {QStringLiteral("y"), p.y()}});
            }
        }
    }
    m_portModel->setRows(rows);
}


// The rectangle is null when no class is selected, and also when the selected id is no longer in
// the document.
QRectF ClassDiagramScreenModel::selectedRect() const
{
    const UmlClass *c = m_editor.selectedClassId() ? m_editor.document().classById(*m_editor.selectedClassId())
                                                   : nullptr;
    return c ? c->rect() : QRectF();
}

int ClassDiagramScreenModel::currentKindIndex() const
{
    // The 5 is the length of kOfferedKinds, here and in chooseKind, and has to grow with it. A
    // current kind that is not in the list reports index 0, the association.
    for (int i = 0; i < 5; ++i)
        if (kOfferedKinds[i] == m_editor.currentKind())
            return i;
    return 0;
}

QVariantList ClassDiagramScreenModel::visibilityEntries() const
{
    QVariantList out;
    for (auto v : {ClassVisibility::public_, ClassVisibility::private_, ClassVisibility::protected_,
                   ClassVisibility::package_}) {
        QString word = classEnumName(v);
        word.chop(1); // the trailing underscore of the stored name
        // "name" keeps the stored form with its underscore, since memberFromMap matches on exactly
        // that; the shortened word is for display in "text" only.
        out.append(QVariantMap{{QStringLiteral("name"), classEnumName(v)},
                               {QStringLiteral("symbol"), classVisibilitySymbol(v)},
                               {QStringLiteral("text"), QString(classVisibilitySymbol(v) + QStringLiteral("  ") + word)}});
    }
    return out;
}

QStringList ClassDiagramScreenModel::kindNames() const
{
    // Same order as kOfferedKinds: the place of a name is the index that chooseKind takes.
    const LocalizedText names[] = {
        {QStringLiteral("Assoziation"), QStringLiteral("Association"), QStringLiteral("Asociación")},
        {QStringLiteral("Aggregation"), QStringLiteral("Aggregation"), QStringLiteral("Agregación")},
        {QStringLiteral("Komposition"), QStringLiteral("Composition"), QStringLiteral("Composición")},
        {QStringLiteral("Vererbung"), QStringLiteral("Inheritance"), QStringLiteral("Herencia")},
        {QStringLiteral("Abhängigkeit"), QStringLiteral("Dependency"), QStringLiteral("Dependencia")},
    };
    QStringList out;
    for (const auto &n : names)
        out << chooseText(lang(), n);
    return out;
}

void ClassDiagramScreenModel::addClass(const QVariant &isInterface, const QVariant &at)
{
    // Only a real bool is taken. An invalid QVariant would read as false through toBool and add a
    // plain class nobody chose.
    if (isInterface.typeId() != QMetaType::Bool)
        return;
    const bool iface = isInterface.toBool();
    const LocalizedText word = iface ? LocalizedText{QStringLiteral("ISchnittstelle"), QStringLiteral("IInterface"),
                                                     QStringLiteral("IInterfaz")}
                                     : LocalizedText{QStringLiteral("Klasse"), QStringLiteral("Class"),
                                                     QStringLiteral("Clase")};
    // The number follows the word directly: if nextDefaultNumber gives 3, German names are
    // "Klasse3" or "ISchnittstelle3".
    const QString name = chooseText(lang(), word) + QString::number(m_editor.nextDefaultNumber(iface));
    if (!addAtDrop(
            at, [&](std::optional<QPointF> point) { return m_editor.addClass(iface, name, point); },
            [&](const QString &id, QPointF delta) { m_editor.moveClass(id, delta); })
             .isEmpty())
        noteElementAdded();
    documentChanged();
}

void ClassDiagramScreenModel::selectClass(const QString &id)
{
    m_editor.selectClass(id);
    documentChanged();
}

// A press on the board selects the relation under it or, where there is none, clears the
// selection. The result tells the caller whether a relation was hit.
bool ClassDiagramScreenModel::pressBoard(QPointF point)
{
    const auto hit = m_editor.hitRelation(point);
    if (hit)
        m_editor.selectRelation(*hit);
    else
        m_editor.clearSelection();
    documentChanged();
    return hit.has_value();
}

void ClassDiagramScreenModel::selectRelation(const QString &id)
{
    m_editor.selectRelation(id, true);
    documentChanged();
}

void ClassDiagramScreenModel::chooseKind(int index)
{
    if (index < 0 || index >= 5)
        return;
    m_editor.chooseKind(kOfferedKinds[index]);
    documentChanged();
}

void ClassDiagramScreenModel::reverseSelected()
{
    m_editor.reverseSelectedRelation();
    documentChanged();
}


// To be called once, before the first moveClass or resizeClass of a drag. Called later, the
// remembered state would already hold a partly moved box, and undo would return to that.
void ClassDiagramScreenModel::beginDrag()
{
    // The undo step only: the rows stay as they are.
    m_editor.remember();
    Q_EMIT historyChanged();
}

// One step of a drag. The old rectangle is copied before the editor moves the class, because
// boxChanged needs both places and the document then holds only the new one.
void ClassDiagramScreenModel::moveClass(const QString &id, QPointF delta)
{
    const UmlClass *c = m_editor.document().classById(id);
    const QRectF was = c ? c->rect() : QRectF();
    // Notes the class with its place before this step; movingEnded collects these notes to know
    // which boxes to place multiplicities round.
    if (c)
        m_moved.note(id, was);
    m_editor.moveClass(id, delta);
    noteDragged(id);
    // Has to come before boxChanged, whose syncPorts asks movingElement() which box goes without
    // its dots.
    noteMovingElement(id);
    boxChanged(id, was);
}

void ClassDiagramScreenModel::resizeClass(const QString &id, const QString &edge, QPointF delta)
{
    using E = ClassDiagramEditor::ResizeEdge;
    static const QHash<QString, E> edges{{QStringLiteral("n"), E::n},   {QStringLiteral("e"), E::e},
                                         {QStringLiteral("s"), E::s},   {QStringLiteral("w"), E::w},
                                         {QStringLiteral("ne"), E::ne}, {QStringLiteral("nw"), E::nw},
                                         {QStringLiteral("se"), E::se}, {QStringLiteral("sw"), E::sw}};
    // An unknown edge name ends the call before anything is noted, so no resize is recorded that
    // never took place.
    if (!edges.contains(edge))
        return;
    const UmlClass *c = m_editor.document().classById(id);
    const QRectF was = c ? c->rect() : QRectF();
    if (c)
        m_moved.note(id, was);
    m_editor.resizeClass(id, edges.value(edge), delta);
    noteMovingElement(id);
    boxChanged(id, was);
}

// The ports of one class on request, whether or not it is selected; syncPorts by contrast lists
// the dots now on the board. Both take the points from classPort, so they agree.
QVariantList ClassDiagramScreenModel::ports(const QString &id) const
{
    QVariantList out;
    const UmlClass *c = m_editor.document().classById(id);
    if (!c || viewOnly())
        return out;
    for (auto s : {ClassPortSide::n, ClassPortSide::e, ClassPortSide::s, ClassPortSide::w})
        out.append(QVariantMap{{QStringLiteral("side"), classEnumName(s)}, {QStringLiteral("point"), classPort(*c, s)}});
    return out;
}

void ClassDiagramScreenModel::beginPortDrag(const QString &id, const QString &side, double)
{
    if (const auto s = sideFromName(side))
        m_editor.startPortDrag(id, *s);
}

void ClassDiagramScreenModel::followDrag(QPointF point)
{
    m_editor.updatePortDrag(point);
}

// The editor settles what the drop means for the document; the returned map is empty whatever came
// of it.
QVariantMap ClassDiagramScreenModel::dropPortDrag(QPointF point)
{
    m_editor.endPortDrag(point);
    return {};
}

void ClassDiagramScreenModel::movingEnded()
{
    // The dragged class came to rest: the multiplicities the board placed take places by its
    // rules again (one left where it was may lie on a class or a line that moved there).
    QList<std::array<double, 4>> was;
    // The label places before the editor changes them, by relation index. The comparison below
    // relies on that index, so the placing in between must neither add, remove nor reorder
    // relations. The sides are widened to double just to fit into one array with the positions.
    for (const ClassRelation &r : m_editor.document().relations)
        was.append({r.fromMultT, double(r.fromMultSide), r.toMultT, double(r.toMultSide)});
    // Empties the notes of the drag and asks for each noted class's rectangle as it is now; a
    // class no longer in the document gives a null one.
    const auto [ids, where] = m_moved.take([this](const QString &id) {
        const UmlClass *c = m_editor.document().classById(id);
        return c ? c->rect() : QRectF();
    });
    if (!ids.isEmpty())
        m_editor.placeUnmovedMultiplicities(ids, where);
    bool moved = false;
    const auto &relations = m_editor.document().relations;
    for (qsizetype i = 0; i < relations.size(); ++i) {
        // Exact comparison is enough here, as values nobody wrote to are identical. {0.2, 1, 0.8,
        // 1} turned into {0.35, 1, 0.8, 1} renews that relation's row; an unchanged relation is
        // skipped without being routed.
        const ClassRelation &r = relations[i];
        if (std::array{r.fromMultT, double(r.fromMultSide), r.toMultT, double(r.toMultSide)} == was[i])
            continue;
        moved = true;
        if (const auto row = relationRow(r))
            m_relationModel->updateRow(*row);
    }
    // Runs even if no label moved: the dots syncPorts left out during the drag come back here,
    // once movingElement() no longer names the box.
    syncPorts();
    if (moved)
        Q_EMIT drawingChanged();
}

void ClassDiagramScreenModel::moveMultLabel(const QString &relationId, bool fromLabel, double t, int side)
{
    m_editor.moveMultLabel(relationId, fromLabel, t, side);
    // The label's place does not touch the other relations, so this one's row is renewed alone
    // instead of rebuilding all rows on each step of the label.
    for (const auto &r : m_editor.document().relations)
        if (r.id == relationId)
            if (const auto row = relationRow(r))
                m_relationModel->updateRow(*row);
    Q_EMIT drawingChanged();
}

// A copy of the class for the dialog, with members in the form memberFromMap reads back. An
// unknown id gives an empty map.
QVariantMap ClassDiagramScreenModel::classForDialog(const QString &id) const
{
    const UmlClass *c = m_editor.document().classById(id);
    if (!c)
        return {};
    QVariantList members;
    for (const auto &m : c->members)
        members.append(memberToMap(m));
    return {{QStringLiteral("name"), c->name},
            {QStringLiteral("isInterface"), c->isInterface},
            {QStringLiteral("isAbstract"), c->isAbstract},
            {QStringLiteral("members"), members}};
}

// The result must be complete, not just the changes: a missing flag reads as false and a missing
// "members" hands the editor an empty list. Member names are trimmed by memberFromMap, while the
// class name goes to the editor as typed.
void ClassDiagramScreenModel::applyClassDialog(const QString &id, const QVariantMap &result)
{
    ClassDiagramEditor::ClassDialogResult r;
    r.name = result.value(QStringLiteral("name")).toString();
    r.isInterface = result.value(QStringLiteral("isInterface")).toBool();
    r.isAbstract = result.value(QStringLiteral("isAbstract")).toBool();
    for (const QVariant &m : result.value(QStringLiteral("members")).toList())
        r.members.append(memberFromMap(m.toMap()));
    m_editor.applyClassDialog(id, r);
    documentChanged();
}

QVariantMap ClassDiagramScreenModel::relationForDialog(const QString &id) const
{
    const auto &doc = m_editor.document();
    for (const auto &r : doc.relations) {
        if (r.id != id)
            continue;
        const UmlClass *from = doc.classById(r.fromId);
        const UmlClass *to = doc.classById(r.toId);
        if (!from || !to)
            return {};
        // The multiplicities are given as stored. relationRow instead turns one of blanks alone
        // into an empty text, so that no chip is made for it.
        return {{QStringLiteral("fromName"), from->name},
                {QStringLiteral("toName"), to->name},
                {QStringLiteral("fromMult"), r.fromMult},
                {QStringLiteral("toMult"), r.toMult}};
    }
    return {};
}

void ClassDiagramScreenModel::applyRelationDialog(const QString &id, const QString &fromMult, const QString &toMult,
                                                  bool reverse)
{
    m_editor.applyRelationDialog(id, fromMult, toMult, reverse);
    documentChanged();
}

QString ClassDiagramScreenModel::code(int language) const
{
    // An index outside the languages falls back to Java, for example -1. The upper bound takes php
    // as the last enumerator, so a language added after it needs a new bound.
    if (language < 0 || language > int(ClassCodeLanguage::php))
        language = int(ClassCodeLanguage::java);
    return ClassCodeGenerator::generate(m_editor.document(), ClassCodeLanguage(language));
}

// Not a silent query: on an empty board it also shows the user why no code can be made.
bool ClassDiagramScreenModel::canGenerateCode() const
{
    if (!m_editor.document().classes.isEmpty())
        return true;
    toast({QStringLiteral("Keine Klassen zum Erzeugen."), QStringLiteral("No classes to generate."),
           QStringLiteral("No hay clases para generar.")});
    return false;
}

void ClassDiagramScreenModel::copyCode(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text);
    toast({QStringLiteral("Kopiert"), QStringLiteral("Copied"), QStringLiteral("Copiado")});
}

ClassRelationKindIcon::ClassRelationKindIcon(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(UmlRelationIconPainter::kSize, UmlRelationIconPainter::kSize);
    // A painted item keeps its picture until update() is called, so without this connection a new
    // kindIndex would go on showing the old symbol.
    connect(this, &ClassRelationKindIcon::kindIndexChanged, this, [this] { update(); });
}

void ClassRelationKindIcon::paint(QPainter *painter)
{
    // An index outside the offered kinds, such as -1, paints nothing and leaves the icon blank.
    if (m_kindIndex < 0 || m_kindIndex >= int(std::size(kOfferedKinds)))
        return;
    UmlRelationIconPainter(kOfferedKinds[m_kindIndex]).paint(*painter, size());
}
