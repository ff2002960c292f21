/*
 * Compares a drawn relational model with the expected one and gives the result as checked parts
 * with texts, as columns to mark or as ids to highlight. The comparisons first bring the drawing
 * into acceptedForm(), so that accepted name variants equal the expected names. Tables and columns
 * are then matched by their label keys, and foreign keys by unmatched(), which check() reaches
 * through matchForeignKeys(). Nothing is kept between calls, and the drawing itself is not
 * changed, so texts that show the user's own model can still be built from it.
 */
#include "modules/diagramme/models/rel_check.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_label_norm.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using namespace diagram_check_support;
using TableMap = KeyIndex<RelTable>;

// The given model with every table and column name that stands for one of the solution's (in a
// form the task text writes) renamed to it, the key lines' columns with them.
RelModelDocument acceptedForm(const RelModelDocument &expected, const RelModelDocument &given)
{
    RelModelDocument out = given;
    const DiagramNameReader columns =
        readBoxesAndItems(expected.tables, out.tables, DiagramTextWords(expected.taskText), &RelTable::columns);
    // Key lines hold their columns as text, not as ids, so they need the same renaming as the
    // tables' columns; otherwise a line would no longer fit the column it names. Their tables are
    // given by id and need none.
    for (RelForeignKey &fk : out.foreignKeys) {
        fk.fromColumn = columns.read(fk.fromColumn);
        fk.toColumn = columns.read(fk.toColumn);
    }
    return out;
}

TableMap tableIndex(const RelModelDocument &doc)
{
    // Build this from the accepted form of a drawing. From the raw one, a table under an accepted
    // variant of its name would count as missing and as extra at once.
    return TableMap(doc.tables, [](const RelTable &t) { return diagramLabelKey(t.name); });
}

// True also when the table or the column cannot be found: only a column that exists and is flagged
// as not stated loosens the matching, and everything else is compared in full.
bool columnStated(const RelModelDocument &doc, const QString &tableId, const QString &column)
{
    const RelTable *table = doc.tableById(tableId);
    if (!table)
        return true;
    const QString key = diagramLabelKey(column);
    for (const RelColumn &c : table->columns) {
        if (diagramLabelKey(c.name) == key)
            return c.nameStated;
    }
    return true;
}

QString tablePairKey(const RelForeignKey &fk, const RelModelDocument &doc)
{
    // Ids mean something only within their own document, so `doc` must be the one that holds `fk`.
    // The names make keys of two documents comparable; an id without a table stands for itself.
    // The direction counts: "a->b" and "b->a" are different keys.
    const auto nameOf = [&](const QString &id) {
        const RelTable *t = doc.tableById(id);
        return diagramLabelKey(t ? t->name : id);
    };
    return nameOf(fk.fromTableId) + QStringLiteral("->") + nameOf(fk.toTableId);
}

// Indexes of the expected foreign keys without a partner and of the given ones left over, in
// document order: greedy first-fit by structure key. A key whose columns the task does not name
// matches any line between the same two tables, after the fully named keys have taken theirs.
std::pair<QList<qsizetype>, QList<qsizetype>> unmatched(const RelModelDocument &expected,
                                                        const RelModelDocument &given)
{
    // Both kinds of key are worked out once per given line and stay parallel to given.foreignKeys,
    // so index g means the same line in all these lists.
    QStringList givenKeys, givenPairs;
    for (const RelForeignKey &g : given.foreignKeys) {
        givenKeys.append(RelModelExerciseChecker::foreignKeyStructureKey(g, given));
        givenPairs.append(tablePairKey(g, given));
    }
    QList<bool> taken(given.foreignKeys.size(), false);
    QList<bool> found(expected.foreignKeys.size(), false);
    // The order of the passes decides the result. Say an open key E1 and a named key E2 join the
    // same tables, and G1 fits E2 exactly while G2 has other columns. In one pass E1 would take
    // G1, leaving E2 missing and G2 extra. With two passes E2 takes G1, then E1 takes G2, and
    // nothing is left over.
    for (const bool loosePass : {false, true}) {
        for (qsizetype e = 0; e < expected.foreignKeys.size(); ++e) {
            const RelForeignKey &fk = expected.foreignKeys[e];
            // One column left open is enough to compare by tables alone, even if the task names
            // the other.
            const bool loose = !columnStated(expected, fk.fromTableId, fk.fromColumn) ||
                               !columnStated(expected, fk.toTableId, fk.toColumn);
            if (loose != loosePass)
                continue;
            const QString key = loose ? tablePairKey(fk, expected)
                                      : RelModelExerciseChecker::foreignKeyStructureKey(fk, expected);
            const QStringList &keys = loose ? givenPairs : givenKeys;
            // The loop ends with the first partner, and a taken line is not offered again. A line
            // drawn twice therefore satisfies one expected key and its double is left over as
            // extra.
            for (qsizetype g = 0; g < given.foreignKeys.size() && !found[e]; ++g) {
                if (!taken[g] && keys[g] == key)
                    taken[g] = found[e] = true;
            }
        }
    }
    QList<qsizetype> missing, extra;
    for (qsizetype e = 0; e < expected.foreignKeys.size(); ++e) {
        if (!found[e])
            missing.append(e);
    }
    for (qsizetype g = 0; g < given.foreignKeys.size(); ++g) {
        if (!taken[g])
            extra.append(g);
    }
    return {missing, extra};
}

QString freeColumnsMissing(qsizetype count, const QString &marks)
{
    // One column with the marks "PK" gives "1 Spalte (PK)"; two without marks give "2 Spalten".
    QString out = QString::number(count) + (count == 1 ? QStringLiteral(" Spalte") : QStringLiteral(" Spalten"));
    return marks.isEmpty() ? out : out + QStringLiteral(" (") + marks + QLatin1Char(')');
}

} // namespace

QString RelModelExerciseChecker::foreignKeyStructureKey(const RelForeignKey &fk, const RelModelDocument &doc)
{
    const auto nameOf = [&](const QString &id) {
        const RelTable *t = doc.tableById(id);
        return diagramLabelKey(t ? t->name : id);
    };
    const QString fromColumn = diagramLabelKey(fk.fromColumn);
    const QString toColumn = diagramLabelKey(fk.toColumn);
    // With either column blank the key falls back to the two tables, dropping the other column as
    // well. Such a line equals only lines that are incomplete too: "a->b" does not match
    // "a.x->b.y".
    if (fromColumn.isEmpty() || toColumn.isEmpty())
        return nameOf(fk.fromTableId) + QStringLiteral("->") + nameOf(fk.toTableId);
    return nameOf(fk.fromTableId) + QLatin1Char('.') + fromColumn + QStringLiteral("->") + nameOf(fk.toTableId) +
           QLatin1Char('.') + toColumn;
}

QString RelModelExerciseChecker::foreignKeyDisplay(const RelForeignKey &fk, const RelModelDocument &doc)
{
    // For reading only: names appear as written and gaps as "?", so two different lines can give
    // the same text. Comparisons use foreignKeyStructureKey() instead.
    const auto nameOf = [&](const QString &id) {
        const RelTable *t = doc.tableById(id);
        return t ? t->name : QStringLiteral("?");
    };
    const auto column = [](const QString &c) { return c.isEmpty() ? QStringLiteral("?") : c; };
    return nameOf(fk.fromTableId) + QLatin1Char('.') + column(fk.fromColumn) + QStringLiteral(" → ") +
           nameOf(fk.toTableId) + QLatin1Char('.') + column(fk.toColumn);
}

QString RelModelExerciseChecker::structureSentence(const RelModelDocument &doc)
{
    // Tables, columns and key lines keep document order. An empty model still gives the whole
    // frame, "Tabellen: . FK: .".
    QStringList tables;
    for (const RelTable &t : doc.tables) {
        QStringList columns;
        for (const RelColumn &c : t.columns) {
            const QString marks = c.keyLabel();
            columns.append(marks.isEmpty() ? c.name : c.name + QLatin1Char('(') + marks + QLatin1Char(')'));
        }
        tables.append(t.name + QLatin1Char('[') + columns.join(QStringLiteral(", ")) + QLatin1Char(']'));
    }
    QStringList fks;
    for (const RelForeignKey &fk : doc.foreignKeys)
        fks.append(foreignKeyDisplay(fk, doc));
    return QStringLiteral("Tabellen: ") + tables.join(QStringLiteral("; ")) + QStringLiteral(". FK: ") +
           fks.join(QStringLiteral("; ")) + QLatin1Char('.');
}

RelModelExerciseChecker::ForeignKeyMatch RelModelExerciseChecker::matchForeignKeys(const RelModelDocument &expected,
                                                                                   const RelModelDocument &drawn)
{
    // Takes the raw drawing and renames it itself, so callers pass the model as drawn. Extra lines
    // are therefore shown with the accepted names.
    const RelModelDocument given = acceptedForm(expected, drawn);
    // A key line whose columns the task leaves open shows by its two tables.
    const auto expectedDisplay = [&](const RelForeignKey &fk) -> QString {
        if (columnStated(expected, fk.fromTableId, fk.fromColumn) && columnStated(expected, fk.toTableId, fk.toColumn))
            return foreignKeyDisplay(fk, expected);
        const auto nameOf = [&](const QString &id) -> QString {
            const RelTable *t = expected.tableById(id);
            return t ? t->name : QStringLiteral("?");
        };
        return nameOf(fk.fromTableId) + QStringLiteral(" → ") + nameOf(fk.toTableId);
    };
    ForeignKeyMatch out;
    for (const RelForeignKey &fk : expected.foreignKeys)
        out.all.append(expectedDisplay(fk));
    // Only the full list is sorted; the missing and extra lines stay in document order, as
    // unmatched() returns them.
    out.all = sorted(out.all);
    const auto [missing, extra] = unmatched(expected, given);
    for (qsizetype e : missing)
        out.missing.append(expectedDisplay(expected.foreignKeys[e]));
    for (qsizetype g : extra)
        out.extra.append(foreignKeyDisplay(given.foreignKeys[g], given));
    return out;
}

DiagramExerciseCheckResult RelModelExerciseChecker::check(const RelModelDocument &expected,
                                                          const RelModelDocument &drawn)
{
    const RelModelDocument given = acceptedForm(expected, drawn);
    const TableMap want = tableIndex(expected);
    const TableMap have = tableIndex(given);

    QStringList missingTables, extraTables;
    for (const RelTable *t : want.notIn(have))
        missingTables.append(t->name);
    for (const RelTable *t : have.notIn(want))
        extraTables.append(t->name);
    // Sorted so that the text does not depend on the order in which the tables were drawn.
    missingTables = sorted(missingTables);
    extraTables = sorted(extraTables);
    const bool tablesOk = missingTables.isEmpty() && extraTables.isEmpty();

    int correct = 0, total = 0;
    QStringList issues;
    // Only expected tables are walked. A table that is not expected shows up in the first part
    // alone, and a surplus column in a matching table raises no issue.
    for (const QString &key : want.keys) {
        const RelTable &table = *want.byKey[key];
        // Added before the check for a missing table, so its columns still count in the total: a
        // missing table with four columns costs four points but gives a single issue.
        total += static_cast<int>(table.columns.size());
        if (!have.contains(key)) {
            issues.append(table.name + QStringLiteral(": Tabelle fehlt"));
            continue;
        }
        const RelTable &givenTable = *have.byKey[key];
        // If two given columns share a key, the later one replaces the earlier one here and is the
        // one whose marks are compared.
        QHash<QString, const RelColumn *> givenColumns;
        for (const RelColumn &c : givenTable.columns)
            givenColumns.insert(diagramLabelKey(c.name), &c);
        // Columns the task does not name count by their marks among the given columns that no
        // named column takes.
        QSet<QString> namedKeys;
        // Keeps the marks in the order of their first appearance, since a QHash has no fixed order
        // and the issues would otherwise change places between runs.
        QStringList freeMarks;
        QHash<QString, qsizetype> freeWanted, freeGiven;
        for (const RelColumn &c : table.columns) {
            if (c.nameStated) {
                namedKeys.insert(diagramLabelKey(c.name));
            } else {
                // Asked before the increment, because operator[] creates the entry and each mark
                // would then look known already.
                if (!freeWanted.contains(c.keyLabel()))
                    freeMarks.append(c.keyLabel());
                ++freeWanted[c.keyLabel()];
            }
        }
        // Needs the finished namedKeys from the loop above. Each column key counts once, so
        // repeating a column cannot fill two open places.
        QSet<QString> seen;
        for (const RelColumn &c : givenTable.columns) {
            const QString columnKey = diagramLabelKey(c.name);
            if (!namedKeys.contains(columnKey) && !seen.contains(columnKey))
                ++freeGiven[c.keyLabel()];
            seen.insert(columnKey);
        }
        for (const RelColumn &c : table.columns) {
            if (!c.nameStated)
                continue;
            const RelColumn *g = givenColumns.value(diagramLabelKey(c.name));
            if (!g) {
                issues.append(table.name + QLatin1Char('.') + c.name + QStringLiteral(": fehlt"));
            } else if (g->isPrimaryKey == c.isPrimaryKey && g->isForeignKey == c.isForeignKey) {
                ++correct;
            } else {
                // The marks are compared as two flags and shown as a label; a column that should
                // carry none is shown with a dash as the expected value.
                const QString wanted = c.keyLabel();
                issues.append(table.name + QLatin1Char('.') + c.name + QStringLiteral(": Kennzeichnung ") +
                              g->keyLabel() + QStringLiteral(" (erwartet ") +
                              (wanted.isEmpty() ? QStringLiteral("–") : wanted) + QLatin1Char(')'));
            }
        }
        for (const QString &marks : freeMarks) {
            const qsizetype wanted = freeWanted.value(marks), drawn = freeGiven.value(marks);
            // With two open columns wanted and one given, one counts as correct and one is
            // reported missing. With three given, the count stops at two.
            correct += static_cast<int>(std::min(wanted, drawn));
            if (drawn < wanted)
                issues.append(table.name + QStringLiteral(": fehlt ") + freeColumnsMissing(wanted - drawn, marks));
        }
    }
    // Equal counts are not enough: a missing table without columns adds nothing to the total, so
    // 0/0 would pass although an issue was recorded.
    const bool columnsOk = correct == total && issues.isEmpty();

    // Gets `drawn`, not `given`, because matchForeignKeys() does the renaming itself.
    const ForeignKeyMatch fks = matchForeignKeys(expected, drawn);
    const bool fksOk = fks.missing.isEmpty() && fks.extra.isEmpty();

    QStringList expectedNames;
    for (const RelTable &t : expected.tables)
        expectedNames.append(t.name);

    const QString ratio = QString::number(correct) + QLatin1Char('/') + QString::number(total);
    DiagramExerciseCheckResult result;
    // Each part holds its title, what was found, what was expected and whether it is right. The
    // column part lists at most the first four issues, so the text stays short while the ratio
    // behind columnsOk covers them all.
    result.parts = {
        {QStringLiteral("Tabellen"),
         tablesOk ? QString::number(given.tables.size()) + QStringLiteral(" Tabellen")
                  : missingAndExtra(missingTables, extraTables, QStringLiteral(", ")),
         sorted(expectedNames).join(QStringLiteral(", ")), tablesOk},
        {QStringLiteral("Spalten / PK / FK"),
         columnsOk ? ratio + QStringLiteral(" korrekt")
                   : (issues.isEmpty() ? ratio : issues.mid(0, 4).join(QStringLiteral("; "))),
         QString::number(total) + QStringLiteral(" Spalten mit PK/FK-Kennzeichnung"), columnsOk},
        {QStringLiteral("Verbindungen (FK)"),
         fksOk ? QString::number(given.foreignKeys.size()) + QStringLiteral(" Verbindungen")
               : missingAndExtra(fks.missing, fks.extra, QStringLiteral("; ")),
         fks.all.join(QStringLiteral("; ")), fksOk},
    };
    tallyParts(result);
    // Built from the raw drawing, so the summary shows the names the user wrote and not the
    // accepted ones.
    result.summary = structureSentence(drawn);
    return result;
}

QString RelModelExerciseChecker::instructorPayload(const RelModelDocument &expected, const RelModelDocument &given)
{
    // The payload carries the model as it was passed in, while the check works on a renamed copy.
    return examPayload(check(expected, given), QStringLiteral("relModel"), given.toJson());
}

QSet<QString> RelModelExerciseChecker::columnsToMark(const RelModelDocument &expected, const RelModelDocument &drawn)
{
    const RelModelDocument given = acceptedForm(expected, drawn);
    const TableMap want = tableIndex(expected);
    const TableMap have = tableIndex(given);
    QSet<QString> out;
    for (const QString &key : want.keys) {
        // A missing table gives no entries here; diffHighlight() reports it as a whole table.
        if (!have.contains(key))
            continue;
        const RelTable &table = *want.byKey[key];
        QHash<QString, const RelColumn *> givenColumns;
        for (const RelColumn &c : have.byKey[key]->columns)
            givenColumns.insert(diagramLabelKey(c.name), &c);
        for (qsizetype i = 0; i < table.columns.size(); ++i) {
            const RelColumn &c = table.columns[i];
            const RelColumn *g = givenColumns.value(diagramLabelKey(c.name));
            // An entry is the id of the expected table and the column's index from 0: the third
            // column of table "t1" is "t1#2". The index follows the expected order, so it cannot
            // be used on the drawn table.
            if (!g || g->isPrimaryKey != c.isPrimaryKey || g->isForeignKey != c.isForeignKey)
                out.insert(table.id + QLatin1Char('#') + QString::number(i));
        }
    }
    return out;
}

DiagramDiffHighlight RelModelExerciseChecker::diffHighlight(const RelModelDocument &expected,
                                                            const RelModelDocument &drawn)
{
    const RelModelDocument given = acceptedForm(expected, drawn);
    const TableMap want = tableIndex(expected);
    const TableMap have = tableIndex(given);
    DiagramDiffHighlight out;
    // Missing ids come from the expected document and extra ids from the drawing's copy. The same
    // id may occur in both, so each set has to be applied to its own model.
    for (const RelTable *t : want.notIn(have))
        out.missingNodeIds.insert(t->id);
    for (const RelTable *t : have.notIn(want))
        out.extraNodeIds.insert(t->id);
    // The same matching as in matchForeignKeys(), so the highlighted lines are the ones that
    // check() counts as missing or extra.
    const auto [missing, extra] = unmatched(expected, given);
    for (qsizetype e : missing)
        out.missingLinkIds.insert(expected.foreignKeys[e].id);
    for (qsizetype g : extra)
        out.extraLinkIds.insert(given.foreignKeys[g].id);
    return out;
}
