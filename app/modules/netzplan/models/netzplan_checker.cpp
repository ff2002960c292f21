/*
 * Compares a learner's board with the computed plan in three separate parts: the times in the
 * boxes, the arrows, and the critical path. check() collects all findings instead of stopping at
 * the first, and derives the three ok flags from them. Arrows are compared as text keys from
 * edgeKey(), which the drawing code uses as well to find extra and missing arrows.
 * parseCriticalPath() turns typed text into the id list that check() expects.
 */
#include "netzplan_checker.h"

#include <QRegularExpression>

namespace {

// The index follows fieldNames() and the CpmValues overload below. All three orders must agree, or
// a time would be compared with another field or reported under its name.
std::optional<int> field(const NodeUserTimes &t, int i)
{
    switch (i) {
    case 0: return t.faz;
    case 1: return t.fez;
    case 2: return t.saz;
    case 3: return t.sez;
    case 4: return t.gp;
    default: return t.fp;
    }
}

// There is no default here: i must lie in 0 to 5, as in the loop of check().
int field(const CpmValues &v, int i)
{
    const int values[] = {v.faz, v.fez, v.saz, v.sez, v.gp, v.fp};
    return values[i];
}

// A list with a search, not a set, because the findings are reported in insertion order.
void appendUnique(QStringList &list, const QString &key)
{
    if (!list.contains(key))
        list.append(key);
}

} // namespace

QString NetzplanCheckResult::nodeError(const QString &id) const
{
    for (const auto &[key, message] : nodeErrors)
        if (key == id)
            return message;
    return {};
}

// Looks at both collections, so a box counts as faulty with wrong fields or with just a message.
bool NetzplanCheckResult::nodeHasError(const QString &id) const
{
    if (!wrongFields.value(id).isEmpty())
        return true;
    for (const auto &entry : nodeErrors)
        if (entry.first == id)
            return true;
    return false;
}

const QStringList &NetzplanChecker::fieldNames()
{
    static const QStringList names{QStringLiteral("FAZ"), QStringLiteral("FEZ"), QStringLiteral("SAZ"),
                                   QStringLiteral("SEZ"), QStringLiteral("GP"),  QStringLiteral("FP")};
    return names;
}

QString NetzplanChecker::edgeKey(const QString &from, const QString &to)
{
    // Cleaning both ends makes "a " to "b" and "A" to "B" the same key, "A>B".
    return from.trimmed().toUpper() + u'>' + to.trimmed().toUpper();
}

QString NetzplanChecker::edgeLabel(const QString &key)
{
    const qsizetype at = key.indexOf(u'>');
    if (at < 0)
        return key;
    return key.left(at) + QStringLiteral(" → ") + key.mid(at + 1);
}

bool NetzplanChecker::isAlsoCriticalPath(const NetzplanPlan &plan, const QStringList &path)
{
    const QList<NetzplanActivity> &activities = plan.activities();
    // The ends are judged by the order of the plan's activities: the path must run from the first
    // one listed to the last one listed.
    if (path.isEmpty() || activities.isEmpty() || path.first() != activities.first().id
        || path.last() != activities.last().id)
        return false;
    for (const QString &id : path) {
        // An id unknown to the plan gives null and ends the check here, before values() is called
        // for it below.
        const CpmValues *v = plan.findValues(id);
        if (!v || !v->isCritical())
            return false;
    }
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        const QString &u = path.at(i);
        const QString &v = path.at(i + 1);
        if (!plan.contains(v) || !plan.activity(v).predecessors.contains(u))
            return false;
        // A link between two critical activities is not enough. With A ending at 3, B running from
        // 3 to 8 and C needing both A and B, all three are critical, yet A-C is refused because 3
        // is not 8. A-B-C passes.
        if (plan.values(u).fez != plan.values(v).faz)
            return false;
    }
    return true;
}

NetzplanCheckResult NetzplanChecker::check(const QSet<QString> &placedIds, const NetzplanPlan &plan,
                                           const QStringList &criticalPath, const QList<NetzplanEdge> &edges,
                                           const QHash<QString, NodeUserTimes> &times)
{
    NetzplanCheckResult r;
    const QStringList &names = fieldNames();
    for (const NetzplanActivity &activity : plan.activities()) {
        const QString &id = activity.id;
        if (!placedIds.contains(id)) {
            // A missing box counts as wrong in all six fields, and the comparison of its times is
            // skipped.
            r.nodeErrors.append({id, QStringLiteral("Knoten ") + id + QStringLiteral(" fehlt auf dem Plan.")});
            r.wrongFields.insert(id, names);
            continue;
        }
        const NodeUserTimes typed = times.value(id);
        const CpmValues &expected = plan.values(id);
        QStringList findings;
        QStringList wrong;
        for (int i = 0; i < 6; ++i) {
            const std::optional<int> given = field(typed, i);
            const int want = field(expected, i);
            if (given && *given == want)
                continue;
            // Builds findings such as "FAZ=3 (soll 5)", with "?" for an empty field. An empty
            // field is therefore wrong even where 0 is expected.
            findings.append(names.at(i) + u'=' + (given ? QString::number(*given) : QStringLiteral("?"))
                            + QStringLiteral(" (soll ") + QString::number(want) + u')');
            wrong.append(names.at(i));
        }
        if (!findings.isEmpty()) {
            r.nodeErrors.append({id, findings.join(QStringLiteral(", "))});
            r.wrongFields.insert(id, wrong);
        }
    }

    // Both sides become lists of unique keys, so an arrow drawn twice counts once and is not
    // reported as extra.
    QStringList solution;
    for (const NetzplanActivity &activity : plan.activities())
        for (const QString &p : activity.predecessors)
            appendUnique(solution, edgeKey(p, activity.id));
    QStringList drawn;
    for (const NetzplanEdge &e : edges)
        appendUnique(drawn, edgeKey(e.from, e.to));
    for (const QString &key : solution)
        if (!drawn.contains(key))
            r.missingEdges.append(key);
    for (const QString &key : drawn)
        if (!solution.contains(key))
            r.extraEdges.append(key);
    // edgeMessage is set solely when the lists differ, and edgesOk below relies on that. Example:
    // "Fehlend: A → B · Zu viel: A → C".
    if (!r.missingEdges.isEmpty() || !r.extraEdges.isEmpty()) {
        QStringList parts;
        const auto labels = [](const QStringList &keys) {
            QStringList out;
            for (const QString &k : keys)
                out.append(edgeLabel(k));
            return out.join(QStringLiteral(", "));
        };
        if (!r.missingEdges.isEmpty())
            parts.append(QStringLiteral("Fehlend: ") + labels(r.missingEdges));
        if (!r.extraEdges.isEmpty())
            parts.append(QStringLiteral("Zu viel: ") + labels(r.extraEdges));
        r.edgeMessage = parts.join(QStringLiteral(" · "));
    }

    const QString example = plan.criticalPath().join(u'-');
    // An empty path gets a request to fill it in rather than the verdict that it is wrong;
    // criticalOk stays false either way.
    if (criticalPath.isEmpty()) {
        r.criticalMessage = QStringLiteral("Bitte den kritischen Pfad eintragen (z.\u202FB. ") + example + QStringLiteral(").");
    } else if (criticalPath == plan.criticalPath() || isAlsoCriticalPath(plan, criticalPath)) {
        r.criticalOk = true;
    } else {
        r.criticalMessage = QStringLiteral("Kritischer Pfad falsch. Erwartet z.\u202FB. ") + example + u'.';
    }

    // The size test catches placed ids that are not in the plan. The loop above walks the plan's
    // activities and leaves no message for them, so three matching boxes plus a stranger give 4
    // against 3.
    r.timesOk = r.nodeErrors.isEmpty() && placedIds.size() == plan.activities().size();
    r.edgesOk = !r.edgeMessage.has_value();
    return r;
}

QStringList NetzplanChecker::parseCriticalPath(const QString &text)
{
    // Takes both cases, because the pieces are upper-cased after the split. "Start-a-b-Ende" gives
    // A and B.
    static const QRegularExpression separators(QStringLiteral("[^A-Za-zÄÖÜäöü0-9]+"));
    static const QStringList dropped{QStringLiteral("START"), QStringLiteral("ANFANG"), QStringLiteral("ENDE"),
                                     QStringLiteral("ZIEL")};
    QStringList out;
    for (const QString &piece : text.split(separators, Qt::SkipEmptyParts)) {
        const QString upper = piece.toUpper();
        if (!dropped.contains(upper))
            out.append(upper);
    }
    return out;
}
