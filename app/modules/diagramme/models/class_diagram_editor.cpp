#include "modules/diagramme/models/class_diagram_editor.h"

#include "modules/diagramme/services/class_diagram_layout.h"
#include "modules/diagramme/services/diagram_store.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

ClassRelationKind offeredKind(ClassRelationKind kind)
{
    return kind == ClassRelationKind::realization ? ClassRelationKind::inheritance : kind;
}

constexpr ClassPortSide kSides[] = {ClassPortSide::n, ClassPortSide::e, ClassPortSide::s, ClassPortSide::w};

void retargetAll(ClassDiagramDocument &document)
{
    for (auto &r : document.relations) {
        const UmlClass *from = document.classById(r.fromId);
        const UmlClass *to = document.classById(r.toId);
        if (from && to)
            retargetClassRelationPorts(r, *from, *to);
    }
}

} // namespace

void ClassDiagramEditor::setDocument(ClassDiagramDocument document)
{
    m_document = std::move(document);
    QStringList ids;
    for (const auto &c : m_document.classes)
        ids << c.id;
    for (const auto &r : m_document.relations)
        ids << r.id;
    m_idCounter = DiagramStore::maxIdSeq(ids) + 1;
    m_history.clear();
    m_selectedClass.reset();
    m_selectedRelation.reset();
    m_dragSource.reset();
    m_dragPoint.reset();
}

void ClassDiagramEditor::selectClass(const QString &id)
{
    if (m_viewOnly)
        return;
    m_selectedClass = id;
    m_selectedRelation.reset();
}

void ClassDiagramEditor::selectRelation(const QString &id, bool clearConnect)
{
    if (m_viewOnly)
        return;
    if (clearConnect) {
        m_dragSource.reset();
        m_dragPoint.reset();
    }
    m_selectedRelation = id;
    m_selectedClass.reset();
    for (const auto &r : m_document.relations)
        if (r.id == id) {
            m_currentKind = offeredKind(r.kind);
            break;
        }
}

void ClassDiagramEditor::clearSelection()
{
    m_selectedClass.reset();
    m_selectedRelation.reset();
}

void ClassDiagramEditor::chooseKind(ClassRelationKind kind)
{
    if (!edit())
        return;
    m_currentKind = offeredKind(kind);
    if (m_selectedRelation)
        for (auto &r : m_document.relations)
            if (r.id == *m_selectedRelation)
                r.kind = m_currentKind;
}

QString ClassDiagramEditor::nextId(const QString &prefix)
{
    return prefix + QLatin1Char('_') + QString::number(m_idCounter++);
}

bool ClassDiagramEditor::remember()
{
    if (m_viewOnly)
        return false;
    m_history.push(m_document);
    return true;
}

bool ClassDiagramEditor::edit()
{
    return remember();
}

bool ClassDiagramEditor::undo()
{
    return !m_viewOnly && restore(m_history.undo(m_document));
}

bool ClassDiagramEditor::redo()
{
    return !m_viewOnly && restore(m_history.redo(m_document));
}

bool ClassDiagramEditor::restore(std::optional<ClassDiagramDocument> snapshot)
{
    if (!snapshot)
        return false;
    // Undo restores the document only: the chosen kind of the next relation stays.
    const auto kind = m_currentKind;
    auto keep = std::move(m_history);
    setDocument(std::move(*snapshot));
    m_history = std::move(keep);
    m_currentKind = kind;
    return true;
}

QPointF ClassDiagramEditor::defaultPosition(int k)
{
    return {72.0 + 44.0 * (k % 4), 96.0 + 36.0 * (k % 3)};
}

int ClassDiagramEditor::nextDefaultNumber(bool isInterface) const
{
    return int(std::count_if(m_document.classes.begin(), m_document.classes.end(),
                             [&](const UmlClass &c) { return c.isInterface == isInterface; }))
        + 1;
}

QString ClassDiagramEditor::addClass(bool isInterface, const QString &name, std::optional<QPointF> at,
                                     const UmlClass *match)
{
    if (!edit())
        return {};
    const QPointF pos = at.value_or(defaultPosition(int(m_document.classes.size())));
    std::optional<QList<ClassMember>> members;
    if (match) {
        // A solution class of the same name brings its kind, flag and members along.
        isInterface = match->isInterface;
        members = match->members;
    } else if (isInterface) {
        ClassMember op;
        op.name = QStringLiteral("operation");
        op.type = QStringLiteral("void");
        op.kind = ClassMemberKind::method;
        members = QList<ClassMember>{op};
    }
    const QString id = nextId(isInterface ? QStringLiteral("i") : QStringLiteral("c"));
    m_document.classes.append(UmlClass(id, name, pos, isInterface, match && match->isAbstract, members));
    m_selectedClass = id;
    m_selectedRelation.reset();
    return id;
}

bool ClassDiagramEditor::deleteSelected()
{
    if (m_viewOnly)
        return false;
    if (m_selectedRelation) {
        edit();
        const QString id = *m_selectedRelation;
        m_document.relations.removeIf([&](const ClassRelation &r) { return r.id == id; });
        m_selectedRelation.reset();
        return true;
    }
    if (m_selectedClass) {
        edit();
        const QString id = *m_selectedClass;
        m_document.classes.removeIf([&](const UmlClass &c) { return c.id == id; });
        m_document.relations.removeIf([&](const ClassRelation &r) { return r.fromId == id || r.toId == id; });
        m_selectedClass.reset();
        return true;
    }
    return false;
}

bool ClassDiagramEditor::arrange()
{
    if (m_viewOnly || m_document.classes.isEmpty())
        return false;
    const DiagramPositions positions = layoutClassDiagram(m_document);
    edit();
    for (auto &c : m_document.classes)
        if (positions.contains(c.id))
            c.position = positions.value(c.id);
    retargetAll(m_document);
    // Sides whose routed lines cut no class and run along no other line where one pair does,
    // and meet few others at a port, where the multiplicities stand.
    diagramChooseLinkSidesOf(m_document.classes, m_document.relations, [](ClassRelation &r, auto sides) {
        r.fromSide = toClassPortSide(sides.first);
        r.toSide = toClassPortSide(sides.second);
    }, false, true);
    spreadClassRelationPorts(m_document);
    placeClassMultiplicities(m_document);
    return true;
}

void ClassDiagramEditor::moveClass(const QString &id, QPointF delta)
{
    if (m_viewOnly || m_dragSource)
        return;
    if (UmlClass *c = m_document.classById(id))
        c->position += delta;
}

void ClassDiagramEditor::resizeClass(const QString &id, ResizeEdge edge, QPointF delta)
{
    if (m_viewOnly)
        return;
    UmlClass *c = m_document.classById(id);
    if (!c)
        return;
    const QSizeF size = c->size();
    double left = c->position.x(), top = c->position.y();
    double right = left + size.width(), bottom = top + size.height();
    const bool west = edge == ResizeEdge::w || edge == ResizeEdge::nw || edge == ResizeEdge::sw;
    const bool east = edge == ResizeEdge::e || edge == ResizeEdge::ne || edge == ResizeEdge::se;
    const bool north = edge == ResizeEdge::n || edge == ResizeEdge::nw || edge == ResizeEdge::ne;
    const bool south = edge == ResizeEdge::s || edge == ResizeEdge::sw || edge == ResizeEdge::se;
    if (west)
        left += delta.x();
    if (east)
        right += delta.x();
    if (north)
        top += delta.y();
    if (south)
        bottom += delta.y();
    const double minH = c->autoHeight();
    if (right - left < UmlClass::kMinWidth) {
        if (west)
            left = right - UmlClass::kMinWidth;
        if (east)
            right = left + UmlClass::kMinWidth;
    }
    if (bottom - top < minH) {
        if (north)
            top = bottom - minH;
        if (south)
            bottom = top + minH;
    }
    if (right - left > UmlClass::kMaxWidth) {
        if (west)
            left = right - UmlClass::kMaxWidth;
        if (east)
            right = left + UmlClass::kMaxWidth;
    }
    if (bottom - top > UmlClass::kMaxHeight) {
        if (north)
            top = bottom - UmlClass::kMaxHeight;
        if (south)
            bottom = top + UmlClass::kMaxHeight;
    }
    left = std::max(left, 8.0);
    top = std::max(top, 8.0);
    c->position = {left, top};
    c->boxWidth = right - left;
    c->boxHeight = bottom - top;
}

void ClassDiagramEditor::startPortDrag(const QString &classId, ClassPortSide side)
{
    if (m_viewOnly)
        return;
    const UmlClass *c = m_document.classById(classId);
    if (!c)
        return;
    m_dragSource = PortRef{classId, side};
    m_dragPoint = classPort(*c, side);
    m_selectedClass.reset();
    m_selectedRelation.reset();
}

void ClassDiagramEditor::updatePortDrag(QPointF point)
{
    if (m_dragSource)
        m_dragPoint = point;
}

std::optional<QString> ClassDiagramEditor::endPortDrag(QPointF point)
{
    const auto source = m_dragSource;
    m_dragSource.reset();
    m_dragPoint.reset();
    if (!source)
        return std::nullopt;
    std::optional<PortRef> target = nearestPortAt(point, source->classId);
    // A drop inside another box links to it as well, at its port nearest to the drop; the
    // topmost box (drawn last) wins.
    for (auto c = m_document.classes.crbegin(); !target && c != m_document.classes.crend(); ++c) {
        if (c->id == source->classId || !c->rect().contains(point))
            continue;
        double best = std::numeric_limits<double>::max();
        for (ClassPortSide side : kSides) {
            const QPointF d = classPort(*c, side) - point;
            if (const double dist = std::hypot(d.x(), d.y()); dist < best) {
                best = dist;
                target = PortRef{c->id, side};
            }
        }
    }
    if (!target)
        return std::nullopt;
    return linkPorts(source->classId, source->side, target->classId, target->side);
}

std::optional<ClassDiagramEditor::PortRef> ClassDiagramEditor::nearestPortAt(QPointF point,
                                                                             const QString &excludedId) const
{
    double best = kPortCatch;
    std::optional<PortRef> result;
    for (const auto &c : m_document.classes) {
        if (c.id == excludedId)
            continue;
        for (ClassPortSide side : kSides) {
            const QPointF d = classPort(c, side) - point;
            const double dist = std::hypot(d.x(), d.y());
            if (dist < best) {
                best = dist;
                result = PortRef{c.id, side};
            }
        }
    }
    return result;
}

std::optional<QString> ClassDiagramEditor::linkPorts(const QString &fromId, ClassPortSide fromSide, const QString &toId,
                                                     ClassPortSide toSide)
{
    if (fromId == toId || !edit())
        return std::nullopt;
    ClassRelation r;
    r.id = nextId(QStringLiteral("r"));
    r.fromId = fromId;
    r.toId = toId;
    r.kind = offeredKind(m_currentKind);
    r.fromSide = fromSide;
    r.toSide = toSide;
    r.fromMultT = 0.18;
    r.fromMultSide = -1;
    r.toMultT = 0.82;
    r.toMultSide = -1;
    m_document.relations.append(r);
    m_dragSource.reset();
    m_dragPoint.reset();
    m_selectedRelation.reset();
    placeClassMultiplicities(m_document);
    return r.id;
}

std::optional<QString> ClassDiagramEditor::hitRelation(QPointF point) const
{
    double best = kRelationCatch;
    std::optional<QString> result;
    for (const auto &r : m_document.relations) {
        const QList<QPointF> path = classRelationPath(m_document, r);
        double d = std::numeric_limits<double>::infinity();
        for (qsizetype i = 1; i < path.size(); ++i)
            d = std::min(d, diagramDistToSegment(point, path[i - 1], path[i]));
        if (d < best) {
            best = d;
            result = r.id;
        }
    }
    return result;
}

void ClassDiagramEditor::reverse(ClassRelation &r)
{
    std::swap(r.fromId, r.toId);
    std::swap(r.fromSide, r.toSide);
    std::swap(r.fromPortShift, r.toPortShift);
    std::swap(r.fromMult, r.toMult);
    std::swap(r.fromMultSide, r.toMultSide);
}

bool ClassDiagramEditor::reverseSelectedRelation()
{
    if (m_viewOnly || !m_selectedRelation)
        return false;
    auto it = std::find_if(m_document.relations.begin(), m_document.relations.end(),
                           [&](const ClassRelation &r) { return r.id == *m_selectedRelation; });
    if (it == m_document.relations.end())
        return false;
    const int index = int(it - m_document.relations.begin());
    edit();
    reverse(m_document.relations[index]);
    return true;
}

bool ClassDiagramEditor::applyRelationDialog(const QString &relationId, const QString &fromMult,
                                             const QString &toMult, bool reverseIt)
{
    if (m_viewOnly)
        return false;
    for (int i = 0; i < m_document.relations.size(); ++i) {
        if (m_document.relations[i].id != relationId)
            continue;
        edit();
        ClassRelation &r = m_document.relations[i];
        r.fromMult = fromMult;
        r.toMult = toMult;
        if (reverseIt)
            reverse(r);
        // New texts take a clear place beside the line, off the classes' rows.
        placeClassMultiplicities(m_document);
        return true;
    }
    return false;
}

void ClassDiagramEditor::moveMultLabel(const QString &relationId, bool fromLabel, double t, int side)
{
    if (m_viewOnly || m_dragSource)
        return;
    for (auto &r : m_document.relations)
        if (r.id == relationId) {
            if (fromLabel) {
                r.fromMultT = std::clamp(t, 0.1, 0.34);
                r.fromMultSide = side;
            } else {
                r.toMultT = std::clamp(t, 0.66, 0.9);
                r.toMultSide = side;
            }
        }
}

void ClassDiagramEditor::applyClassDialogTo(UmlClass &cls, const ClassDialogResult &result)
{
    const QString name = result.name.trimmed();
    if (!name.isEmpty())
        cls.name = name;
    cls.isInterface = result.isInterface;
    const bool anyAbstractMethod = std::any_of(result.members.begin(), result.members.end(),
                                               [](const ClassMember &m) { return m.isMethod() && m.isAbstract; });
    cls.isAbstract = !result.isInterface && (result.isAbstract || anyAbstractMethod);
    QList<ClassMember> members;
    for (ClassMember m : result.members) {
        m.name = m.name.trimmed();
        if (m.name.isEmpty())
            continue;
        if (result.isInterface && m.isMethod())
            m.isAbstract = false;
        members.append(m);
    }
    ClassMembersOrder::attributesThenMethods(members);
    if (members.isEmpty()) {
        ClassMember id;
        id.name = QStringLiteral("id");
        id.type = QStringLiteral("int");
        id.visibility = ClassVisibility::private_;
        members.append(id);
    }
    cls.members = members;
}

bool ClassDiagramEditor::applyClassDialog(const QString &classId, const ClassDialogResult &result)
{
    if (m_viewOnly || !m_document.classById(classId))
        return false;
    edit();
    applyClassDialogTo(*m_document.classById(classId), result);
    return true;
}

void ClassDiagramEditor::addDialogMember(QList<ClassMember> &members, ClassMemberKind kind)
{
    const bool method = kind == ClassMemberKind::method;
    const auto count = std::count_if(members.begin(), members.end(),
                                     [method](const ClassMember &m) { return m.isMethod() == method; });
    ClassMember m;
    m.kind = kind;
    m.name = (method ? QStringLiteral("methode") : QStringLiteral("attribut")) + QString::number(count + 1);
    m.type = method ? QStringLiteral("void") : QStringLiteral("String");
    if (method)
        members.append(m);
    else
        ClassMembersOrder::insertByKind(members, m);
}
