/*
 * Grades a drawn ER diagram against a solution and returns the differences as texts, as an exam
 * payload or as ids to highlight. Each comparison first passes the drawing through acceptedForm,
 * so wordings the task text permits become the solution's own before a key is built. Entities are
 * then compared by normalised name, attributes within the entities found on both sides, and
 * relationships by the pairing in unmatched, which check reaches through matchRelations and
 * diffHighlight calls directly. No state is kept between calls, and the renaming works on a copy
 * of the drawing.
 */
#include "modules/diagramme/models/er_check.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_label_norm.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using namespace diagram_check_support;
using EntityMap = KeyIndex<ErEntity>;

// The given diagram with every entity, attribute and label that stands for one of the solution's
// (in a form the task text writes) renamed to it.
ErDiagramDocument acceptedForm(const ErDiagramDocument &expected, const ErDiagramDocument &given)
{
    ErDiagramDocument out = given;
    const DiagramTextWords text(expected.taskText);
    readBoxesAndItems(expected.entities, out.entities, text, &ErEntity::attributes);
    const DiagramNameReader labels = readerOf(expected.relations, text, [](const ErRelation &r) { return r.label; });
    for (ErRelation &r : out.relations)
        r.label = labels.read(r.label);
    return out;
}

// A relationship whose label the task leaves open shows without it.
QString expectedRelationDisplay(const ErRelation &r, const ErDiagramDocument &doc)
{
    const QString display = ErDiagramExerciseChecker::relationDisplay(r, doc);
    // relationDisplay starts with the label, a colon and a space, so cutting the label's length
    // plus 2 leaves "Kunde–Bestellung (1 zu n)". A change to that prefix has to be made here too.
    return r.labelStated ? display : display.mid(r.label.size() + 2);
}

EntityMap entityIndex(const ErDiagramDocument &doc)
{
    // The index hands out entity pointers, so the document has to outlive it.
    return EntityMap(doc.entities, [](const ErEntity &e) { return diagramLabelKey(e.name); });
}

QString attributeKey(const ErAttribute &a)
{
    // The suffix makes the key mark part of the identity: a plain "name" does not match a "name"
    // drawn as primary key. check counts unnamed key attributes by looking for this same ":pk"
    // ending.
    return diagramLabelKey(a.name) + (a.isPrimaryKey ? QStringLiteral(":pk") : QString());
}

QString attributeDisplay(const ErAttribute &a)
{
    return a.name + (a.isPrimaryKey ? QStringLiteral(" (PK)") : QString());
}

// "führt_durch", "führt durch" and "führt-durch" are one label.
QString labelKey(const QString &label)
{
    static const QRegularExpression marks(QStringLiteral("[^\\p{L}\\p{N}]+"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    // The marks go after normalisation, so a label made only of marks ends up with an empty key
    // and equals an unlabelled line.
    return diagramLabelKey(label).remove(marks);
}

// Asked about the given label only: a drawn "hat" can stand for a solution's "bestellt", but a
// drawn "bestellt" does not stand for a stated "hat". The list is compared with normalised keys,
// so its entries must be in that form.
bool isGenericLabel(const QString &label)
{
    static const QStringList generic = {QStringLiteral("hat"), QStringLiteral("haben"), QStringLiteral("relation"),
                                        QStringLiteral("beziehung"), QStringLiteral("rel")};
    const QString key = diagramLabelKey(label);
    return key.isEmpty() || generic.contains(key);
}

// Indexes of the expected relationships without a partner and of the given ones left over, in
// document order: first-fit, first by the same label, then by a generic given label.
std::pair<QList<qsizetype>, QList<qsizetype>> unmatched(const ErDiagramDocument &expected,
                                                        const ErDiagramDocument &given)
{
    QStringList givenKeys;
    for (const ErRelation &g : given.relations)
        givenKeys.append(ErDiagramExerciseChecker::relationStructureKey(g, given));
    // Each given relationship can serve one expected one, so two equal relationships in the
    // solution need two in the drawing.
    QList<bool> taken(given.relations.size(), false);
    QList<qsizetype> missing;
    for (qsizetype e = 0; e < expected.relations.size(); ++e) {
        const ErRelation &want = expected.relations[e];
        const QString key = ErDiagramExerciseChecker::relationStructureKey(want, expected);
        const QString label = labelKey(want.label);
        // Returns the first free given relationship with the same structure key and a fitting
        // label, or -1. With acceptOther a generic given label fits as well, and any label does
        // where the task leaves the expected one open.
        const auto find = [&](bool acceptOther) -> qsizetype {
            for (qsizetype g = 0; g < given.relations.size(); ++g) {
                if (taken[g] || givenKeys[g] != key)
                    continue;
                if (labelKey(given.relations[g].label) == label ||
                    (acceptOther && (isGenericLabel(given.relations[g].label) || !want.labelStated)))
                    return g;
            }
            return -1;
        };
        // The exact label is tried first so that a generic line is not used up too early. With
        // "bestellt" and "storniert" expected and "hat" and "bestellt" drawn between the same
        // entities, "bestellt" takes its namesake and leaves "hat" for "storniert". In a single
        // tolerant pass it would take "hat", and "storniert" would go missing.
        qsizetype found = find(false);
        if (found < 0)
            found = find(true);
        if (found < 0)
            missing.append(e);
        else
            taken[found] = true;
    }
    QList<qsizetype> extra;
    for (qsizetype g = 0; g < given.relations.size(); ++g) {
        if (!taken[g])
            extra.append(g);
    }
    return {missing, extra};
}

} // namespace

QString ErDiagramExerciseChecker::relationStructureKey(const ErRelation &r, const ErDiagramDocument &doc)
{
    const auto nameOf = [&](const QString &id) {
        const ErEntity *e = doc.entityById(id);
        // An end whose entity does not exist contributes its id, so a dangling relationship still
        // gets a key.
        return diagramLabelKey(e ? e->name : id);
    };
    // Names and cardinalities are sorted separately, so the direction of drawing drops out: from
    // Kunde to Bestellung or back, the names part is the same.
    const QStringList names = sorted({nameOf(r.fromEntityId), nameOf(r.toEntityId)});
    const QStringList cards = sorted({erCardinalityName(r.fromCard), erCardinalityName(r.toCard)});
    return names.join(QLatin1Char('-')) + QLatin1Char(':') + cards.join(QLatin1Char('/'));
}

QString ErDiagramExerciseChecker::relationDisplay(const ErRelation &r, const ErDiagramDocument &doc)
{
    const auto nameOf = [&](const QString &id) {
        const ErEntity *e = doc.entityById(id);
        return e ? e->name : QStringLiteral("?");
    };
    return r.label + QStringLiteral(": ") + nameOf(r.fromEntityId) + QStringLiteral("–") + nameOf(r.toEntityId) +
           QStringLiteral(" (") + ErCardinalityX::zu(r.fromCard, r.toCard) + QLatin1Char(')');
}

QString ErDiagramExerciseChecker::brief(const ErDiagramDocument &doc)
{
    QStringList names;
    for (const ErEntity &e : doc.entities)
        names.append(e.name);
    return sorted(names).join(QStringLiteral(", ")) + QStringLiteral(" · ") + QString::number(doc.relations.size()) +
           QStringLiteral(" Bez.");
}

ErDiagramExerciseChecker::RelationMatch ErDiagramExerciseChecker::matchRelations(const ErDiagramDocument &expected,
                                                                                 const ErDiagramDocument &drawn)
{
    // Takes the raw drawing and does the renaming itself, so callers need not. Unmatched drawn
    // relationships are therefore shown with the solution's names where a wording was accepted.
    const ErDiagramDocument given = acceptedForm(expected, drawn);
    const auto [missing, extra] = unmatched(expected, given);
    RelationMatch out;
    for (qsizetype e : missing)
        out.missing.append(expectedRelationDisplay(expected.relations[e], expected));
    for (qsizetype g : extra)
        out.extra.append(relationDisplay(given.relations[g], given));
    out.missing = sorted(out.missing);
    out.extra = sorted(out.extra);
    return out;
}

DiagramExerciseCheckResult ErDiagramExerciseChecker::check(const ErDiagramDocument &expected,
                                                           const ErDiagramDocument &drawn)
{
    const ErDiagramDocument given = acceptedForm(expected, drawn);
    const EntityMap want = entityIndex(expected);
    const EntityMap have = entityIndex(given);

    QStringList missingEntities, extraEntities;
    for (const ErEntity *e : want.notIn(have))
        missingEntities.append(e->name);
    for (const ErEntity *e : have.notIn(want))
        extraEntities.append(e->name);
    missingEntities = sorted(missingEntities);
    extraEntities = sorted(extraEntities);
    const bool entitiesOk = missingEntities.isEmpty() && extraEntities.isEmpty();

    // total counts the distinct attributes of all expected entities, found those the drawing
    // covers; together they form the ratio shown.
    int found = 0, total = 0;
    QStringList issues;
    for (const QString &key : want.keys) {
        const ErEntity &entity = *want.byKey[key];
        QStringList attributeKeys;
        QHash<QString, const ErAttribute *> attributes;
        // A key repeated within one entity counts once, at the place of its first occurrence and
        // with the data of its last.
        for (const ErAttribute &a : entity.attributes) {
            const QString k = attributeKey(a);
            if (!attributes.contains(k))
                attributeKeys.append(k);
            attributes.insert(k, &a);
        }
        // Added before the test for a missing entity, so its attributes stay in the total. If an
        // entity with 3 of 8 attributes is missing, at most 5/8 can be reached.
        total += static_cast<int>(attributeKeys.size());
        if (!have.contains(key)) {
            issues.append(entity.name + QStringLiteral(": Entität fehlt"));
            continue;
        }
        // Attributes the task names match by name and key mark; the others count by their key
        // mark among the given attributes that no named one takes.
        QSet<QString> givenKeys;
        // A set, so drawing the same attribute twice earns nothing extra.
        for (const ErAttribute &a : have.byKey[key]->attributes)
            givenKeys.insert(attributeKey(a));
        QSet<QString> namedKeys;
        // Index 0 counts ordinary attributes, index 1 primary keys; the bool isPrimaryKey serves
        // as the index.
        qsizetype freeWanted[2] = {0, 0};
        for (const QString &k : std::as_const(attributeKeys)) {
            const ErAttribute &a = *attributes[k];
            if (!a.nameStated) {
                ++freeWanted[a.isPrimaryKey];
                continue;
            }
            namedKeys.insert(k);
            if (givenKeys.contains(k))
                ++found;
            else
                issues.append(entity.name + QStringLiteral(": fehlt ") + attributeDisplay(a));
        }
        qsizetype freeGiven[2] = {0, 0};
        for (const QString &k : std::as_const(givenKeys)) {
            if (!namedKeys.contains(k))
                ++freeGiven[k.endsWith(QStringLiteral(":pk"))];
        }
        // With two open ordinary attributes wanted and one unclaimed one drawn, found grows by 1
        // and the issue reports one missing. With three drawn it grows by 2, and the surplus one
        // raises no issue.
        for (const int pk : {0, 1}) {
            found += static_cast<int>(std::min(freeWanted[pk], freeGiven[pk]));
            if (freeGiven[pk] < freeWanted[pk])
                issues.append(entity.name + QStringLiteral(": fehlt ") +
                              QString::number(freeWanted[pk] - freeGiven[pk]) +
                              (pk ? QStringLiteral(" Schlüsselattribut(e) (PK)") : QStringLiteral(" Attribut(e)")));
        }
    }
    // Without expected attributes there is no ratio to judge, so the part follows the entities.
    // Otherwise an extra entity fails it even at a full ratio.
    const bool attributesOk = total == 0 ? entitiesOk : found == total && extraEntities.isEmpty();

    // Gets the drawing as it came, because matchRelations applies acceptedForm itself.
    const RelationMatch relations = matchRelations(expected, drawn);
    const bool relationsOk = relations.missing.isEmpty() && relations.extra.isEmpty();

    QStringList expectedNames;
    for (const ErEntity &e : expected.entities)
        expectedNames.append(e.name);
    QStringList expectedRelations;
    for (const ErRelation &r : expected.relations)
        expectedRelations.append(expectedRelationDisplay(r, expected));

    const QString ratio = QString::number(found) + QLatin1Char('/') + QString::number(total);
    DiagramExerciseCheckResult result;
    // The texts are cut to stay short: four attribute issues, three missing and two extra
    // relationships. The bare ratio appears when the attributes fail without any issue, as when an
    // extra entity is the only error.
    result.parts = {
        {QStringLiteral("Entitäten"),
         entitiesOk ? QString::number(given.entities.size()) + QStringLiteral(" ok")
                    : missingAndExtra(missingEntities, extraEntities, QStringLiteral(", ")),
         expectedNames.join(QStringLiteral(", ")), entitiesOk},
        {QStringLiteral("Attribute"),
         attributesOk ? ratio + QStringLiteral(" ok")
                      : (issues.isEmpty() ? ratio : issues.mid(0, 4).join(QStringLiteral(" · "))),
         QString::number(total) + QStringLiteral(" Attribute"), attributesOk},
        {QStringLiteral("Beziehungen"),
         relationsOk ? QString::number(given.relations.size()) + QStringLiteral(" ok")
                     : missingAndExtra(relations.missing.mid(0, 3), relations.extra.mid(0, 2), QStringLiteral(", ")),
         sorted(expectedRelations).join(QStringLiteral(", ")), relationsOk},
    };
    tallyParts(result);
    // The summary uses the untouched drawing, so it shows the learner's own names.
    result.summary = brief(drawn);
    return result;
}

QString ErDiagramExerciseChecker::instructorPayload(const ErDiagramDocument &expected, const ErDiagramDocument &given)
{
    // The payload carries the document as drawn, not the renamed copy that was graded.
    return examPayload(check(expected, given), QStringLiteral("erDiagram"), given.toJson());
}

// Missing ids belong to the solution and extra ids to the drawing, so the two kinds are looked up
// in different documents. Attribute differences are not marked.
DiagramDiffHighlight ErDiagramExerciseChecker::diffHighlight(const ErDiagramDocument &expected,
                                                             const ErDiagramDocument &drawn)
{
    const ErDiagramDocument given = acceptedForm(expected, drawn);
    const EntityMap want = entityIndex(expected);
    const EntityMap have = entityIndex(given);
    DiagramDiffHighlight out;
    for (const ErEntity *e : want.notIn(have))
        out.missingNodeIds.insert(e->id);
    for (const ErEntity *e : have.notIn(want))
        out.extraNodeIds.insert(e->id);
    const auto [missing, extra] = unmatched(expected, given);
    for (qsizetype e : missing)
        out.missingLinkIds.insert(expected.relations[e].id);
    for (qsizetype g : extra)
        out.extraLinkIds.insert(given.relations[g].id);
    return out;
}
