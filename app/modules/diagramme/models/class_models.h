#pragma once

#include "modules/diagramme/utils/diagram_geometry.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <utility>

struct DiagramRouteTrace;

// The class-diagram document: classes with their members, and relations between them by class
// id. A mutable tree of plain values; a deep copy is a JSON round trip. Enumerations are stored
// by value name, including the trailing underscore of the visibility names ("public_").

enum class ClassMemberKind { attribute, method };
enum class ClassVisibility { public_, private_, protected_, package_ };
enum class ClassRelationKind { association, aggregation, composition, inheritance, dependency, realization };
enum class ClassPortSide { n, e, s, w };

QString classEnumName(ClassMemberKind v);
QString classEnumName(ClassVisibility v);
QString classEnumName(ClassRelationKind v);
QString classEnumName(ClassPortSide v);
// "ClassVisibility.public_" and the like.
QString classEnumText(ClassMemberKind v);
QString classEnumText(ClassVisibility v);
QString classEnumText(ClassRelationKind v);
QString classEnumText(ClassPortSide v);

// "+" public, "-" private, "#" protected, "~" package.
QString classVisibilitySymbol(ClassVisibility v);

DiagramNesw toDiagramNesw(ClassPortSide side);
ClassPortSide toClassPortSide(DiagramNesw side);

struct MethodParameter {
    QString name;
    QString type;

    // "name: type", or whichever of the two is not blank.
    QString display() const;

    nlohmann::ordered_json toJson() const;
    static MethodParameter fromJson(const nlohmann::ordered_json &j);
};

struct ClassMember {
    QString name;
    QString type;          // attribute type or return type; may be empty
    ClassMemberKind kind = ClassMemberKind::attribute;
    ClassVisibility visibility = ClassVisibility::public_;
    bool isAbstract = false;
    QList<MethodParameter> parameters;
    // What an exercise's task text states of this member of a solution: what it does not state
    // is the learner's choice and is not compared. Drawn documents keep all three true.
    bool nameStated = true;
    bool typeStated = true;        // attribute type or return type
    bool parametersStated = true;

    bool isMethod() const { return kind == ClassMemberKind::method; }
    // ": type", or empty for a blank type.
    QString typeDisplay() const;
    // "name" for an attribute, "name(a: int, b)" for a method.
    QString signatureLabel() const;

    nlohmann::ordered_json toJson() const;
    static ClassMember fromJson(const nlohmann::ordered_json &j);
};

namespace ClassMembersOrder {
// Stable partition: everything that is not a method first.
void attributesThenMethods(QList<ClassMember> &members);
// An attribute right after the last attribute, a method at the end.
void insertByKind(QList<ClassMember> &members, const ClassMember &member);
} // namespace ClassMembersOrder

struct UmlClass {
    static constexpr double kDefaultWidth = 200;
    static constexpr double kMinWidth = 140, kMaxWidth = 560;
    static constexpr double kMinHeight = 80, kMaxHeight = 720;

    QString id;
    QString name = QStringLiteral("Klasse");
    bool isInterface = false;
    bool isAbstract = false;
    QPointF position;
    std::optional<double> boxWidth;   // set by resizing; absent: automatic
    std::optional<double> boxHeight;
    QList<ClassMember> members;       // attributes first, then methods

    UmlClass() = default;
    // Without a member list the class gets the private attribute "id: int"; a given list is put
    // into the order attributes-then-methods.
    UmlClass(QString id, QString name, QPointF position, bool isInterface = false, bool isAbstract = false,
             std::optional<QList<ClassMember>> members = std::nullopt, std::optional<double> boxWidth = std::nullopt,
             std::optional<double> boxHeight = std::nullopt);

    QList<ClassMember> attributes() const;
    QList<ClassMember> methods() const;
    double autoHeight() const;
    QSizeF size() const;
    QRectF rect() const { return {position, size()}; }
    QPointF center() const { return rect().center(); }

    nlohmann::ordered_json toJson() const;
    static UmlClass fromJson(const nlohmann::ordered_json &j);
};

struct ClassRelation {
    QString id;
    QString fromId;
    QString toId;
    ClassRelationKind kind = ClassRelationKind::association;
    QString fromMult;
    QString toMult;
    QString label;
    std::optional<ClassPortSide> fromSide;
    std::optional<ClassPortSide> toSide;
    // Where the line meets its side, off the side's middle, as a share of the side's length
    // (within kMaxPortShift either way; only with a side): "Anordnen" spreads the lines that
    // meet one side, so that each end has room for its multiplicity.
    double fromPortShift = 0;
    double toPortShift = 0;
    double fromMultT = 0.18;
    int fromMultSide = -1;
    double toMultT = 0.82;
    int toMultSide = -1;
    // Whether the user dragged that multiplicity to its place, which the board then keeps; a
    // place the board chose is chosen again by its rules once the drawing is opened or a class
    // dragged comes to rest.
    bool fromMultMoved = false;
    bool toMultMoved = false;

    // The place of the multiplicity at the from or the to end, in its range along the line.
    DiagramLineLabel multLabel(bool fromEnd) const;

    nlohmann::ordered_json toJson() const;
    static ClassRelation fromJson(const nlohmann::ordered_json &j);
};

struct ClassDiagramDocument {
    QString title = QStringLiteral("Klassendiagramm");
    QList<UmlClass> classes;
    QList<ClassRelation> relations;
    // In a solution: the task text it answers, whose own words a learner may use for its names
    // (DiagramNameReader); empty elsewhere.
    QString taskText = {};

    const UmlClass *classById(const QString &id) const;
    UmlClass *classById(const QString &id);

    nlohmann::ordered_json toJson() const;
    // Throws DiagramFormatError for a value of the wrong type; never returns half a document.
    static ClassDiagramDocument fromJson(const nlohmann::ordered_json &j);
    // The same without an exception: nothing, and the reason in error, for an unreadable document.
    static std::optional<ClassDiagramDocument> tryFromJson(const nlohmann::ordered_json &j, QString *error = nullptr);
};

// --- Box and relation geometry ---------------------------------------------------------------

inline constexpr double kMaxPortShift = 0.4;
// The middle of the side, or the point `shift` (a share of the side's length) beside it.
QPointF classPort(const UmlClass &cls, ClassPortSide side, double shift = 0);
QPointF classEdgeToward(const UmlClass &cls, QPointF p);
// Start of a relation: relationEnd(from, to, fromSide, fromPortShift); its end:
// relationEnd(to, from, toSide, toPortShift).
QPointF relationEnd(const UmlClass &cls, const UmlClass &other, std::optional<ClassPortSide> side, double shift = 0);
ClassPortSide facingPort(const UmlClass &cls, QPointF p);
// The drawn line of a relation, from its start to its end: where both ports are chosen, routed
// round the other classes (`others`; the document's other classes in the first form), else
// straight. A line that touches no other class stays straight.
QList<QPointF> classRelationPath(const ClassDiagramDocument &document, const ClassRelation &relation,
                                 DiagramRouteTrace *trace = nullptr);
QList<QPointF> classRelationPath(const ClassRelation &relation, const UmlClass &from, const UmlClass &to,
                                 const QList<QRectF> &others, DiagramRouteTrace *trace = nullptr);
// classRelationPath(document, relation) for many relations of one document, its classes read
// once (an index by id and every box) instead of once a relation. The classes must stay as
// they were; the relations may change.
class ClassRelationRouter {
public:
    explicit ClassRelationRouter(const ClassDiagramDocument &document);
    QList<QPointF> path(const ClassRelation &relation, DiagramRouteTrace *trace = nullptr) const;

private:
    const ClassDiagramDocument &m_document;
    QHash<QString, qsizetype> m_index;
    QList<QRectF> m_boxes;
};
// The piece of a relation's line its multiplicity at one end sits beside: the first piece from
// that end long enough to hold a chip clear of the box, else the longest.
std::pair<QPointF, QPointF> classMultSegment(const QList<QPointF> &path, bool fromEnd);
// The box a multiplicity's place is found for and centred by, a generous estimate instead of a
// font (scenarios are read on servers and in tests without a screen, and the places must not
// depend on installed fonts): the board's and the PDF's text lies within it.
QSizeF classMultChipSize(const QString &text);
// The centre of a multiplicity's text at its place beside the piece of the relation's line at
// one end (classMultSegment).
QPointF classMultCentre(const QList<QPointF> &path, bool fromEnd, const DiagramLineLabel &place, const QString &text);
// Chooses both ports from the present box positions (after an automatic arrangement).
void retargetClassRelationPorts(ClassRelation &relation, const UmlClass &from, const UmlClass &to);
// Spreads the ends of the relations that meet one side of a class along it, in the order of
// where their lines go, so that no two share a point; an end alone on its side meets its middle.
void spreadClassRelationPorts(ClassDiagramDocument &document);
// The search request of the multiplicity at one end of a relation drawn along `path` (of no
// size where that end shows none: it keeps the others off the line).
DiagramLabelRequest classMultRequest(const ClassRelation &relation, const QList<QPointF> &path, bool fromEnd);
// Moves each multiplicity, within its end's range of the line, to a place that covers no class
// (its members' texts), no other multiplicity and no other relation's line, where its present
// place does. With `moves`, only those it picks (by relation, end and present chip) move; the
// others stay where they are and are kept clear of.
using ClassMultChoice = std::function<bool(const ClassRelation &relation, bool fromEnd, const QRectF &chip)>;
void placeClassMultiplicities(ClassDiagramDocument &document, const ClassMultChoice &moves = {});
