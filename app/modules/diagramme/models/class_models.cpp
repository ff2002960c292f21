/*
 * Converts class diagrams to and from JSON and works out where relation lines and multiplicity
 * chips lie. Reading starts at ClassDiagramDocument::fromJson and descends through classes,
 * members and relations by shared key readers; a value of the wrong type throws, and tryFromJson
 * turns that into an empty result. For drawing, a relation's sides and port shifts fix its end
 * points, routing bends the line round the other class boxes, and the finished path decides where
 * multiplicities can stand. Ports are therefore chosen first, then spread along their sides, and
 * multiplicities are placed last, since each step reads what the one before stored.
 */
#include "modules/diagramme/models/class_models.h"

#include "modules/diagramme/models/diagram_json_read.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/json_util.h"

#include <QHash>
#include <QLineF>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Finds the value by comparing with classEnumName, so reading accepts exactly the spellings that
// writing produces. The comparison is case-sensitive, and an unknown name gives nullopt, which
// leaves the fallback to the caller.
template <class E, std::size_t N>
std::optional<E> byName(const std::array<E, N> &values, const QString &name)
{
    for (E v : values) {
        if (classEnumName(v) == name)
            return v;
    }
    return std::nullopt;
}

// These tables are what byName searches: an enumeration value left out of its table can be written
// but is not recognised when read back.
constexpr std::array kMemberKinds = {ClassMemberKind::attribute, ClassMemberKind::method};
constexpr std::array kVisibilities = {ClassVisibility::public_, ClassVisibility::private_, ClassVisibility::protected_,
                                      ClassVisibility::package_};
constexpr std::array kRelationKinds = {ClassRelationKind::association, ClassRelationKind::aggregation,
                                       ClassRelationKind::composition, ClassRelationKind::inheritance,
                                       ClassRelationKind::dependency, ClassRelationKind::realization};
constexpr std::array kPortSides = {ClassPortSide::n, ClassPortSide::e, ClassPortSide::s, ClassPortSide::w};

// Marked noreturn because the readers below go on to use the iterator right after the check; the
// exception must end the read.
[[noreturn]] void typeError(const char *key, const char *what)
{
    throw DiagramFormatError(std::string("\"") + key + "\" must be " + what);
}

// Missing or null: def; a text: the text; anything else: a type error.
QString text(const ordered_json &j, const char *key, const QString &def = {})
{
    // An empty text counts as present and is returned as it is; def stands in for a missing or
    // null key alone.
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return def;
    if (!it->is_string())
        typeError(key, "a text");
    return QString::fromStdString(it->get<std::string>());
}

// For ids, which have no usable default: missing and null are errors here as well. An empty text
// still passes.
QString requiredText(const ordered_json &j, const char *key)
{
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        typeError(key, "a text");
    return QString::fromStdString(it->get<std::string>());
}

// Keeps "not given" apart from an empty text, which text() cannot do once its default is empty.
std::optional<QString> optionalText(const ordered_json &j, const char *key)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        typeError(key, "a text");
    return QString::fromStdString(it->get<std::string>());
}

// Missing or null reads as false. Numbers are not taken for truth values: 1 is a type error.
bool boolean(const ordered_json &j, const char *key)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return false;
    if (!it->is_boolean())
        typeError(key, "true or false");
    return it->get<bool>();
}

// Accepts whole numbers as well as fractions; both come back as double. Missing or null gives
// nullopt, so each caller picks its own default.
std::optional<double> optionalReal(const ordered_json &j, const char *key)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number())
        typeError(key, "a number");
    return it->get<double>();
}

// The object entries of the list at key, in order; other entries are dropped.
template <class T>
QList<T> objects(const ordered_json &j, const char *key)
{
    QList<T> out;
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return out;
    if (!it->is_array())
        typeError(key, "a list");
    // Dropping applies to entries that are not objects. An object whose own fromJson throws ends
    // the whole read, so one class without an id makes the document fail.
    for (const ordered_json &entry : *it) {
        if (entry.is_object())
            out.append(T::fromJson(entry));
    }
    return out;
}

// Compared, not converted: a value of any type that names no enumeration value gives def.
template <class E, std::size_t N>
E lenientEnum(const ordered_json &j, const char *key, const std::array<E, N> &values, E def)
{
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        return def;
    return byName(values, QString::fromStdString(it->get<std::string>())).value_or(def);
}

// The label's side of the line, brought to a valid value by diagramLabelSide; without a stored
// number it is -1.
int side(const ordered_json &j, const char *key)
{
    const std::optional<double> v = optionalReal(j, key);
    return v ? diagramLabelSide(*v) : -1;
}

double portShift(const ordered_json &j, const char *key)
{
    const double v = optionalReal(j, key).value_or(0);
    // The finite check has to come before the clamp: NaN compares false with both limits and would
    // pass through std::clamp unchanged. An infinite value becomes 0, the middle of the side, and
    // not the nearest limit.
    return std::isfinite(v) ? std::clamp(v, -kMaxPortShift, kMaxPortShift) : 0;
}

// Counterpart of objects(): keeps the order, and an empty list is written as [] and not as null,
// because the array is created up front.
template <class T>
ordered_json list(const QList<T> &items)
{
    ordered_json out = ordered_json::array();
    for (const T &item : items)
        out.push_back(item.toJson());
    return out;
}

// An empty or unknown name falls back to association. The caller reads the name with text(), so a
// kind that is no text at all throws, unlike the member enumerations read by lenientEnum.
ClassRelationKind parseRelationKind(const QString &name)
{
    const ClassRelationKind kind = byName(kRelationKinds, name).value_or(ClassRelationKind::association);
    // Realization is drawn and checked, but documents hold it as inheritance.
    return kind == ClassRelationKind::realization ? ClassRelationKind::inheritance : kind;
}

} // namespace

// These names are the stored form in documents. Changing one makes existing documents fall back to
// the reader's default for that value.
QString classEnumName(ClassMemberKind v)
{
    return v == ClassMemberKind::method ? QStringLiteral("method") : QStringLiteral("attribute");
}

// The trailing underscore belongs to the stored name. A document holding "private" without it
// matches nothing, and the member is read as public_.
QString classEnumName(ClassVisibility v)
{
    switch (v) {
    case ClassVisibility::public_:
        return QStringLiteral("public_");
    case ClassVisibility::private_:
        return QStringLiteral("private_");
    case ClassVisibility::protected_:
        return QStringLiteral("protected_");
    case ClassVisibility::package_:
        return QStringLiteral("package_");
    }
    return QStringLiteral("public_");
}

QString classEnumName(ClassRelationKind v)
{
    switch (v) {
    case ClassRelationKind::association:
        return QStringLiteral("association");
    case ClassRelationKind::aggregation:
        return QStringLiteral("aggregation");
    case ClassRelationKind::composition:
        return QStringLiteral("composition");
    case ClassRelationKind::inheritance:
        return QStringLiteral("inheritance");
    case ClassRelationKind::dependency:
        return QStringLiteral("dependency");
    case ClassRelationKind::realization:
        return QStringLiteral("realization");
    }
    return QStringLiteral("association");
}

// Taken from the shared compass names, so that class ports and the general diagram code spell a
// side alike; byName relies on the same text when reading.
QString classEnumName(ClassPortSide v)
{
    return diagramNeswName(toDiagramNesw(v));
}

// The qualified form, such as "ClassMemberKind.method". Documents hold the bare name from
// classEnumName, and byName does not recognise this longer one.
QString classEnumText(ClassMemberKind v)
{
    return QStringLiteral("ClassMemberKind.") + classEnumName(v);
}
QString classEnumText(ClassVisibility v)
{
    return QStringLiteral("ClassVisibility.") + classEnumName(v);
}
QString classEnumText(ClassRelationKind v)
{
    return QStringLiteral("ClassRelationKind.") + classEnumName(v);
}
QString classEnumText(ClassPortSide v)
{
    return QStringLiteral("ClassPortSide.") + classEnumName(v);
}

// The UML signs for visibility. A value outside the enumeration gives an empty text.
QString classVisibilitySymbol(ClassVisibility v)
{
    switch (v) {
    case ClassVisibility::public_: return QStringLiteral("+");
    case ClassVisibility::private_: return QStringLiteral("-");
    case ClassVisibility::protected_: return QStringLiteral("#");
    case ClassVisibility::package_: return QStringLiteral("~");
    }
    return {};
}

// Converts by number, here and in the reverse direction below. Both enumerations must therefore
// give the same side the same number; reordering one of them would silently turn ports to other
// sides.
DiagramNesw toDiagramNesw(ClassPortSide side)
{
    return static_cast<DiagramNesw>(static_cast<int>(side));
}

ClassPortSide toClassPortSide(DiagramNesw side)
{
    return static_cast<ClassPortSide>(static_cast<int>(side));
}

// --- Parameters and members -------------------------------------------------------------------

QString MethodParameter::display() const
{
    // Trimmed for display only; the stored name and type keep their spaces. Name "x" with type
    // "int" gives "x: int", one blank part gives the other alone, and two blank parts give an
    // empty text.
    const QString n = name.trimmed(), t = type.trimmed();
    if (n.isEmpty())
        return t;
    if (t.isEmpty())
        return n;
    return n + QStringLiteral(": ") + t;
}

ordered_json MethodParameter::toJson() const
{
    // ordered_json keeps keys in the order they are assigned, so the order of these lines, and of
    // those in the other toJson methods, is the order in the saved text.
    ordered_json j = ordered_json::object();
    j["name"] = name;
    j["type"] = type;
    return j;
}

MethodParameter MethodParameter::fromJson(const ordered_json &j)
{
    return {text(j, "name"), text(j, "type")};
}

QString ClassMember::typeDisplay() const
{
    // The colon comes with the type, so a caller can append the result to a name without checking
    // whether there is a type.
    const QString t = type.trimmed();
    return t.isEmpty() ? QString() : QStringLiteral(": ") + t;
}

// Attributes give the bare name, methods the name with brackets even without parameters. The
// parameters (a, int), (b, blank) and (blank, blank) of "add" give "add(a: int, b)": the last one
// is skipped, so no stray comma appears. The return type is left to typeDisplay.
QString ClassMember::signatureLabel() const
{
    if (!isMethod())
        return name.trimmed();
    QStringList params;
    for (const MethodParameter &p : parameters) {
        const QString d = p.display();
        if (!d.isEmpty())
            params << d;
    }
    return name.trimmed() + QLatin1Char('(') + params.join(QStringLiteral(", ")) + QLatin1Char(')');
}

ordered_json ClassMember::toJson() const
{
    ordered_json j = ordered_json::object();
    j["name"] = name;
    j["type"] = type;
    j["kind"] = classEnumName(kind);
    j["visibility"] = classEnumName(visibility);
    j["isAbstract"] = isAbstract;
    j["parameters"] = list(parameters);
    // Only solutions of exercises carry these, so saved diagrams keep their form.
    if (!nameStated)
        j["nameStated"] = false;
    if (!typeStated)
        j["typeStated"] = false;
    if (!parametersStated)
        j["parametersStated"] = false;
    return j;
}

ClassMember ClassMember::fromJson(const ordered_json &j)
{
    ClassMember m;
    m.name = text(j, "name");
    m.type = text(j, "type");
    m.kind = lenientEnum(j, "kind", kMemberKinds, ClassMemberKind::attribute);
    m.visibility = lenientEnum(j, "visibility", kVisibilities, ClassVisibility::public_);
    m.isAbstract = boolean(j, "isAbstract");
    m.parameters = objects<MethodParameter>(j, "parameters");
    // A plain boolean() would read a missing key as false. These flags default to true, matching
    // toJson, which writes them only when false.
    const auto stated = [&](const char *key) {
        const auto it = j.find(key);
        return it == j.end() || it->is_null() || boolean(j, key);
    };
    m.nameStated = stated("nameStated");
    m.typeStated = stated("typeStated");
    m.parametersStated = stated("parametersStated");
    return m;
}

// The partition is stable, so attributes keep their order among themselves and so do methods.
void ClassMembersOrder::attributesThenMethods(QList<ClassMember> &members)
{
    std::stable_partition(members.begin(), members.end(), [](const ClassMember &m) { return !m.isMethod(); });
}

void ClassMembersOrder::insertByKind(QList<ClassMember> &members, const ClassMember &member)
{
    if (member.isMethod()) {
        members.append(member);
        return;
    }
    // An attribute goes right after the last attribute, or to the front when there is none. In a
    // mixed list of attribute, method, attribute, method, the place is index 3; the existing
    // members are not regrouped.
    qsizetype at = 0;
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (!members[i].isMethod())
            at = i + 1;
    }
    members.insert(at, member);
}

// --- Classes ----------------------------------------------------------------------------------

UmlClass::UmlClass(QString id, QString name, QPointF position, bool isInterface, bool isAbstract,
                   std::optional<QList<ClassMember>> givenMembers, std::optional<double> boxWidth,
                   std::optional<double> boxHeight)
    : id(std::move(id)), name(std::move(name)), isInterface(isInterface), isAbstract(isAbstract),
      position(position), boxWidth(boxWidth), boxHeight(boxHeight)
{
    // No list and an empty list differ: without one the class starts with a private "id: int",
    // while an empty one gives a class without members. A given list is regrouped, attributes
    // first.
    if (givenMembers) {
        members = *givenMembers;
        ClassMembersOrder::attributesThenMethods(members);
    } else {
        ClassMember idField;
        idField.name = QStringLiteral("id");
        idField.type = QStringLiteral("int");
        idField.visibility = ClassVisibility::private_;
        members = {idField};
    }
}

QList<ClassMember> UmlClass::attributes() const
{
    QList<ClassMember> out;
    for (const ClassMember &m : members) {
        if (m.kind == ClassMemberKind::attribute)
            out.append(m);
    }
    return out;
}

QList<ClassMember> UmlClass::methods() const
{
    QList<ClassMember> out;
    for (const ClassMember &m : members) {
        if (m.isMethod())
            out.append(m);
    }
    return out;
}

// Height needed to show all members. One row is counted per member, one for the divider when both
// kinds occur, and one more. One attribute and one method in a plain class give (2 + 1 + 1) * 18 +
// 42 = 114; an interface or abstract class adds 14. The limits apply last, so a very long list
// does not grow the box past kMaxHeight.
double UmlClass::autoHeight() const
{
    qsizetype attributeCount = 0, methodCount = 0;
    for (const ClassMember &m : members)
        (m.isMethod() ? methodCount : attributeCount)++;
    const int divider = attributeCount > 0 && methodCount > 0 ? 1 : 0;
    const int stereotype = isInterface || isAbstract ? 14 : 0;
    const double h = static_cast<double>(members.size() + divider + 1) * 18 + 42 + stereotype;
    return qBound(kMinHeight, h, kMaxHeight);
}

// A stored height can enlarge the box but not cut off members: with an automatic height of 114, a
// stored 90 still gives 114, within the limits. The stored value itself stays, so it takes effect
// again when members are removed. The width does not depend on the content.
QSizeF UmlClass::size() const
{
    const double auto_ = autoHeight();
    const double w = qBound(kMinWidth, boxWidth.value_or(kDefaultWidth), kMaxWidth);
    const double h = qBound(kMinHeight, qMax(boxHeight.value_or(auto_), auto_), kMaxHeight);
    return {w, h};
}

ordered_json UmlClass::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["name"] = name;
    j["isInterface"] = isInterface;
    j["isAbstract"] = isAbstract;
    j["position"] = offsetToJson(position);
    // Written only when set, so a box without a stored size keeps following the defaults and its
    // content after loading.
    if (boxWidth)
        j["boxWidth"] = *boxWidth;
    if (boxHeight)
        j["boxHeight"] = *boxHeight;
    j["members"] = list(members);
    return j;
}

UmlClass UmlClass::fromJson(const ordered_json &j)
{
    const QString id = requiredText(j, "id");
    const QString name = text(j, "name", QStringLiteral("Klasse"));
    const bool isInterface = boolean(j, "isInterface");
    const bool isAbstract = boolean(j, "isAbstract");
    // A missing position is passed on as a JSON null, which leaves the default position to
    // offsetFromJson.
    const QPointF position = offsetFromJson(j.contains("position") ? j.at("position") : ordered_json());
    const std::optional<double> width = optionalReal(j, "boxWidth");
    const std::optional<double> height = optionalReal(j, "boxHeight");
    // The list from objects() is a given list even when empty, so a stored class without members
    // does not receive the constructor's "id" attribute.
    return UmlClass(id, name, position, isInterface, isAbstract, objects<ClassMember>(j, "members"), width, height);
}

// --- Relations and the document ---------------------------------------------------------------

DiagramLineLabel ClassRelation::multLabel(bool fromEnd) const
{
    // The end is chosen by the flag, not by the text. The reader's defaults for t, 0.18 and 0.82,
    // lie between the two numbers passed for their end.
    return fromEnd ? DiagramLineLabel(fromMultT, fromMultSide, 0.1, 0.34) : DiagramLineLabel(toMultT, toMultSide, 0.66, 0.9);
}

ordered_json ClassRelation::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["fromId"] = fromId;
    j["toId"] = toId;
    j["kind"] = classEnumName(kind);
    j["fromMult"] = fromMult;
    j["toMult"] = toMult;
    j["label"] = label;
    // Optional keys are left out when they hold their default. The reader gives the same defaults
    // back: no side, shift 0, not moved.
    if (fromSide)
        j["fromSide"] = classEnumName(*fromSide);
    if (toSide)
        j["toSide"] = classEnumName(*toSide);
    if (fromPortShift != 0)
        j["fromPortShift"] = fromPortShift;
    if (toPortShift != 0)
        j["toPortShift"] = toPortShift;
    j["fromMultT"] = fromMultT;
    j["fromMultSide"] = fromMultSide;
    j["toMultT"] = toMultT;
    j["toMultSide"] = toMultSide;
    if (fromMultMoved)
        j["fromMultMoved"] = true;
    if (toMultMoved)
        j["toMultMoved"] = true;
    return j;
}

ClassRelation ClassRelation::fromJson(const ordered_json &j)
{
    ClassRelation r;
    r.id = requiredText(j, "id");
    r.fromId = requiredText(j, "fromId");
    r.toId = requiredText(j, "toId");
    r.kind = parseRelationKind(text(j, "kind"));
    r.fromMult = text(j, "fromMult");
    r.toMult = text(j, "toMult");
    r.label = text(j, "label");
    // An unknown side name leaves the side empty instead of failing, so the line then runs from
    // the box edge towards the other class. A value that is no text throws.
    if (const auto s = optionalText(j, "fromSide"))
        r.fromSide = byName(kPortSides, *s);
    if (const auto s = optionalText(j, "toSide"))
        r.toSide = byName(kPortSides, *s);
    r.fromPortShift = portShift(j, "fromPortShift");
    r.toPortShift = portShift(j, "toPortShift");
    // Taken as stored, without limits, unlike the port shifts above.
    r.fromMultT = optionalReal(j, "fromMultT").value_or(0.18);
    r.fromMultSide = side(j, "fromMultSide");
    r.toMultT = optionalReal(j, "toMultT").value_or(0.82);
    r.toMultSide = side(j, "toMultSide");
    r.fromMultMoved = boolean(j, "fromMultMoved");
    r.toMultMoved = boolean(j, "toMultMoved");
    return r;
}

// With duplicate ids the first class wins. The pointer leads into the list and is valid only until
// the list is changed or the document goes away.
const UmlClass *ClassDiagramDocument::classById(const QString &id) const
{
    for (const UmlClass &c : classes) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

UmlClass *ClassDiagramDocument::classById(const QString &id)
{
    // Through the writing accessors, so a copy sharing the list is not changed with it.
    for (UmlClass &c : classes)
        if (c.id == id)
            return &c;
    return nullptr;
}

ordered_json ClassDiagramDocument::toJson() const
{
    ordered_json j = ordered_json::object();
    j["title"] = title;
    j["classes"] = list(classes);
    j["relations"] = list(relations);
    if (!taskText.isEmpty())
        j["taskText"] = taskText;
    return j;
}

ClassDiagramDocument ClassDiagramDocument::fromJson(const ordered_json &j)
{
    // Checked first because the key lookups below expect an object.
    if (!j.is_object())
        throw DiagramFormatError("a class diagram must be a JSON object");
    ClassDiagramDocument doc;
    doc.title = text(j, "title", QStringLiteral("Klassendiagramm"));
    doc.classes = objects<UmlClass>(j, "classes");
    doc.relations = objects<ClassRelation>(j, "relations");
    doc.taskText = diagram_json::taskText(j);
    return doc;
}

// For callers that must not see exceptions from malformed content. The message goes to error when
// one is given; on success error is left untouched, so the returned optional is what tells the
// outcome.
std::optional<ClassDiagramDocument> ClassDiagramDocument::tryFromJson(const ordered_json &j, QString *error)
{
    try {
        return fromJson(j);
    } catch (const DiagramFormatError &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
    } catch (const nlohmann::json::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

// --- Geometry ---------------------------------------------------------------------------------

QPointF classPort(const UmlClass &cls, ClassPortSide side, double shift)
{
    const QRectF r = cls.rect();
    shift = std::clamp(shift, -kMaxPortShift, kMaxPortShift);
    const double x = r.center().x() + shift * r.width(), y = r.center().y() + shift * r.height();
    switch (side) {
    case ClassPortSide::n:
        return {x, r.top()};
    case ClassPortSide::e:
        return {r.right(), y};
    case ClassPortSide::s:
        return {x, r.bottom()};
    case ClassPortSide::w:
        return {r.left(), y};
    }
    return r.center();
}

QPointF classEdgeToward(const UmlClass &cls, QPointF p)
{
    return diagramEdgeToward(cls.rect(), p);
}

// With a fixed side the end stays at its port wherever the other class lies. Without one it slides
// along the edge as the other class moves, and the shift has no effect.
QPointF relationEnd(const UmlClass &cls, const UmlClass &other, std::optional<ClassPortSide> side, double shift)
{
    return side ? classPort(cls, *side, shift) : classEdgeToward(cls, other.center());
}

namespace {

// Coordinates turned so that `side` faces down: x along the side, y outwards.
struct OutwardFrame {
    // The side of the class the line leaves from; in() and out() are inverses for the same side.
    // For w, the point (3, 5) becomes (5, -3), and out() turns it back into (3, 5).
    ClassPortSide side;

    QPointF in(QPointF p) const
    {
        switch (side) {
        case ClassPortSide::n:
            return {p.x(), -p.y()};
        case ClassPortSide::e:
            return {p.y(), p.x()};
        case ClassPortSide::s:
            return p;
        case ClassPortSide::w:
            return {p.y(), -p.x()};
        }
        return p;
    }
    QPointF out(QPointF q) const
    {
        switch (side) {
        case ClassPortSide::n:
            return {q.x(), -q.y()};
        case ClassPortSide::e:
            return {q.y(), q.x()};
        case ClassPortSide::s:
            return q;
        case ClassPortSide::w:
            return {-q.y(), q.x()};
        }
        return q;
    }
    // Turning can swap the corners, which would give a negative width or height; normalized()
    // restores top below bottom, as the comparisons in runInOwnLane need.
    QRectF in(const QRectF &r) const { return QRectF(in(r.topLeft()), in(r.bottomRight())).normalized(); }
    QRectF out(const QRectF &r) const { return QRectF(out(r.topLeft()), out(r.bottomRight())).normalized(); }
};

// A line whose stub out of a class turns along the row runs just beyond it, where the
// multiplicities of the other lines out of that side of the classes it passes stand. Past
// another class that near, that run moves out into the free band beyond the row (or a lane's
// width out where nothing lies beyond), so that it reads as a line of its own. `fromEnd`: the
// run after the path's first stub, else the one before its last.
QList<QPointF> runInOwnLane(QList<QPointF> path, bool fromEnd, ClassPortSide side, const QRectF &from,
                            const QRectF &to, const QList<QRectF> &others, DiagramRouteTrace *trace)
{
    // A run this near a class's edge lies among its multiplicities.
    constexpr double kAmongChips = 60;
    // How far beyond the row the lane looks for the next classes, and its place without any.
    constexpr double kReach = 240, kLoneLane = 56;
    // Its share of the band beyond the row: a run between two classes of the row goes two
    // fifths out, a run into one class's side a quarter, so that the two never meet, and a run
    // from the row beyond comes no nearer than a fifth of the band.
    constexpr double kAcrossShare = 0.4, kIntoShare = 0.25;
    // The shape looked for needs four points: line end, end of the stub, turn, and the point after
    // it. Shorter paths have no run to move.
    const qsizetype n = path.size();
    if (n < 4)
        return path;
    // Counts points from the chosen end, so the same code serves both ends: with fromEnd false,
    // at(0) is the last point. It returns a reference, through which the run is moved later on.
    const auto at = [&](qsizetype k) -> QPointF & { return path[fromEnd ? k : n - 1 - k]; };
    const OutwardFrame frame{side};
    // From here on a larger y means farther out of the class, whichever side it is, so "beyond" is
    // a single comparison for all four sides.
    const QPointF end = frame.in(at(0)), stub = frame.in(at(1)), turn = frame.in(at(2)), next = frame.in(at(3));
    const double run = stub.y();
    // Out of the class, along the row, then back towards it (or into the other class).
    if (std::abs(end.x() - stub.x()) > 0.01 || std::abs(turn.y() - run) > 0.01 || std::abs(turn.x() - next.x()) > 0.01
        || run <= end.y() || next.y() >= run)
        return path;
    // The stretch the run covers along the row. Only boxes overlapping it matter; one that merely
    // touches its end does not count.
    const double lo = std::min(stub.x(), turn.x()), hi = std::max(stub.x(), turn.x());
    const auto spans = [&](const QRectF &o) { return o.right() > lo && o.left() < hi; };
    double row = frame.in(fromEnd ? from : to).bottom();
    bool passes = false;
    // A box counts as passed when it begins inside the run and its outer edge lies less than 60
    // before the run or beyond it. The row's edge then moves out to the farthest of these boxes.
    for (const QRectF &other : others)
        if (const QRectF o = frame.in(other); spans(o) && o.top() < run && o.bottom() > run - kAmongChips) {
            passes = true;
            row = std::max(row, o.bottom());
        }
    if (!passes)
        return path;
    // The class at the other end is not among others, so it is checked separately. If it stands in
    // the same row, the lane has to clear it too.
    const QRectF far = frame.in(fromEnd ? to : from);
    if (spans(far) && far.top() < run)
        row = std::max(row, far.bottom());
    // The nearest box beyond the row limits the band. If the value stays at row + kReach, no box
    // was found within reach.
    double beyond = row + kReach;
    for (const QRectF &other : others)
        if (const QRectF o = frame.in(other); spans(o) && o.top() > row)
            beyond = std::min(beyond, o.top());
    // Records the area the decision looked at, even when the run is then left where it is.
    if (trace)
        trace->channels << frame.out(QRectF(QPointF(lo, run - kAmongChips), QPointF(hi, row + kReach)).adjusted(-2, -2, 2, 2));
    // With four points the run joins both stubs directly. With a row edge at 200 and the next
    // class at 300, such a run goes to 240 and one of a longer path to 225; with nothing beyond,
    // they go to 256 and 235.
    const double share = n == 4 ? kAcrossShare : kIntoShare;
    const double lane = beyond < row + kReach ? row + share * (beyond - row) : row + kLoneLane * share / kAcrossShare;
    // The run is only ever moved outwards. Moving it in would bring it closer to the
    // multiplicities it should leave.
    if (lane <= run)
        return path;
    const QList<QPointF> kept = path;
    // Both points of the run move together and keep their place along the side, so the stub and
    // the return leg grow longer and all corners stay square.
    at(1) = frame.out(QPointF(stub.x(), lane));
    at(2) = frame.out(QPointF(turn.x(), lane));
    if (trace)
        trace->tested << path;
    // The moved run may meet boxes that the routed path had avoided, so it is kept only when
    // diagramPathCuts finds none; otherwise the routed path comes back.
    return diagramPathCuts(path, from, to, others) == 0 ? path : kept;
}

} // namespace

QList<QPointF> classRelationPath(const ClassRelation &relation, const UmlClass &from, const UmlClass &to,
                                 const QList<QRectF> &others, DiagramRouteTrace *trace)
{
    const QPointF a = relationEnd(from, to, relation.fromSide, relation.fromPortShift);
    const QPointF b = relationEnd(to, from, relation.toSide, relation.toPortShift);
    // Without both sides there is no direction to leave or enter by, and a relation of a class
    // with itself has no second box to route to. Both get the plain two-point line.
    if (&from == &to || relation.fromId == relation.toId || !relation.fromSide || !relation.toSide)
        return {a, b};
    QList<QPointF> path = diagramRouteLink(a, toDiagramNesw(*relation.fromSide), from.rect(), b,
                                           toDiagramNesw(*relation.toSide), to.rect(), others, false, trace);
    // Each end is treated in turn, the second call working on the first one's result. On a
    // four-point path both calls look at the same run, so the second sees it where the first has
    // put it.
    path = runInOwnLane(std::move(path), true, *relation.fromSide, from.rect(), to.rect(), others, trace);
    return runInOwnLane(std::move(path), false, *relation.toSide, from.rect(), to.rect(), others, trace);
}

QList<QPointF> classRelationPath(const ClassDiagramDocument &document, const ClassRelation &relation,
                                 DiagramRouteTrace *trace)
{
    const UmlClass *from = document.classById(relation.fromId);
    const UmlClass *to = document.classById(relation.toId);
    // A relation whose class is missing gives an empty path, which callers have to treat as "no
    // line".
    if (!from || !to)
        return {};
    QList<QRectF> others;
    others.reserve(document.classes.size());
    // Compared by address, not by id, so just the two boxes the line joins are left out as
    // obstacles.
    for (const UmlClass &c : document.classes)
        if (&c != from && &c != to)
            others << c.rect();
    return classRelationPath(relation, *from, *to, others, trace);
}

// Looks up ids and computes boxes once, for callers that route many relations. The boxes are those
// at construction: after a class is moved, resized, added or removed, a new router is needed.
ClassRelationRouter::ClassRelationRouter(const ClassDiagramDocument &document) : m_document(document)
{
    m_index.reserve(document.classes.size());
    m_boxes.reserve(document.classes.size());
    for (qsizetype i = 0; i < document.classes.size(); ++i) {
        // The first class of an id, as classById finds it.
        if (!m_index.contains(document.classes[i].id))
            m_index.insert(document.classes[i].id, i);
        m_boxes << document.classes[i].rect();
    }
}

QList<QPointF> ClassRelationRouter::path(const ClassRelation &relation, DiagramRouteTrace *trace) const
{
    // The indexes serve both the class list and m_boxes, which were filled in the same order. An
    // unknown id gives -1 and so an empty path, as in the overload that takes a document.
    const qsizetype f = m_index.value(relation.fromId, -1), t = m_index.value(relation.toId, -1);
    if (f < 0 || t < 0)
        return {};
    QList<QRectF> others;
    others.reserve(m_boxes.size());
    for (qsizetype k = 0; k < m_boxes.size(); ++k)
        if (k != f && k != t)
            others << m_boxes[k];
    return classRelationPath(relation, m_document.classes[f], m_document.classes[t], others, trace);
}

// Chooses the piece of a path a multiplicity stands at: the first segment from its end that is at
// least 48 long, or the longest when none is. With segments of 20, 100 and 300, the start gets the
// one of 100 and the other end the last 140 of the one of 300.
std::pair<QPointF, QPointF> classMultSegment(const QList<QPointF> &path, bool fromEnd)
{
    // A short stub out of a box leaves no room beside it for a chip off the box.
    constexpr double kRoom = 48;
    const qsizetype n = path.size() - 1;
    if (n < 1)
        return {};
    // A multiplicity sits by its line's end: of a long segment, only the piece next to that end.
    constexpr double kNearEnd = 140;
    // The piece keeps the path's direction for both ends, so positions along it count the same
    // way. A segment of length 0 returns before the division.
    const auto nearEnd = [&](QPointF a, QPointF b) -> std::pair<QPointF, QPointF> {
        const double length = QLineF(a, b).length();
        if (length <= kNearEnd)
            return {a, b};
        const QPointF piece = (b - a) * (kNearEnd / length);
        return fromEnd ? std::pair(a, a + piece) : std::pair(b - piece, b);
    };
    qsizetype longest = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = fromEnd ? k : n - 1 - k;
        const double length = QLineF(path[i], path[i + 1]).length();
        if (length >= kRoom)
            return nearEnd(path[i], path[i + 1]);
        if (length > QLineF(path[longest], path[longest + 1]).length())
            longest = i;
    }
    return nearEnd(path[longest], path[longest + 1]);
}

ClassPortSide facingPort(const UmlClass &cls, QPointF p)
{
    return toClassPortSide(facingDiagramNesw(cls.rect(), p));
}

// Picks both sides anew from where the classes lie; the port shifts stay as they were and need
// spreading afterwards.
void retargetClassRelationPorts(ClassRelation &relation, const UmlClass &from, const UmlClass &to)
{
    const QPointF d = to.center() - from.center();
    const double dx = d.x(), dy = d.y();
    switch (relation.kind) {
    case ClassRelationKind::inheritance:
    case ClassRelationKind::realization:
        // Inheritance prefers to run vertically, even when the classes lie somewhat more sideways:
        // with dx 100, a dy of 60 is enough. As y grows downwards, dy > 0 means the target is
        // below, so the line leaves by the lower side. Coinciding centres also end here, with n
        // and s.
        if (std::abs(dy) >= 0.6 * std::abs(dx)) {
            relation.fromSide = dy > 0 ? ClassPortSide::s : ClassPortSide::n;
            relation.toSide = dy > 0 ? ClassPortSide::n : ClassPortSide::s;
            return;
        }
        break;
    case ClassRelationKind::aggregation:
    case ClassRelationKind::composition:
        // The same preference turned sideways: for aggregation and composition, a dx of 60 against
        // a dy of 100 still gives left and right sides.
        if (std::abs(dx) >= 0.6 * std::abs(dy)) {
            relation.fromSide = dx > 0 ? ClassPortSide::e : ClassPortSide::w;
            relation.toSide = dx > 0 ? ClassPortSide::w : ClassPortSide::e;
            return;
        }
        break;
    default:
        break;
    }
    // Reached by the other kinds and by lines too far off their preferred direction; each end then
    // takes the side that faces the other class.
    relation.fromSide = facingPort(from, to.center());
    relation.toSide = facingPort(to, from.center());
}

// Shares each side of a class among the lines that meet it, in the order of where they lead, so
// that neighbouring lines do not cross at the box. Sides must be set beforehand.
void spreadClassRelationPorts(ClassDiagramDocument &document)
{
    struct End {
        // Points into the document's relation, so the list of relations must not change until the
        // shifts have been written.
        double *shift;
        double toward; // where the line goes, along the side
    };
    // Keyed by class and side, so lines starting at a side and lines ending there share it.
    std::map<std::pair<const UmlClass *, int>, QList<End>> sides;
    // A board's arrangement spreads them again for each side it tries.
    QHash<QString, const UmlClass *> byId;
    byId.reserve(document.classes.size());
    for (const UmlClass &c : std::as_const(document.classes))
        byId.insert(c.id, &c);
    for (ClassRelation &r : document.relations) {
        // Reset before the checks, so a relation that is skipped, with a missing class or both
        // ends at one class, does not keep an old shift.
        r.fromPortShift = r.toPortShift = 0;
        const UmlClass *from = byId.value(r.fromId);
        const UmlClass *to = byId.value(r.toId);
        if (!from || !to || from == to)
            continue;
        const auto along = [](ClassPortSide side, QPointF p) {
            return side == ClassPortSide::e || side == ClassPortSide::w ? p.y() : p.x();
        };
        if (r.fromSide)
            sides[{from, int(*r.fromSide)}].append({&r.fromPortShift, along(*r.fromSide, to->center())});
        if (r.toSide)
            sides[{to, int(*r.toSide)}].append({&r.toPortShift, along(*r.toSide, from->center())});
    }
    for (auto &[key, ends] : sides) {
        // Stable, so lines leading to the same position keep the document's order and do not swap
        // places from one call to the next.
        std::stable_sort(ends.begin(), ends.end(), [](const End &a, const End &b) { return a.toward < b.toward; });
        // Each in the middle of its share of the side; many, closer together, off the corners.
        const double n = double(ends.size()), outermost = 0.5 - 0.5 / n;
        // All ends are scaled alike instead of being clamped one by one, which would pile the
        // outer ones up at the limit. Four ends get -0.375, -0.125, 0.125 and 0.375 before
        // scaling; a single end gets 0.
        const double scale = outermost > kMaxPortShift ? kMaxPortShift / outermost : 1.0;
        for (qsizetype k = 0; k < ends.size(); ++k)
            *ends[k].shift = scale * ((double(k) + 0.5) / n - 0.5);
    }
}

// An estimate from the number of characters, without font metrics: "0..*" gives 4 * 7.5 + 14 = 44
// by 21. An empty text still gives a width of 14, so callers decide themselves whether a chip is
// shown.
QSizeF classMultChipSize(const QString &text)
{
    return {7.5 * double(text.size()) + 14, 21};
}

// Uses the same segment and chip size as classMultRequest, so a place found by the placement leads
// to the same spot here.
QPointF classMultCentre(const QList<QPointF> &path, bool fromEnd, const DiagramLineLabel &place, const QString &text)
{
    const auto [start, end] = classMultSegment(path, fromEnd);
    return diagramLineLabelRect({start, end, classMultChipSize(text), place, path}, place).center();
}

DiagramLabelRequest classMultRequest(const ClassRelation &relation, const QList<QPointF> &path, bool fromEnd)
{
    if (path.isEmpty())
        return {};
    const auto [start, end] = classMultSegment(path, fromEnd);
    const QString &text = fromEnd ? relation.fromMult : relation.toMult;
    // A relation without this multiplicity still keeps the others off its line.
    const bool shown = !text.trimmed().isEmpty();
    // An empty size marks a request without a chip; placeClassMultiplicities goes by it when it
    // decides which results to store.
    const QSizeF size = shown ? classMultChipSize(text) : QSizeF();
    // Within 50 of the line's end (the board's chip is narrower than the estimate and may lie a
    // few units farther).
    return {start, end, size, relation.multLabel(fromEnd), path, false, fromEnd ? path.first() : path.last(),
            shown ? 50.0 : 0.0};
}

// Collects a request for both ends of each routed line, has them placed together, and writes the
// places back. With moves set, a chip it refuses keeps its place and becomes an obstacle; without
// it, all shown chips may move.
void placeClassMultiplicities(ClassDiagramDocument &document, const ClassMultChoice &moves)
{
    struct Owner {
        ClassRelation *relation;
        bool fromEnd;
    };
    QList<DiagramLabelRequest> requests;
    // Runs parallel to requests: the same index means the same multiplicity. An entry without an
    // owner takes part in the placement, but its result is dropped.
    QList<std::optional<Owner>> owners;
    QList<QRectF> kept;
    const ClassRelationRouter router(document);
    for (ClassRelation &r : document.relations) {
        const QList<QPointF> path = router.path(r);
        if (path.isEmpty())
            continue;
        for (const bool fromEnd : {true, false}) {
            requests.append(classMultRequest(r, path, fromEnd));
            DiagramLabelRequest &request = requests.last();
            if (moves && !request.size.isEmpty()) {
                // The chip where it stands now, from the stored label place, so that moves can
                // decide by its present position.
                const QRectF chip = diagramLineLabelRect(request, request.label);
                if (!moves(r, fromEnd, chip)) {
                    // It stays: the others keep off it as off its line.
                    kept << chip;
                    request.size = QSizeF();
                }
            }
            // Must be appended for each request, with or without a chip; leaving one out would
            // shift all later places to the wrong relation.
            owners.append(!request.size.isEmpty() ? std::optional(Owner{&r, fromEnd}) : std::nullopt);
        }
    }
    QList<QRectF> obstacles = kept;
    // The boxes are grown by 2 on each side, so a chip does not end up flush against a class.
    for (const UmlClass &c : std::as_const(document.classes))
        obstacles << c.rect().adjusted(-2, -2, 2, 2);
    const QList<DiagramLineLabel> places = diagramPlaceLineLabels(requests, obstacles);
    for (qsizetype i = 0; i < owners.size(); ++i) {
        if (!owners[i])
            continue;
        ClassRelation &r = *owners[i]->relation;
        (owners[i]->fromEnd ? r.fromMultT : r.toMultT) = places[i].t;
        (owners[i]->fromEnd ? r.fromMultSide : r.toMultSide) = places[i].side;
    }
}
