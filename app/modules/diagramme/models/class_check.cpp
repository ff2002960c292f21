/*
 * Compares a drawn class diagram with the solution and reports classes, members and relations as
 * three scored parts, or as ids to highlight. Both routes first rename the drawing's classes and
 * members to the solution's names where the task text allows it, then compare by normalised keys
 * instead of ids, since ids mean something only within their own document. Relation keys contain
 * class names, so the renaming has to come before them. Members are matched more loosely: only
 * what the task text states has to agree, and the rest is settled by counting.
 */
#include "modules/diagramme/models/class_check.h"

#include "modules/diagramme/models/class_exercise.h"
#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "exam/instructor_exam.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// Classes by class key in first-seen order; a later class with the same key replaces the
// earlier one as the value.
struct ClassMap {
    // Each key once, which gives the loops over classes a repeatable order that the hash alone
    // doesn't have.
    QStringList keys;
    // Points into the document's class list, so the document must outlive the map and its classes
    // must not be added, removed or reassigned meanwhile.
    QHash<QString, const UmlClass *> byKey;

    explicit ClassMap(const ClassDiagramDocument &doc)
    {
        for (const UmlClass &c : doc.classes) {
            const QString key = diagramLabelKey(c.name);
            if (!byKey.contains(key))
                keys.append(key);
            byKey.insert(key, &c);
        }
    }
    bool contains(const QString &key) const { return byKey.contains(key); }
};

// The given diagram with every class and member name that stands for one of the solution's (in a
// form the task text writes) renamed to it.
ClassDiagramDocument acceptedForm(const ClassDiagramDocument &expected, const ClassDiagramDocument &given)
{
    // The renaming works on a copy, so the learner's own wording stays available for the summary.
    ClassDiagramDocument out = given;
    diagram_check_support::readBoxesAndItems(expected.classes, out.classes, DiagramTextWords(expected.taskText),
                                             &UmlClass::members);
    return out;
}

// As a set, a relation drawn twice counts once, and the order of drawing has no effect.
QSet<QString> relationKeys(const ClassDiagramDocument &doc)
{
    QSet<QString> out;
    for (const ClassRelation &r : doc.relations)
        out.insert(ClassDiagramExerciseChecker::relationKey(r, doc));
    return out;
}

// Keys taken from a QSet come in no fixed order; sorting keeps the reported text the same from run
// to run.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// A negative limit shows everything. The limit cuts from the end, so the caller sorts the keys
// first to get a stable selection.
QStringList displays(const QStringList &keys, qsizetype limit = -1)
{
    QStringList out;
    for (const QString &key : keys) {
        if (limit >= 0 && out.size() >= limit)
            break;
        out.append(ClassDiagramExerciseChecker::relationDisplay(key));
    }
    return out;
}

// Gives for example "fehlt: A, B · extra: C"; a side without entries is left out, and with both
// empty the text is empty.
QString missingAndExtra(const QStringList &missing, const QStringList &extra)
{
    QStringList parts;
    if (!missing.isEmpty())
        parts.append(QStringLiteral("fehlt: ") + missing.join(QStringLiteral(", ")));
    if (!extra.isEmpty())
        parts.append(QStringLiteral("extra: ") + extra.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral(" · "));
}

// Realization shares the key name of inheritance, so either one is accepted where the solution has
// the other.
QString kindKeyName(ClassRelationKind kind)
{
    return classEnumName(kind == ClassRelationKind::realization ? ClassRelationKind::inheritance : kind);
}

// "*" and "0..*" say the same.
QString multiplicityKey(const QString &multiplicity)
{
    const QString key = diagramLabelKey(multiplicity);
    return key == QLatin1String("0..*") ? QStringLiteral("*") : key;
}

// The order of parameters is part of the key: the same two parameters swapped give a different
// key.
QString parametersKey(const ClassMember &m)
{
    QStringList params;
    for (const MethodParameter &p : m.parameters)
        params.append(diagramLabelKey(p.name) + QLatin1Char(':') + diagramLabelKey(p.type));
    return params.join(QLatin1Char(','));
}

// A drawn member matches a solution member in what the task text states of it.
bool matchesStated(const ClassMember &expected, const ClassMember &given)
{
    if (expected.isMethod() != given.isMethod())
        return false;
    if (expected.nameStated && diagramLabelKey(expected.name) != diagramLabelKey(given.name))
        return false;
    if (expected.typeStated && diagramLabelKey(expected.type) != diagramLabelKey(given.type))
        return false;
    return !expected.isMethod() || !expected.parametersStated || parametersKey(expected) == parametersKey(given);
}

// A missing member as the task text states it: its type and parameters only where it gives them.
// Parameters left open show as "(…)".
QString statedDisplay(const ClassMember &m)
{
    ClassMember shown = m;
    if (!m.typeStated)
        shown.type.clear();
    // A method that has no parameters in the solution keeps its plain "()", since there is nothing
    // left open to show.
    const bool openParameters = m.isMethod() && !m.parametersStated && !m.parameters.isEmpty();
    if (openParameters)
        shown.parameters.clear();
    // With the parameters cleared, memberDisplay writes "()" directly after the trimmed name, so
    // the replacement below hits exactly those two characters: "add(x: int)" becomes "add()" and
    // then "add(…)". A change to the format of memberDisplay must be carried over here.
    QString out = ClassDiagramExerciseChecker::memberDisplay(shown);
    if (openParameters)
        out.replace(m.name.trimmed().size(), 2, QStringLiteral("(…)"));
    return out;
}

// The caller passes a count of at least 1, for example "1 Attribut" or "2 Methoden".
QString freeMembersMissing(qsizetype count, bool methods)
{
    if (methods)
        return QString::number(count) + (count == 1 ? QStringLiteral(" Methode") : QStringLiteral(" Methoden"));
    return QString::number(count) + (count == 1 ? QStringLiteral(" Attribut") : QStringLiteral(" Attribute"));
}

} // namespace

// The leading "a" or "m" keeps an attribute apart from a method of the same name, and the
// parameters keep overloads apart. Visibility and the abstract flag are not part of the key, so
// they have no influence on which members count as the same.
QString ClassDiagramExerciseChecker::memberKey(const ClassMember &m)
{
    return (m.isMethod() ? QStringLiteral("m") : QStringLiteral("a")) + QLatin1Char(':') + diagramLabelKey(m.name) +
           QLatin1Char(':') + diagramLabelKey(m.type) + QLatin1Char(':') + (m.isMethod() ? parametersKey(m) : QString());
}

QString ClassDiagramExerciseChecker::relationKey(const ClassRelation &r, const ClassDiagramDocument &doc)
{
    const auto nameOf = [&](const QString &id) {
        // An end whose class isn't in the document falls back to its id, so the relation still
        // gets a key.
        const UmlClass *c = doc.classById(id);
        return diagramLabelKey(c ? c->name : id);
    };
    QString from = nameOf(r.fromId);
    QString to = nameOf(r.toId);
    QString fromMult = multiplicityKey(r.fromMult);
    QString toMult = multiplicityKey(r.toMult);
    QString names;
    if (r.kind == ClassRelationKind::association || r.kind == ClassRelationKind::dependency) {
        // An undirected line: the ends in a fixed order, each keeping its multiplicity.
        if (to < from) {
            std::swap(from, to);
            std::swap(fromMult, toMult);
        }
        names = from + QLatin1Char('-') + to;
    } else {
        names = from + QStringLiteral("->") + to;
    }
    return kindKeyName(r.kind) + QLatin1Char(':') + names + QLatin1Char(':') + fromMult + QLatin1Char('/') + toMult;
}

QString ClassDiagramExerciseChecker::relationDisplay(const QString &key)
{
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return key;
    static const QHash<QString, QString> words = {
        {QStringLiteral("association"), QStringLiteral("Assoziation")},
        {QStringLiteral("aggregation"), QStringLiteral("Aggregation")},
        {QStringLiteral("composition"), QStringLiteral("Komposition")},
        {QStringLiteral("inheritance"), QStringLiteral("Vererbung")},
        {QStringLiteral("realization"), QStringLiteral("Vererbung")},
        {QStringLiteral("dependency"), QStringLiteral("Abhängigkeit")},
    };
    return words.value(key.left(colon), QStringLiteral("Assoziation")) + key.mid(colon);
}

// A parameter with only a name or only a type shows that one alone, and one with neither is
// dropped, as in "add(x: int, y): bool". A blank member type leaves out the colon as well.
QString ClassDiagramExerciseChecker::memberDisplay(const ClassMember &m)
{
    QString out = m.name.trimmed();
    if (m.isMethod()) {
        QStringList params;
        for (const MethodParameter &p : m.parameters) {
            const QString name = p.name.trimmed();
            const QString type = p.type.trimmed();
            if (!name.isEmpty() && !type.isEmpty())
                params.append(name + QStringLiteral(": ") + type);
            else if (!name.isEmpty() || !type.isEmpty())
                params.append(name.isEmpty() ? type : name);
        }
        out += QLatin1Char('(') + params.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    const QString type = m.type.trimmed();
    if (!type.isEmpty())
        out += QStringLiteral(": ") + type;
    return out;
}

DiagramExerciseCheckResult ClassDiagramExerciseChecker::check(const ClassDiagramDocument &expected,
                                                              const ClassDiagramDocument &drawn)
{
    // Everything compared below uses this renamed copy; the class maps hold pointers into it, so
    // it has to live until the end of the check.
    const ClassDiagramDocument given = acceptedForm(expected, drawn);
    const ClassMap expectedClasses(expected);
    const ClassMap givenClasses(given);

    // Classes.
    QStringList missingClasses, extraClasses;
    for (const QString &key : expectedClasses.keys) {
        if (!givenClasses.contains(key))
            missingClasses.append(expectedClasses.byKey[key]->name);
    }
    for (const QString &key : givenClasses.keys) {
        if (!expectedClasses.contains(key))
            extraClasses.append(givenClasses.byKey[key]->name);
    }
    missingClasses = sorted(missingClasses);
    extraClasses = sorted(extraClasses);
    const bool classesOk = missingClasses.isEmpty() && extraClasses.isEmpty();

    // Members: only what the solution has counts; members added beyond it are not reported.
    int memberTotal = 0, matched = 0;
    QStringList problems;
    for (const QString &classKey : expectedClasses.keys) {
        const UmlClass *cls = expectedClasses.byKey[classKey];
        QStringList memberKeys;
        QHash<QString, const ClassMember *> members;
        // Solution members with the same key count once; the later one supplies the flags for what
        // is stated.
        for (const ClassMember &m : cls->members) {
            const QString key = memberKey(m);
            if (!members.contains(key))
                memberKeys.append(key);
            members.insert(key, &m);
        }
        // Added before looking for the drawn class, so the members of a missing class still count
        // towards the total and can't be matched.
        memberTotal += int(memberKeys.size());
        const UmlClass *givenClass = givenClasses.byKey.value(classKey);
        if (!givenClass) {
            problems.append(cls->name + QStringLiteral(": Klasse fehlt"));
            continue;
        }
        // Members with a stated name first, each taking one drawn member; members whose name
        // is the learner's choice then count by kind among the drawn members left over.
        QList<bool> used(givenClass->members.size(), false);
        // Index 0 counts attributes and index 1 methods, by the value of isMethod().
        qsizetype freeExpected[2] = {0, 0};
        for (const QString &key : memberKeys) {
            const ClassMember &expectedMember = *members[key];
            if (!expectedMember.nameStated) {
                ++freeExpected[expectedMember.isMethod()];
                continue;
            }
            // Takes the first drawn member that fits and isn't taken yet, so one drawn member
            // can't satisfy two solution members.
            qsizetype found = -1;
            for (qsizetype i = 0; i < givenClass->members.size() && found < 0; ++i) {
                if (!used[i] && matchesStated(expectedMember, givenClass->members[i]))
                    found = i;
            }
            if (found >= 0) {
                used[found] = true;
                ++matched;
            } else {
                problems.append(cls->name + QStringLiteral(": fehlt ") + statedDisplay(expectedMember));
            }
        }
        // Whatever no named member claimed is available for the free ones, which is why this count
        // comes after the loop above.
        qsizetype freeGiven[2] = {0, 0};
        for (qsizetype i = 0; i < givenClass->members.size(); ++i) {
            if (!used[i])
                ++freeGiven[givenClass->members[i].isMethod()];
        }
        // With 2 free attributes in the solution and 1 left over in the drawing, matched grows by
        // 1 and the problem reads "fehlt 1 Attribut". Surplus drawn members are capped by the
        // minimum, so they can't make up for a gap elsewhere.
        for (const int methods : {0, 1}) {
            matched += int(std::min(freeExpected[methods], freeGiven[methods]));
            if (freeGiven[methods] < freeExpected[methods])
                problems.append(cls->name + QStringLiteral(": fehlt ") +
                                freeMembersMissing(freeExpected[methods] - freeGiven[methods], methods == 1));
        }
    }
    // A solution without members leaves nothing to match, so this part then follows the classes.
    // Otherwise each member must be matched and no extra class drawn, since the members of an
    // extra class are not looked at above.
    const bool membersOk =
        (memberTotal == 0 && classesOk) || (memberTotal > 0 && matched == memberTotal && extraClasses.isEmpty());

    // Relations.
    const QSet<QString> expectedRelations = relationKeys(expected);
    const QSet<QString> givenRelations = relationKeys(given);
    QStringList missingRelations, extraRelations;
    for (const QString &key : expectedRelations) {
        if (!givenRelations.contains(key))
            missingRelations.append(key);
    }
    for (const QString &key : givenRelations) {
        if (!expectedRelations.contains(key))
            extraRelations.append(key);
    }
    // Sorted before displays() cuts the lists to 3 missing and 2 extra relations, so the same ones
    // are named each time.
    missingRelations = sorted(missingRelations);
    extraRelations = sorted(extraRelations);
    const bool relationsOk = missingRelations.isEmpty() && extraRelations.isEmpty();

    QStringList expectedNames;
    for (const UmlClass &c : expected.classes)
        expectedNames.append(c.name);

    DiagramExerciseCheckResult result;
    // Each part holds label, given text, expected text and verdict. When members fail, at most the
    // first four problems are shown, in the order of the solution's classes.
    result.parts = {
        {QStringLiteral("Klassen"),
         classesOk ? QStringLiteral("%1 ok").arg(given.classes.size()) : missingAndExtra(missingClasses, extraClasses),
         expectedNames.join(QStringLiteral(", ")), classesOk},
        {QStringLiteral("Element"),
         membersOk          ? QStringLiteral("%1/%2 ok").arg(matched).arg(memberTotal)
         : problems.isEmpty() ? QStringLiteral("%1/%2").arg(matched).arg(memberTotal)
                              : problems.mid(0, 4).join(QStringLiteral(" · ")),
         QStringLiteral("%1 Attribute/Methoden").arg(memberTotal), membersOk},
        {QStringLiteral("Beziehungen"),
         relationsOk ? QStringLiteral("%1 ok").arg(given.relations.size())
                     : missingAndExtra(displays(missingRelations, 3), displays(extraRelations, 2)),
         sorted(displays(QStringList(expectedRelations.begin(), expectedRelations.end()))).join(QStringLiteral(", ")),
         relationsOk},
    };
    result.total = int(result.parts.size());
    result.correct = int(std::count_if(result.parts.cbegin(), result.parts.cend(),
                                       [](const DiagramPartScore &p) { return p.ok; }));
    // Uses the drawing as the learner made it, so the summary shows their own names and not the
    // accepted ones.
    result.summary = ClassDiagramExerciseGenerator::summary(drawn);
    return result;
}

// Scores come from check(), while the attached JSON is the unrenamed drawing.
QString ClassDiagramExerciseChecker::instructorPayload(const ClassDiagramDocument &expected,
                                                       const ClassDiagramDocument &given)
{
    QList<InstructorExamPart> parts;
    for (const DiagramPartScore &p : check(expected, given).parts)
        parts.append({p.label, p.given, p.expected, p.ok});
    return instructorExamParts(parts, QStringLiteral("umlClass"), given.toJson());
}

// Missing ids belong to the solution and extra ids to the drawing, so the two kinds must be looked
// up in different documents. Members have no share in the highlight.
DiagramDiffHighlight ClassDiagramExerciseChecker::diffHighlight(const ClassDiagramDocument &expected,
                                                                const ClassDiagramDocument &drawn)
{
    const ClassDiagramDocument given = acceptedForm(expected, drawn);
    const ClassMap expectedClasses(expected);
    const ClassMap givenClasses(given);
    DiagramDiffHighlight out;
    for (const QString &key : expectedClasses.keys) {
        if (!givenClasses.contains(key))
            out.missingNodeIds.insert(expectedClasses.byKey[key]->id);
    }
    for (const QString &key : givenClasses.keys) {
        if (!expectedClasses.contains(key))
            out.extraNodeIds.insert(givenClasses.byKey[key]->id);
    }
    const QSet<QString> expectedRelations = relationKeys(expected);
    const QSet<QString> givenRelations = relationKeys(given);
    // Walks the relations themselves instead of the key sets, because a key carries no id;
    // relations with equal keys are therefore all marked. Each key is built with the document its
    // relation comes from, as the class ids resolve only there.
    for (const ClassRelation &r : expected.relations) {
        if (!givenRelations.contains(relationKey(r, expected)))
            out.missingLinkIds.insert(r.id);
    }
    for (const ClassRelation &r : given.relations) {
        if (!expectedRelations.contains(relationKey(r, given)))
            out.extraLinkIds.insert(r.id);
    }
    return out;
}
