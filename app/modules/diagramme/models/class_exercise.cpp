/*
 * Turns one catalogue scenario into an exercise: a start diagram, the expected diagram, the task
 * text and a summary of the solution. generate() drives it: the scenario's document becomes the
 * expected diagram, a copy of that is stripped down to the start diagram, and the scrubbed prompt
 * is then compared with the solution to mark which member details it states. One SeededRandom is
 * handed through the difficulty, scenario and strip steps, so the same seed gives the same
 * exercise only while the calls that draw from it keep their order and conditions. Text scrubbing,
 * marking and counting draw nothing, but each works on the result of the one before.
 */
#include "modules/diagramme/models/class_exercise.h"

#include "modules/diagramme/models/class_diagram_editor.h"
#include "modules/diagramme/models/class_scenarios.h"
#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/diagram_text_patterns.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QMultiHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using diagram_patterns::ecma;
using diagram_check_support::indices;
using diagram_check_support::removeAt;

// A document copy through its JSON form, as the editor would store and load it.
ClassDiagramDocument copyOf(const ClassDiagramDocument &document)
{
    // Anything that toJson() does not write is lost in the copy, so a new document field has to be
    // added to the JSON form before it can reach an exercise.
    return ClassDiagramDocument::fromJson(document.toJson());
}

// Two relations of one pair of classes would be drawn on one straight line: those take the
// sides whose routed lines run along no other line, and the multiplicities move clear of them.
void partRelationsOfOnePair(ClassDiagramDocument &doc)
{
    // The pair is unordered, so A→B and B→A count as the same pair. std::minmax returns references
    // into the relation here; they are copied when they become a key of the hash.
    const auto pairOf = [](const ClassRelation &r) { return std::minmax(r.fromId, r.toId); };
    QHash<std::pair<QString, QString>, int> count;
    for (const ClassRelation &r : std::as_const(doc.relations))
        ++count[pairOf(r)];
    // Without a pair that has two relations, the sides and label places of the scenario stay
    // exactly as they were drawn.
    if (std::none_of(count.cbegin(), count.cend(), [](int n) { return n > 1; }))
        return;
    // The callback skips a relation that is alone between its two classes, so only the doubled
    // ones get new sides.
    diagramChooseLinkSidesOf(doc.classes, doc.relations, [&](ClassRelation &r, auto sides) {
        if (count.value(pairOf(r)) < 2)
            return;
        r.fromSide = toClassPortSide(sides.first);
        r.toSide = toClassPortSide(sides.second);
    }, false, true);
    // Has to follow the choice of sides, because the labels must keep clear of the lines as they
    // run afterwards.
    placeClassMultiplicities(doc);
}

// Callers check first that there is a relation to remove.
void removeOnePickedRelation(ClassDiagramDocument &doc, SeededRandom &random)
{
    removeAt(doc.relations, pickSubset(indices(doc.relations.size()), 1, random));
}

// Takes away a little in one of three ways: whole relations, the texts of some relations plus one
// other relation, or a few members.
void stripEasy(ClassDiagramDocument &doc, SeededRandom &random)
{
    // Drawn before the relations are looked at. A document without relations uses up this draw too
    // and then goes on to the member removal, whatever the mode.
    const auto mode = random.nextInt(3);
    if (mode == 1 && !doc.relations.isEmpty()) {
        const int n = static_cast<int>(random.nextInt(2));
        // The + 1 makes sure that this mode asks for at least one relation.
        removeAt(doc.relations, pickSubset(indices(doc.relations.size()), n + 1, random));
        return;
    }
    if (mode == 2 && !doc.relations.isEmpty()) {
        const int n = static_cast<int>(random.nextInt(2));
        // The picked relations keep their ends and kind and lose only their multiplicities and
        // label, which the learner has to fill in again.
        const QList<int> picked = pickSubset(indices(doc.relations.size()), n + 1, random);
        for (int i : picked) {
            ClassRelation &r = doc.relations[i];
            r.fromMult.clear();
            r.toMult.clear();
            r.label.clear();
        }
        // The relation removed here comes from those not blanked, so the blanked ones stay on the
        // board. If all were picked, none is removed.
        if (doc.relations.size() > picked.size()) {
            QList<int> rest;
            for (int i = 0; i < doc.relations.size(); ++i) {
                if (!picked.contains(i))
                    rest.append(i);
            }
            removeAt(doc.relations, pickSubset(rest, 1, random));
        }
        return;
    }
    // One flat list of (class, member) positions, so that the draw runs over the members of the
    // whole diagram and not class by class.
    QList<std::pair<int, int>> pairs;
    for (int c = 0; c < doc.classes.size(); ++c) {
        for (int m = 0; m < doc.classes[c].members.size(); ++m)
            pairs.append({c, m});
    }
    const int n = static_cast<int>(random.nextInt(2));
    QList<std::pair<int, int>> picked = pickSubset(pairs, n + 2, random);
    // From the back, so that the positions still to remove stay valid.
    std::sort(picked.begin(), picked.end(), std::greater<>());
    for (const auto &[c, m] : picked)
        doc.classes[c].members.removeAt(m);
    // nextBool() is drawn only when a relation exists. Swapping the two conditions would add a
    // draw for documents without relations.
    if (!doc.relations.isEmpty() && random.nextBool())
        removeOnePickedRelation(doc, random);
}

// Removes one or two whole classes together with their relations; interfaces stay as a given.
void stripMedium(ClassDiagramDocument &doc, SeededRandom &random)
{
    QList<int> candidates;
    for (int i = 0; i < doc.classes.size(); ++i) {
        if (!doc.classes[i].isInterface)
            candidates.append(i);
    }
    // A diagram without an ordinary class has nothing to remove here, so it is treated as an easy
    // one.
    if (candidates.isEmpty()) {
        stripEasy(doc, random);
        return;
    }
    int count = 1;
    // Two classes can go only when there are at least four: with 3 candidates count stays 1 and
    // nothing is drawn, with 4 the draw decides between 1 and 2.
    if (candidates.size() > 3 && random.nextBool())
        count = 2;
    const QList<int> picked = pickSubset(candidates, count, random);
    // The ids are collected before the removal, because the picked positions fit only the
    // unshortened list.
    QSet<QString> removedIds;
    for (int i : picked)
        removedIds.insert(doc.classes[i].id);
    removeAt(doc.classes, picked);
    // A relation that has lost one of its classes would point to an id that no longer exists.
    doc.relations.removeIf([&](const ClassRelation &r) {
        return removedIds.contains(r.fromId) || removedIds.contains(r.toId);
    });
    if (!doc.relations.isEmpty() && random.nextBool())
        removeOnePickedRelation(doc, random);
}

// Inheritance and realization share one word, so the summary does not tell extending a class from
// implementing an interface.
QString kindWord(ClassRelationKind kind)
{
    switch (kind) {
    case ClassRelationKind::association:
        return QStringLiteral("Assoziation");
    case ClassRelationKind::aggregation:
        return QStringLiteral("Aggregation");
    case ClassRelationKind::composition:
        return QStringLiteral("Komposition");
    case ClassRelationKind::inheritance:
    case ClassRelationKind::realization:
        return QStringLiteral("Vererbung");
    case ClassRelationKind::dependency:
        return QStringLiteral("Abhängigkeit");
    }
    return QStringLiteral("Assoziation");
}

// A method berechne with parameter betrag of type double and return type double gives
// "berechne(betrag:double):double", an attribute gives "name:String". A method without parameters
// keeps its empty parentheses, which tell it from an attribute.
QString memberSummary(const ClassMember &m)
{
    const QString type = m.type.trimmed();
    QString out = m.name;
    if (m.isMethod()) {
        QStringList params;
        for (const MethodParameter &p : m.parameters) {
            // A parameter without a type is written by its name alone, and one with neither name
            // nor type is left out, so that no stray comma appears.
            const QString text = p.type.trimmed().isEmpty() ? p.name : p.name + QLatin1Char(':') + p.type;
            if (!text.trimmed().isEmpty())
                params.append(text);
        }
        out += QLatin1Char('(') + params.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (!type.isEmpty())
        out += QLatin1Char(':') + type;
    return out;
}

// How many members of each kind the text leaves to the learner's naming, class by class, in one
// sentence: "Erwartet werden: Projekt mit 3 Attributen; Aufgabe mit 2 Attributen und 1 Methode."
// The checker counts those by kind, so the text says how many. A class is written as the text
// writes it ("Übung" for Uebung).
QString freeMemberCounts(const ClassDiagramDocument &solution, const QString &prompt)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}_]+"), QRegularExpression::UseUnicodePropertiesOption);
    // Each word of the text by its key, and also by the key of its stem before an ending
    // ("Büro" from "Büros").
    QHash<QString, QString> written;
    for (auto it = word.globalMatch(prompt); it.hasNext();) {
        const QString w = it.next().captured();
        // insert() replaces an earlier entry, so a word that stands in the text itself wins over a
        // stem derived from another word, and the last spelling of a key counts.
        written.insert(diagramLabelKey(w), w);
        // Tries stems that are one and two characters shorter, "Büro" and "Bür" for "Büros";
        // diagramKeyInflects() decides which of them count. n > 0 keeps a short word from giving
        // an empty stem.
        for (qsizetype n = w.size() - 1; n > 0 && n + 2 >= w.size(); --n) {
            const QString stem = w.left(n);
            if (!written.contains(diagramLabelKey(stem)) && diagramKeyInflects(diagramLabelKey(w), diagramLabelKey(stem)))
                written.insert(diagramLabelKey(stem), stem);
        }
    }
    QStringList entries;
    for (const UmlClass &c : solution.classes) {
        qsizetype attributes = 0, methods = 0;
        for (const ClassMember &m : c.members) {
            // Reads the marks that markStatedMembers() sets, so that must have run on this
            // document before.
            if (!m.nameStated)
                ++(m.isMethod() ? methods : attributes);
        }
        QStringList counts;
        if (attributes > 0)
            counts.append(QString::number(attributes) + (attributes == 1 ? QStringLiteral(" Attribut") : QStringLiteral(" Attributen")));
        if (methods > 0)
            counts.append(QString::number(methods) + (methods == 1 ? QStringLiteral(" Methode") : QStringLiteral(" Methoden")));
        // A class whose members are all named in the text adds no entry. One that the text does
        // not mention appears under its name in the solution.
        if (!counts.isEmpty())
            entries.append(written.value(diagramLabelKey(c.name), c.name) + QStringLiteral(" mit ") +
                           counts.join(QStringLiteral(" und ")));
    }
    return entries.isEmpty() ? QString() : QStringLiteral("Erwartet werden: ") + entries.join(QStringLiteral("; ")) + u'.';
}

} // namespace

// Goes through the text once and files, under the key of each word that may name a member, the
// rest of its phrase. Each member of the solution is then looked up by the key of its name.
void ClassDiagramExerciseGenerator::markStatedMembers(ClassDiagramDocument &solution, const QString &prompt)
{
    // A word names a member inside parentheses or after "Methode" or "Attribut" in its phrase
    // ("das die Methode getInstanz liefert"), so that "löst sie aus" names no method "aus".
    // What follows it up to the end of the phrase tells the rest: "berechne mit Parameter
    // betrag vom Typ double und Rückgabe double" states parameters and return type.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}_]+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    // Both parentheses end a phrase as well, so a "Methode" before a parenthesis does not reach
    // into it or past it.
    static const QString phraseEnds = QStringLiteral(",;().:\n");
    // There is no word boundary at the end, so that "Methoden" and "Attribute" match too.
    static const QRegularExpression memberWord(QStringLiteral("\\b(?:Methode|Attribut)"));
    // A word can occur several times with different text after it, so all its phrases are kept and
    // a marker in one of them is enough.
    QMultiHash<QString, QString> phrases;
    int depth = 0;
    qsizetype scanned = 0, phraseStart = 0;
    for (auto it = word.globalMatch(prompt); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Catches up to the start of the current word, so that depth and phraseStart describe the
        // place where this word stands.
        for (; scanned < m.capturedStart(); ++scanned) {
            const QChar c = prompt.at(scanned);
            // A closing parenthesis without an opening one, as in "a) Konto (saldo)", leaves depth
            // at 0; the next "(" then raises it to 1 and saldo counts as inside.
            depth += c == u'(' ? 1 : c == u')' && depth > 0 ? -1 : 0;
            if (phraseEnds.contains(c))
                phraseStart = scanned + 1;
        }
        // Only the text before the word is searched. In "die Methode getInstanz liefert" the words
        // getInstanz and liefert are kept, while "die" and "Methode" are not.
        if (depth == 0 && !prompt.mid(phraseStart, m.capturedStart() - phraseStart).contains(memberWord))
            continue;
        qsizetype end = m.capturedEnd();
        while (end < prompt.size() && !phraseEnds.contains(prompt.at(end)))
            ++end;
        phrases.insert(diagramLabelKey(m.captured()), prompt.mid(m.capturedEnd(), end - m.capturedEnd()));
    }
    const auto says = [](const QStringList &found, const QString &marker) {
        return std::any_of(found.cbegin(), found.cend(), [&](const QString &p) {
            return p.contains(marker, Qt::CaseInsensitive);
        });
    };
    for (UmlClass &cls : solution.classes) {
        for (ClassMember &m : cls.members) {
            const QStringList found = phrases.values(diagramLabelKey(m.name));
            m.nameStated = !found.isEmpty();
            // A method needs "Rückgabe", because a "Typ" in its phrase may belong to a parameter.
            m.typeStated = m.nameStated && says(found, m.isMethod() ? QStringLiteral("Rückgabe") : QStringLiteral("Typ"));
            // An attribute has no parameters to state, so its flag follows the name alone.
            m.parametersStated = m.nameStated && (!m.isMethod() || says(found, QStringLiteral("Parameter")));
        }
    }
}

DiagramExerciseSpec ClassDiagramExerciseGenerator::generate(SeededRandom &random,
                                                            std::optional<InstructorDifficulty> difficulty,
                                                            const QSet<QString> &avoidTitles,
                                                            const std::optional<QString> &scenarioTitle,
                                                            bool designPatterns)
{
    // The random source is used for the difficulty first, then for the scenario and last in
    // strip(). Changing that order would give a stored seed another exercise.
    const InstructorDifficulty level =
        drawDiagramDifficulty(random, designPatterns ? std::optional(InstructorDifficulty::hard) : difficulty);
    const QList<ClassScenario> &pool = designPatterns ? ClassScenarios::patterns() : ClassScenarios::domain();
    const ClassScenario scenario = pickScenarioAvoiding(pool, random, avoidTitles, scenarioTitle,
                                                        [](const ClassScenario &s) { return s.title(); });

    ClassDiagramDocument expected = copyOf(scenario.document);
    // Done before the start copy is made, so that the relations left in it run as they do in the
    // solution.
    partRelationsOfOnePair(expected);
    ClassDiagramDocument start = copyOf(expected);
    strip(start, level, random);
    // The lambda gives the rectangle a class takes when the editor adds it without a drop point
    // while k classes are on the board.
    diagramRoomForNewBoxes(start.classes, expected.classes, [](const UmlClass &c, int k) {
        return QRectF(ClassDiagramEditor::defaultPosition(k), c.size());
    });

    DiagramExerciseSpec spec;
    spec.solutionSummary = summary(expected);
    spec.prompt = scrubSolutionHints(scenario.prompt, level);
    // The checker asks only for what the text says of the members: beyond easy it no longer
    // lists them, and at easy it names them without their types.
    markStatedMembers(expected, spec.prompt);
    // Needs the marks just set, and is appended only after marking, so that the words "Attributen"
    // and "Methode" in this sentence are not read as naming members.
    if (const QString counts = freeMemberCounts(expected, spec.prompt); !counts.isEmpty())
        spec.prompt += (level == InstructorDifficulty::easy ? u'\n' : u' ') + counts;
    spec.startJson = start.toJson();
    // Set once the prompt is complete, so that the expected document carries the same text the
    // learner reads.
    expected.taskText = spec.prompt;
    spec.expectedJson = expected.toJson();
    return spec;
}

// Hard leaves an empty board and draws nothing from random; the other two levels choose by draws
// what goes.
void ClassDiagramExerciseGenerator::strip(ClassDiagramDocument &document, InstructorDifficulty difficulty,
                                          SeededRandom &random)
{
    switch (difficulty) {
    case InstructorDifficulty::hard:
        document.classes.clear();
        document.relations.clear();
        return;
    case InstructorDifficulty::medium:
        stripMedium(document, random);
        return;
    case InstructorDifficulty::easy:
        stripEasy(document, random);
        return;
    }
}

QString ClassDiagramExerciseGenerator::summary(const ClassDiagramDocument &document)
{
    QStringList names;
    QStringList entries;
    for (const UmlClass &c : document.classes) {
        names.append(c.name);
        if (c.members.isEmpty())
            continue;
        QStringList members;
        // Members keep their order within the class; only the three outer lists are sorted.
        for (const ClassMember &m : c.members)
            members.append(memberSummary(m));
        entries.append(c.name + QLatin1Char('{') + members.join(QStringLiteral(", ")) + QLatin1Char('}'));
    }
    QStringList relations;
    for (const ClassRelation &r : document.relations) {
        const UmlClass *from = document.classById(r.fromId);
        const UmlClass *to = document.classById(r.toId);
        // An end whose class is not in the document is written as "?", so a relation gives an
        // entry in any case, such as "Komposition: Projekt→Aufgabe".
        relations.append(kindWord(r.kind) + QStringLiteral(": ") + (from ? from->name : QStringLiteral("?")) +
                         QStringLiteral("→") + (to ? to->name : QStringLiteral("?")));
    }
    // QString's ordering is by UTF-16 code unit, which is what the texts are sorted by.
    std::sort(names.begin(), names.end());
    std::sort(entries.begin(), entries.end());
    std::sort(relations.begin(), relations.end());

    QString out = QStringLiteral("Klassen: ") + names.join(QStringLiteral(", ")) + QLatin1Char('\n');
    if (!entries.isEmpty())
        out += QStringLiteral("Elemente: ") + entries.join(QStringLiteral("; ")) + QLatin1Char('\n');
    // Written even without relations, unlike the line of members.
    out += QStringLiteral("Beziehungen: ") + relations.join(QStringLiteral("; "));
    return out;
}

QString ClassDiagramExerciseGenerator::scrubSolutionHints(const QString &prompt, InstructorDifficulty difficulty)
{
    struct Rule {
        QRegularExpression pattern;
        QString replacement;
    };
    // The order matters: the longer phrases go first. If the single words were replaced before
    // them, "per Komposition" would end as "per Beziehung", and "1-zu-n-Assoziation" as
    // "1-zu-n-Beziehung", which still gives the multiplicity away.
    static const QList<Rule> always = {
        {ecma(QStringLiteral("\\s*per\\s+Komposition\\b"), true), QString()},
        {ecma(QStringLiteral("\\s*per\\s+Aggregation\\b"), true), QString()},
        {ecma(QStringLiteral("\\s*per\\s+Vererbung\\b"), true), QString()},
        {ecma(QStringLiteral("\\b(?:\\d+|n|m)\\s*-\\s*zu\\s*-\\s*(?:\\d+|n|m)\\s*-\\s*Assoziation\\b"), true),
         QStringLiteral("Beziehung")},
        {ecma(QStringLiteral("\\b(?:Komposition|Aggregation|Assoziation)\\b"), true), QStringLiteral("Beziehung")},
        {ecma(QStringLiteral("\\bVererbung\\b"), true), QString()},
    };
    // The first rule turns "Konto (Attribute saldo, zinssatz)" into "Konto"; the others drop the
    // text up to and including the next full stop.
    static const QList<Rule> beyondEasy = {
        {ecma(QStringLiteral("\\b([A-ZÄÖÜ][\\wÄÖÜäöüß]*)\\s*\\((?:Attribute|Attribut|Methode|Methoden)[^)]*\\)"), true),
         QStringLiteral("\\1")},
        {ecma(QStringLiteral("\\bEs gibt die (?:abstrakte\\s+)?Klassen?[^.]*\\.\\s*"), true), QString()},
        {ecma(QStringLiteral("\\bDie abstrakte Klasse\\s+\\w+[^.]*\\.\\s*"), true), QString()},
        {ecma(QStringLiteral("\\bsteht in einer[^.]*Beziehung[^.]*\\.\\s*"), true), QString()},
    };
    QString out = prompt;
    for (const Rule &r : always)
        out.replace(r.pattern, r.replacement);
    // Runs after the rules for all levels, because the last pattern looks for "Beziehung", the
    // word those have put in place of the kind of relation.
    if (difficulty != InstructorDifficulty::easy) {
        for (const Rule &r : beyondEasy)
            out.replace(r.pattern, r.replacement);
        out += QStringLiteral("\nLeiten Sie Klassen, Attribute, Methoden und Beziehungen aus der Domäne ab – Namen frei "
                              "wählen.");
    }
    return scrubDiagramParenHints(out, difficulty);
}
