/*
 * Puts diagram documents into German text for learners and lists the parts of a drawing that its
 * checker marks as wrong. Class diagrams are worded here, while the other kinds use the summary of
 * their own exercise generator. The list of wrong parts relies on the summary's layout: each line
 * starts with a heading and a colon, and those headings become the labels, so that a correction
 * and the full solution use the same terms. A document that cannot be read gives no result.
 */
#include "modules/instructor/tasks/instructor_diagram_words.h"

#include "modules/diagramme/models/activity_diagram_exercise.h"
#include "modules/diagramme/models/bpmn_diagram_exercise.h"
#include "modules/diagramme/models/class_exercise.h"
#include "modules/diagramme/models/diagram_check_words.h"
#include "modules/diagramme/models/epk_diagram_exercise.h"
#include "modules/diagramme/models/er_exercise.h"
#include "modules/diagramme/models/rel_exercise.h"
#include "modules/diagramme/models/seq_diagram_exercise.h"
#include "modules/diagramme/models/state_diagram_exercise.h"
#include "modules/diagramme/models/use_case_diagram_exercise.h"
#include "modules/instructor/tasks/instructor_diagram_scoring.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace InstructorDiagramWords {

namespace {

// A class diagram as its editor's summary has it, in words: members as "name: Typ" in
// parentheses, each relation with its multiplicities ("Assoziation: Fahrzeug – Vertrag (1 / *)").
QString classWords(const ClassDiagramDocument &doc)
{
    // Realization shares the word "Vererbung" with inheritance. There is no default branch, so a
    // compiler can warn when a new relation kind is added without a word.
    const auto kindWord = [](ClassRelationKind kind) {
        switch (kind) {
        case ClassRelationKind::association: return QStringLiteral("Assoziation");
        case ClassRelationKind::aggregation: return QStringLiteral("Aggregation");
        case ClassRelationKind::composition: return QStringLiteral("Komposition");
        case ClassRelationKind::dependency: return QStringLiteral("Abhängigkeit");
        case ClassRelationKind::inheritance:
        case ClassRelationKind::realization: break;
        }
        return QStringLiteral("Vererbung");
    };
    // A blank type leaves the bare name, without a dangling colon.
    const auto typed = [](const QString &name, const QString &type) {
        return type.trimmed().isEmpty() ? name : name + QStringLiteral(": ") + type.trimmed();
    };
    QStringList names;
    QStringList entries;
    for (const UmlClass &c : doc.classes) {
        names.append(c.name);
        QStringList members;
        for (const ClassMember &m : c.members) {
            QString name = m.name;
            if (m.isMethod()) {
                QStringList params;
                for (const MethodParameter &p : m.parameters) {
                    // A parameter with neither name nor type is dropped, as it would leave an
                    // empty place between commas.
                    if (!p.name.trimmed().isEmpty() || !p.type.trimmed().isEmpty())
                        params.append(typed(p.name, p.type));
                }
                // The parameter list goes in before the member's type is added, so a method
                // "berechne" with parameter "tage" of type "int" and type "double" reads
                // "berechne(tage: int): double".
                name += u'(' + params.join(QStringLiteral(", ")) + u')';
            }
            members.append(typed(name, m.type));
        }
        // A class without members is named only in the list of classes, not repeated with empty
        // parentheses.
        if (!members.isEmpty())
            entries.append(c.name + QStringLiteral(" (") + members.join(QStringLiteral(", ")) + u')');
    }
    QStringList relations;
    for (const ClassRelation &r : doc.relations) {
        // A relation can point to a class that is not in the document. The lookup then gives null,
        // and "?" stands in for the name.
        const UmlClass *from = doc.classById(r.fromId);
        const UmlClass *to = doc.classById(r.toId);
        // Association and dependency are joined by a dash. The other kinds get an arrow from the
        // stored source to the stored target, because swapping their ends changes the meaning.
        const bool directed = r.kind != ClassRelationKind::association && r.kind != ClassRelationKind::dependency;
        QString text = kindWord(r.kind) + QStringLiteral(": ") + (from ? from->name : QStringLiteral("?"))
                       + (directed ? QStringLiteral(" → ") : QStringLiteral(" – ")) + (to ? to->name : QStringLiteral("?"));
        const QString a = r.fromMult.trimmed();
        const QString b = r.toMult.trimmed();
        // One missing multiplicity is shown as a dash so that the other keeps its side: "1" and
        // nothing gives "(1 / —)". With both missing the parentheses are left out.
        if (!a.isEmpty() || !b.isEmpty())
            text += QStringLiteral(" (%1 / %2)").arg(a.isEmpty() ? QStringLiteral("—") : a, b.isEmpty() ? QStringLiteral("—") : b);
        relations.append(text);
    }
    // Sorting makes the text independent of the order in which classes and relations were drawn.
    // Members keep their document order within a class.
    std::sort(names.begin(), names.end());
    std::sort(entries.begin(), entries.end());
    std::sort(relations.begin(), relations.end());
    // The lines for classes and relations are written even when empty, the one for members only
    // when a class has some. Each must keep its "heading:" start, which wrongParts reads back.
    QString out = QStringLiteral("Klassen: ") + names.join(QStringLiteral(", ")) + u'\n';
    if (!entries.isEmpty())
        out += QStringLiteral("Elemente: ") + entries.join(QStringLiteral("; ")) + u'\n';
    return out + QStringLiteral("Beziehungen: ") + relations.join(QStringLiteral("; "));
}

// Document and generator are separate parameters because activity, BPMN and EPK diagrams share one
// document type but are summarised by different generators.
template <class Doc, class Generator>
QString summaryOf(const ordered_json &doc)
{
    return Generator::summary(Doc::fromJson(doc));
}

} // namespace

std::optional<QString> summary(const QString &kind, const ordered_json &doc)
{
    if (!doc.is_object())
        return std::nullopt;
    // Reading a stored document may throw; the caller then gets none, just as for an unknown kind
    // or a blank summary.
    try {
        QString out;
        if (kind == u"umlClass")
            out = classWords(ClassDiagramDocument::fromJson(doc));
        else if (kind == u"umlUseCase")
            out = summaryOf<UcDocument, UseCaseDiagramExerciseGenerator>(doc);
        else if (kind == u"umlSequence")
            out = summaryOf<SeqDocument, SeqDiagramExerciseGenerator>(doc);
        else if (kind == u"umlActivity")
            out = summaryOf<ActivityDocument, ActivityDiagramExerciseGenerator>(doc);
        else if (kind == u"bpmn")
            out = summaryOf<ActivityDocument, BpmnDiagramExerciseGenerator>(doc);
        else if (kind == u"epk")
            out = summaryOf<ActivityDocument, EpkDiagramExerciseGenerator>(doc);
        else if (kind == u"umlState")
            out = summaryOf<StateDocument, StateDiagramExerciseGenerator>(doc);
        else if (kind == u"erDiagram")
            out = summaryOf<ErDiagramDocument, ErDiagramExerciseGenerator>(doc);
        else if (kind == u"relModel")
            out = summaryOf<RelModelDocument, RelModelExerciseGenerator>(doc);
        // "Start → Platz wählen" reads as words; "Start→Platz wählen" as a key.
        static const QRegularExpression arrow(QStringLiteral("[ \\t]*→[ \\t]*"));
        // The pattern takes in spaces and tabs but no line breaks, so "A→B" and "A  →  B" both
        // become "A → B" while the lines of the summary stay separate.
        out.replace(arrow, QStringLiteral(" → "));
        if (!out.trimmed().isEmpty())
            return out;
    } catch (...) {
    }
    return std::nullopt;
}

// An empty list means that the checker found every part right; none means that the two documents
// could not be compared at all.
std::optional<InstructorAnswerWords::Parts> wrongParts(const QString &kind, const ordered_json &expectedDoc,
                                                       const ordered_json &givenDoc)
{
    const std::optional<DiagramExerciseCheckResult> check = InstructorDiagramScoring::check(expectedDoc, givenDoc, kind);
    if (!check)
        return std::nullopt;
    const DiagramCheckWords words(expectedDoc, givenDoc);
    // A part under the solution summary's own heading where it has one.
    QStringList headings;
    // The headings are taken from the expected document, not the drawing, so they match the
    // solution the learner is shown. Without a summary the list stays empty and the checker's
    // labels are used as they are.
    for (const QString &line : summary(kind, expectedDoc).value_or(QString()).split(u'\n')) {
        // A line without a colon, or with one at its very start, has no heading.
        if (const qsizetype colon = line.indexOf(u':'); colon > 0)
            headings.append(line.left(colon).trimmed());
    }
    InstructorAnswerWords::Parts out;
    for (const DiagramPartScore &part : check->parts) {
        if (part.ok)
            continue;
        // The checkers' part names where the summary names the same thing otherwise.
        static const QHash<QString, QString> headingOf{{QStringLiteral("Element"), QStringLiteral("Elemente")},
                                                       {QStringLiteral("Knoten"), QStringLiteral("Elemente")},
                                                       {QStringLiteral("Flüsse"), QStringLiteral("Kanten")},
                                                       {QStringLiteral("Verbindungen (FK)"), QStringLiteral("Fremdschlüssel")}};
        QString label = part.label;
        // The checker's label is replaced only when the summary lacks it and has the mapped one:
        // "Flüsse" becomes "Kanten" if there is a "Kanten" line and no "Flüsse" line. A label
        // without a mapping looks up an empty string and normally stays as it is.
        if (!headings.contains(label) && headings.contains(headingOf.value(label)))
            label = headingOf.value(label);
        out.append({label, words.words(part.given)});
    }
    return out;
}

} // namespace InstructorDiagramWords
