/*
 * Supplies the names that the editor can offer from a solution diagram and copies a chosen
 * solution member into a working list. The solution is an optional pointer: without one the name
 * lists are empty and no class matches. Names are compared by the key from normLabel(), while the
 * lists return them as the solution writes them, passed through uniqueDiagramLabels().
 */
#include "modules/diagramme/models/class_member_suggestions.h"

#include "modules/diagramme/models/label_prompt.h"

#include <QRegularExpression>

namespace ClassSuggestions {

// "Bank Konto" and "bankkonto" get the same key. The Unicode option lets blanks such as the
// no-break space count too.
QString normLabel(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return text.trimmed().toLower().remove(blanks);
}

QStringList classNames(const ClassDiagramDocument *solution)
{
    if (!solution)
        return {};
    QStringList names;
    for (const auto &c : solution->classes)
        names << c.name;
    return uniqueDiagramLabels(names);
}

QStringList missingClassNames(const ClassDiagramDocument *solution, const ClassDiagramDocument &document,
                              bool isInterface)
{
    if (!solution)
        return {};
    // Classes and interfaces both count as present, so a name already drawn as the wrong kind is
    // not offered again.
    QSet<QString> present;
    for (const auto &c : document.classes)
        present.insert(normLabel(c.name));
    QStringList names;
    for (const auto &c : solution->classes)
        if (c.isInterface == isInterface && !present.contains(normLabel(c.name)))
            names << c.name;
    return uniqueDiagramLabels(names);
}

QStringList memberNames(const ClassDiagramDocument *solution, const QString &className)
{
    if (!solution)
        return {};
    const UmlClass *match = matchingClass(solution, className);
    QStringList names;
    for (const auto &c : solution->classes) {
        // Without a matching class the members of all classes are offered. The comparison by
        // address works because match points into this same list.
        if (match && &c != match)
            continue;
        for (const auto &m : c.members)
            names << m.name;
    }
    return uniqueDiagramLabels(names);
}

// The first match in document order wins. The pointer leads into the solution's own list, so it
// holds only while that list is unchanged.
const UmlClass *matchingClass(const ClassDiagramDocument *solution, const QString &name)
{
    if (!solution)
        return nullptr;
    const QString key = normLabel(name);
    for (const auto &c : solution->classes)
        if (normLabel(c.name) == key)
            return &c;
    return nullptr;
}

// Searches all classes of the solution, not just the one being edited, and takes the first hit
// with all its details. A label found nowhere becomes a new member of type String.
void takeOverMember(const ClassDiagramDocument *solution, QList<ClassMember> &working, const QString &label)
{
    const QString key = normLabel(label);
    std::optional<ClassMember> taken;
    if (solution) {
        for (const auto &c : solution->classes) {
            for (const auto &m : c.members) {
                if (normLabel(m.name) == key) {
                    taken = m;
                    break;
                }
            }
            // The break above leaves only the inner loop; without this one a later class could
            // replace the first hit.
            if (taken)
                break;
        }
    }
    if (!taken) {
        ClassMember m;
        m.name = label;
        m.type = QStringLiteral("String");
        taken = m;
    }
    // A member with the same key is overwritten where it stands, so taking a name over twice gives
    // no duplicate.
    for (auto &m : working) {
        if (normLabel(m.name) == key) {
            m = *taken;
            return;
        }
    }
    ClassMembersOrder::insertByKind(working, *taken);
}

QList<MethodParameter> keptParameters(const QList<MethodParameter> &rows)
{
    QList<MethodParameter> kept;
    // A row is dropped only when both fields are blank: " betrag " without a type stays as
    // "betrag".
    for (const auto &p : rows) {
        const MethodParameter trimmed{p.name.trimmed(), p.type.trimmed()};
        if (!trimmed.name.isEmpty() || !trimmed.type.isEmpty())
            kept.append(trimmed);
    }
    return kept;
}

} // namespace ClassSuggestions
