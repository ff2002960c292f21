/*
 * Generates catalogue exercises and tests, one element at a time, whether the checker and the task
 * text agree on which names matter. For each diagram kind a probe function lists the elements of
 * the solution with a way to rename each, and a board function collects keys for what the start
 * board shows; both must build their keys alike. unstatedButCompared joins them: it generates an
 * exercise, alters copies of the solution, runs the checker on them and returns the faults as text
 * lines. Further tests cover member counts and single words that must or must not pass as a name.
 */
#include "support/test_main.h"
#include "class_scenarios_test_util.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/activity_diagram_exercise.h"
#include "modules/diagramme/models/bpmn_diagram_exercise.h"
#include "modules/diagramme/models/class_check.h"
#include "modules/diagramme/models/class_exercise.h"
#include "modules/diagramme/models/class_scenarios.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/epk_diagram_exercise.h"
#include "modules/diagramme/models/er_check.h"
#include "modules/diagramme/models/er_exercise.h"
#include "modules/diagramme/models/rel_check.h"
#include "modules/diagramme/models/rel_exercise.h"
#include "modules/diagramme/models/seq_check.h"
#include "modules/diagramme/models/seq_diagram_exercise.h"
#include "modules/diagramme/models/state_diagram_exercise.h"
#include "modules/diagramme/models/use_case_check.h"
#include "modules/diagramme/models/use_case_diagram_exercise.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <nlohmann/json.hpp>

// QFETCH and addColumn store their values by meta type, which the level column of
// theTextsOwnWordIsTheName_data needs. The macro must stand outside any namespace, hence before
// the anonymous one.
Q_DECLARE_METATYPE(InstructorDifficulty)

// Every name (or type) a checker compares must be stated by the task text or shown on the start
// board, at every difficulty. The test does not trust the generators' marks: it renames one
// element of the solution at a time, and where the checker then refuses the solution as the
// learner's answer, the element counts as compared and the text (or the board) must give it.
namespace {

using diagramtest::generatorOf;
using diagramtest::storyOf;
using diagramtest::titlesOf;

// One element of a solution: how to rename it, whether a text states it, and its key among the
// names the start board shows.
template <class Doc>
struct Probe {
    // The text that names this element in a fault line.
    QString what;
    // Acts on a copy of the solution it was made from. The probes store list indexes, so the
    // document passed in must still have its elements in the same places.
    std::function<void(Doc &, const QString &)> rename;
    std::function<bool(const QString &story)> stated;
    // Must be spelled exactly as the board function of the same kind spells it; a differing prefix
    // or separator would make a shown name count as missing from the board.
    QString boardKey;
    QStringList names = {}; // a name and the other names the checker takes; none for a type
    QString listed = {};    // how a listing of the solution writes it, when not as the name
    // For an element counted by its name: adds a copy of it under another name.
    std::function<void(Doc &, const QString &)> addLike = {};
};

std::function<bool(const QString &)> namedAs(const QStringList &names)
{
    // The list is captured by value because the returned function outlives the call. One name
    // found in the text is enough.
    return [names](const QString &story) {
        return std::any_of(names.cbegin(), names.cend(), [&](const QString &n) { return diagramTextNames(story, n); });
    };
}

// The phrases that follow a word of the text, each up to the next mark that ends a phrase.
QStringList phrasesAfter(const QString &story, const QString &word)
{
    static const QRegularExpression words(QStringLiteral("[\\p{L}\\p{N}_]+"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    QStringList out;
    // Each occurrence of the word gives a phrase of its own, so a member mentioned twice is looked
    // at in both places. Words are compared by their label keys, not letter by letter.
    for (auto it = words.globalMatch(story); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (diagramLabelKey(m.captured()) != diagramLabelKey(word))
            continue;
        // In "berechne mit Parameter betrag, danach" the phrase after "berechne" is " mit
        // Parameter betrag". A bracket or comma directly after the word gives an empty phrase, and
        // the end of the story closes the last one.
        qsizetype end = m.capturedEnd();
        while (end < story.size() && !QStringLiteral(",;.()\n").contains(story.at(end)))
            ++end;
        out.append(story.mid(m.capturedEnd(), end - m.capturedEnd()));
    }
    return out;
}

// Whether a phrase after the member's name gives the marker and then the word: "berechne mit
// Parameter betrag vom Typ double und Rückgabe double" gives "Rückgabe double".
std::function<bool(const QString &)> saidOf(const QString &member, const QString &marker, const QString &word)
{
    return [=](const QString &story) {
        // The "\w*" after the marker lets an ending follow, so "Parameter" is also found in
        // "Parametern". The word is escaped because a type may hold characters with a meaning in a
        // pattern, and it must stand as a whole word after the marker.
        const QRegularExpression pattern(QStringLiteral("\\b") + marker + QStringLiteral("\\w*\\b.*\\b") +
                                             QRegularExpression::escape(word) + QStringLiteral("\\b"),
                                         QRegularExpression::UseUnicodePropertiesOption);
        const QStringList phrases = phrasesAfter(story, member);
        return std::any_of(phrases.cbegin(), phrases.cend(), [&](const QString &p) { return pattern.match(p).hasMatch(); });
    };
}

// Short form used for board keys and comparisons, so that both sides go through the same
// normalisation.
QString key(const QString &text)
{
    return diagramLabelKey(text);
}

// The words of the text that write the name with an ending of its own ("Zahlungsfehlern" for
// "Zahlungsfehler"), as the text writes them; empty when the text has no such form.
QString inflectedForm(const QString &story, const QString &name)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}_]+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression marks(QStringLiteral("[^\\p{L}\\p{N}_]"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    // The search below joins bare words, so a name whose key is empty or still holds some other
    // character cannot be put together from them and gets no form.
    const QString wanted = key(name);
    if (wanted.isEmpty() || wanted.contains(marks))
        return {};
    QStringList words;
    for (auto it = word.globalMatch(story); it.hasNext();)
        words.append(it.next().captured());
    // Starts at each word of the text in turn and joins the keys of the words that follow, which
    // lets a name of several words be found as well.
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString run;
        for (qsizetype j = i; j < words.size() && run.size() < wanted.size(); ++j) {
            run += key(words[j]);
            // For "Zahlungsfehler", a key of 14 letters, the text word "Zahlungsfehlern" gives 15
            // and counts if the extra letter is an inflection. The words are returned as the text
            // writes them, joined by blanks. A run that equals the key exactly is no inflected
            // form; the inner loop then ends and the search goes on from the next word.
            if (run.size() > wanted.size() && diagramKeyInflects(run, wanted))
                return words.mid(i, j - i + 1).join(u' ');
            // Once the run is no longer a beginning of the wanted key, adding words cannot make it
            // one.
            if (!wanted.startsWith(run))
                break;
        }
    }
    return {};
}

template <class Doc, class Rename>
void addName(QList<Probe<Doc>> &out, const QString &what, Rename rename, const QStringList &names,
             const QString &boardKey, const QString &listed = {})
{
    // Leaves addLike empty, so the walk makes no test with an extra copy for these probes.
    // Attributes, members, columns, messages and guards take this way.
    out.append({what, rename, namedAs(names), boardKey, names, listed});
}

// A name probe for the element at `index` of a list, which a copy under another name may join.
template <class Doc, class Item>
void addElement(QList<Probe<Doc>> &out, QList<Item> Doc::*list, qsizetype index, const QStringList &names,
                const QString &boardKey)
{
    // Holds the member pointer and the index instead of a reference to the item, because the
    // function is applied to other documents than the one the probe was built from.
    const auto rename = [list, index](Doc &d, const QString &name) { (d.*list)[index].name = name; };
    const auto addLike = [list, index](Doc &d, const QString &name) {
        Item copy = (d.*list)[index];
        // The copy gets an id of its own, so links that refer to the original by id still mean the
        // original and the copy stands in the drawing unconnected.
        copy.id += QStringLiteral("-copy");
        copy.name = name;
        (d.*list).append(copy);
    };
    // The first name labels the probe, so the list of names must not be empty.
    out.append({names.first(), rename, namedAs(names), boardKey, names, {}, addLike});
}

// The endings the checkers read as inflections, whose near misses must not pass.
const QStringList kEndings = {QStringLiteral("e"),  QStringLiteral("n"),  QStringLiteral("s"),  QStringLiteral("en"),
                              QStringLiteral("er"), QStringLiteral("es"), QStringLiteral("em"), QStringLiteral("ns")};

// The name with one of the endings, the nth first, that neither the text writes nor the
// solution has as a name; empty when every ending gives one of these.
QString nearMiss(const QString &name, int n, const DiagramTextWords &text, const QSet<QString> &own)
{
    // Begins at a different ending for each n and wraps round the eight, so the probes of one
    // exercise do not all try the same one. With n = 1 "Kunde" is tried as "Kunden" first; if the
    // text writes that, "Kundes" is next. With n = 9 the order is the same as with 1.
    for (qsizetype i = 0; i < kEndings.size(); ++i) {
        const QString form = name + kEndings[(n + i) % kEndings.size()];
        // Both conditions are needed: a form the text writes is to be accepted, and one that is
        // the name of another element would test a mix-up of two elements instead of a wrong
        // ending.
        if (!own.contains(key(form)) && !text.writes(form))
            return form;
    }
    return {};
}

// --- The catalogues ----------------------------------------------------------------------

// A word of the text writes a class's name in some form, the plurals German makes too: "Zügen"
// for "Zug", "Mitgliedern" for "Mitglied", "Medien" for "Medium", "Reisende" for "Reisender".
bool wordWrites(const QString &word, const QString &name)
{
    // Folding takes the e out of "ae", "oe" and "ue", so that a stem with an umlaut can equal the
    // one without: "zuegen" becomes "zugen", which begins with "zug". Both sides are folded, so a
    // name that holds these letters by itself still compares equal.
    const auto folded = [](const QString &text) {
        return key(text).replace(QStringLiteral("ae"), QStringLiteral("a")).replace(QStringLiteral("oe"), QStringLiteral("o"))
            .replace(QStringLiteral("ue"), QStringLiteral("u"));
    };
    const QString w = folded(word), n = folded(name);
    if (diagramKeyInflects(w, n) || w == n + QStringLiteral("ern"))
        return true;
    // Replaces the ending of the singular: "medium" loses "um" and gains "en" to give "medien"; in
    // the same way "konto" gives "konten" and "firma" gives "firmen".
    for (const QString &ending : {QStringLiteral("um"), QStringLiteral("o"), QStringLiteral("a")}) {
        if (n.endsWith(ending) && w == n.chopped(ending.size()) + QStringLiteral("en"))
            return true;
    }
    // "reisender" without its last letter is "reisende", and with an added n "reisenden"; both
    // count as the class.
    return n.endsWith(QStringLiteral("er")) && (w == n.chopped(1) || w == n.chopped(1) + u'n');
}

// How a sentence says a multiplicity just before the class it counts ("genau einem Kunden",
// "eine oder mehrere Bestellungen", "beliebig viele Buchungen", "höchstens einem").
QString quantifierOf(const QString &multiplicity)
{
    // The result is a piece of a pattern, not plain text. For "1..*" it has an alternation at its
    // top level, so a caller must put it in a group before adding anything around it.
    const QString one = QStringLiteral("(?:ein|eine|einen|einem|einer|eines)");
    const QString m = multiplicity.trimmed();
    if (m == u"1")
        return QStringLiteral("genau ") + one;
    if (m == u"1..*")
        return one + QStringLiteral(" oder mehrere[nm]?|mindestens ") + one;
    if (m == u"*" || m == u"0..*")
        return QStringLiteral("beliebig viele[nm]?");
    if (m == u"0..1")
        return QStringLiteral("höchstens ") + one;
    // Any other multiplicity, such as "2..5", has no wording here. The caller then treats it as
    // not stated, so only the start board can account for it.
    return {};
}

// Whether one sentence of the text names both classes and says the multiplicity of the first
// just before its name.
bool statesMultiplicity(const QString &story, const QString &counted, const QString &other, const QString &multiplicity)
{
    const QString quantifier = quantifierOf(multiplicity);
    if (quantifier.isEmpty())
        return false;
    // Splits at the blanks behind a full stop, exclamation mark or question mark; the look-behind
    // leaves the mark itself in the sentence.
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?])\\s+"));
    // The captured word is the one directly after the quantifier, and the look-behind keeps the
    // quantifier from starting inside a longer word. An adjective in between, as in "genau einem
    // neuen Kunden", captures "neuen", which does not count as the class.
    const QRegularExpression said(QStringLiteral("(?<!\\w)(?:") + quantifier + QStringLiteral(")\\s+(\\w+)"),
                                  QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    for (const QString &sentence : story.split(sentenceEnd)) {
        if (!diagramTextNames(sentence, other))
            continue;
        for (auto it = said.globalMatch(sentence); it.hasNext();) {
            // For the counted class "Kunde", the other class "Bestellung" and the multiplicity
            // "1", the sentence "Jede Bestellung gehört zu genau einem Kunden." qualifies: it
            // names the other class, and "Kunden" follows "genau einem". A sentence may hold
            // several quantifiers, so each is tried.
            if (wordWrites(it.next().captured(1), counted))
                return true;
        }
    }
    return false;
}


// A relation end's multiplicity as the start board shows it.
QString multiplicityBoardKey(const ClassRelation &rel, const ClassDiagramDocument &doc, bool fromEnd)
{
    const UmlClass *from = doc.classById(rel.fromId);
    const UmlClass *to = doc.classById(rel.toId);
    // Uses the class names where the ids can be resolved, so the same relation gets the same key
    // in the solution and on the start board even if their ids differ. The value is part of the
    // key: a board that shows the relation with an empty or different multiplicity does not
    // account for the one in the solution.
    return QStringLiteral("multiplicity:") + classEnumName(rel.kind) + u':' + key(from ? from->name : rel.fromId) + u'>' +
           key(to ? to->name : rel.toId) + (fromEnd ? QStringLiteral(":from:") : QStringLiteral(":to:")) +
           key(fromEnd ? rel.fromMult : rel.toMult);
}

QList<Probe<ClassDiagramDocument>> classProbes(const ClassDiagramDocument &doc)
{
    QList<Probe<ClassDiagramDocument>> out;
    for (qsizetype c = 0; c < doc.classes.size(); ++c) {
        const UmlClass &cls = doc.classes[c];
        // Classes are probed through addElement and can therefore also be tested as an extra copy;
        // members, types and multiplicities cannot.
        addElement(out, &ClassDiagramDocument::classes, c, {cls.name}, QStringLiteral("class:") + key(cls.name));
        for (qsizetype m = 0; m < cls.members.size(); ++m) {
            const ClassMember &member = cls.members[m];
            // Holds the class as well as the member, so that an attribute of the same name in
            // another class does not count as shown.
            const QString at = QStringLiteral("member:") + key(cls.name) + u':' + key(member.name);
            const QString where = cls.name + u'.' + member.name;
            addName(out, where, [c, m](ClassDiagramDocument &d, const QString &name) { d.classes[c].members[m].name = name; },
                        {member.name}, at);
            // A type is given no names. The walk then tests only whether it is compared without
            // being stated, and skips the inflected forms, the near misses and the extra copy,
            // which make sense for names alone. A method's type is looked for after "Rückgabe", an
            // attribute's after "Typ".
            out.append({where + QStringLiteral(": ") + member.type,
                        [c, m](ClassDiagramDocument &d, const QString &name) { d.classes[c].members[m].type = name; },
                        saidOf(member.name, member.isMethod() ? QStringLiteral("Rückgabe") : QStringLiteral("Typ"),
                               member.type),
                        at + u':' + key(member.type)});
            for (qsizetype p = 0; p < member.parameters.size(); ++p) {
                const MethodParameter &param = member.parameters[p];
                // All parameters of a method share the board key ending in "()", for their names
                // and their types alike. A member shown on the board thus accounts for its whole
                // parameter list.
                out.append({where + QStringLiteral("(") + param.name + u')',
                            [c, m, p](ClassDiagramDocument &d, const QString &name) {
                                d.classes[c].members[m].parameters[p].name = name;
                            },
                            saidOf(member.name, QStringLiteral("Parameter"), param.name), at + QStringLiteral("()")});
                out.append({where + QStringLiteral("(: ") + param.type + u')',
                            [c, m, p](ClassDiagramDocument &d, const QString &name) {
                                d.classes[c].members[m].parameters[p].type = name;
                            },
                            saidOf(member.name, QStringLiteral("Typ"), param.type), at + QStringLiteral("()")});
            }
        }
    }
    // Each end's multiplicity of a relation: the one at the from end counts the from class.
    for (qsizetype r = 0; r < doc.relations.size(); ++r) {
        const ClassRelation &rel = doc.relations[r];
        const UmlClass *from = doc.classById(rel.fromId);
        const UmlClass *to = doc.classById(rel.toId);
        // A relation whose ends cannot both be resolved has no class names to look for in the
        // text, so it gets no probe.
        if (!from || !to)
            continue;
        for (const bool fromEnd : {true, false}) {
            const QString multiplicity = fromEnd ? rel.fromMult : rel.toMult;
            // An empty multiplicity gives the text nothing to state.
            if (multiplicity.trimmed().isEmpty())
                continue;
            const UmlClass *counted = fromEnd ? from : to;
            const UmlClass *other = fromEnd ? to : from;
            // The rename puts a made-up word in place of the multiplicity at this end and leaves
            // the other end alone, so a refusal can be put down to this end. The names for the
            // sentence search are captured as copies.
            out.append({QStringLiteral("%1 %2 – %3 at %4: %5")
                            .arg(classEnumName(rel.kind), from->name, to->name, counted->name, multiplicity),
                        [r, fromEnd](ClassDiagramDocument &d, const QString &name) {
                            (fromEnd ? d.relations[r].fromMult : d.relations[r].toMult) = name;
                        },
                        [c = counted->name, o = other->name, multiplicity](const QString &story) {
                            return statesMultiplicity(story, c, o, multiplicity);
                        },
                        multiplicityBoardKey(rel, doc, fromEnd)});
        }
    }
    return out;
}

QSet<QString> classBoard(const ClassDiagramDocument &doc)
{
    // Uses the same key patterns as classProbes: a change to one has to be made in the other too.
    QSet<QString> out;
    for (const ClassRelation &rel : doc.relations) {
        out += {multiplicityBoardKey(rel, doc, true), multiplicityBoardKey(rel, doc, false)};
    }
    for (const UmlClass &cls : doc.classes) {
        out.insert(QStringLiteral("class:") + key(cls.name));
        for (const ClassMember &m : cls.members) {
            const QString at = QStringLiteral("member:") + key(cls.name) + u':' + key(m.name);
            // Three keys for each member: its name, its name with its type, and the "()" that
            // stands for the parameters. A board showing the member with another type therefore
            // does not account for the type.
            out += {at, at + u':' + key(m.type), at + QStringLiteral("()")};
        }
    }
    return out;
}

QList<Probe<ErDiagramDocument>> erProbes(const ErDiagramDocument &doc)
{
    QList<Probe<ErDiagramDocument>> out;
    for (qsizetype e = 0; e < doc.entities.size(); ++e) {
        const ErEntity &entity = doc.entities[e];
        addElement(out, &ErDiagramDocument::entities, e, {entity.name}, QStringLiteral("entity:") + key(entity.name));
        for (qsizetype a = 0; a < entity.attributes.size(); ++a) {
            const QString &attribute = entity.attributes[a].name;
            // The attribute key also holds the entity, so "Name" shown at one entity says nothing
            // about "Name" at another.
            addName(out, entity.name + u'.' + attribute,
                        [e, a](ErDiagramDocument &d, const QString &name) { d.entities[e].attributes[a].name = name; },
                        {attribute}, QStringLiteral("attribute:") + key(entity.name) + u':' + key(attribute));
        }
    }
    for (qsizetype r = 0; r < doc.relations.size(); ++r) {
        const QString &label = doc.relations[r].label;
        // A label such as "gehoert_zu" is looked for in the text as "gehoert zu", since running
        // text does not write the underscore. The board key keeps the label as it is, and erBoard
        // builds it from the raw label too.
        addName(out, label, [r](ErDiagramDocument &d, const QString &name) { d.relations[r].label = name; },
                    {QString(label).replace(u'_', u' ')}, QStringLiteral("label:") + key(label), label + QStringLiteral(": "));
    }
    return out;
}

QSet<QString> erBoard(const ErDiagramDocument &doc)
{
    // Relation labels are entered without the entities they join, so a label shown at any relation
    // counts for every relation with that label.
    QSet<QString> out;
    for (const ErEntity &e : doc.entities) {
        out.insert(QStringLiteral("entity:") + key(e.name));
        for (const ErAttribute &a : e.attributes)
            out.insert(QStringLiteral("attribute:") + key(e.name) + u':' + key(a.name));
    }
    for (const ErRelation &r : doc.relations)
        out.insert(QStringLiteral("label:") + key(r.label));
    return out;
}

QList<Probe<RelModelDocument>> relProbes(const RelModelDocument &doc)
{
    QList<Probe<RelModelDocument>> out;
    for (qsizetype t = 0; t < doc.tables.size(); ++t) {
        const RelTable &table = doc.tables[t];
        // Foreign keys refer to their tables by id, so a renamed table needs no further changes,
        // unlike a column.
        addElement(out, &RelModelDocument::tables, t, {table.name}, QStringLiteral("table:") + key(table.name));
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            const QString &column = table.columns[c].name;
            // The key lines that name the column follow it.
            const auto rename = [t, c](RelModelDocument &d, const QString &name) {
                RelTable &renamed = d.tables[t];
                // Has to be a copy taken before the assignment, as the foreign keys below are
                // compared with the old name.
                const QString old = renamed.columns[c].name;
                renamed.columns[c].name = name;
                // Foreign keys hold column names. Were they left behind, the altered solution
                // would also have a key to a column that does not exist, and a refusal would no
                // longer show that the name itself is compared. The two conditions are
                // independent, so a key from a table to itself is corrected at both ends.
                for (RelForeignKey &fk : d.foreignKeys) {
                    if (fk.fromTableId == renamed.id && fk.fromColumn == old)
                        fk.fromColumn = name;
                    if (fk.toTableId == renamed.id && fk.toColumn == old)
                        fk.toColumn = name;
                }
            };
            addName(out, table.name + u'.' + column, rename, {column},
                    QStringLiteral("column:") + key(table.name) + u':' + key(column), table.name + u'.' + column);
        }
    }
    return out;
}

QSet<QString> relBoard(const RelModelDocument &doc)
{
    // Holds table names and columns with their table; a foreign key drawn on the board adds
    // nothing of its own.
    QSet<QString> out;
    for (const RelTable &t : doc.tables) {
        out.insert(QStringLiteral("table:") + key(t.name));
        for (const RelColumn &c : t.columns)
            out.insert(QStringLiteral("column:") + key(t.name) + u':' + key(c.name));
    }
    return out;
}

QList<Probe<SeqDocument>> seqProbes(const SeqDocument &doc)
{
    QList<Probe<SeqDocument>> out;
    for (qsizetype l = 0; l < doc.lifelines.size(); ++l) {
        const QString &name = doc.lifelines[l].name;
        addElement(out, &SeqDocument::lifelines, l, {name}, QStringLiteral("lifeline:") + key(name));
    }
    for (qsizetype m = 0; m < doc.messages.size(); ++m) {
        // The probe covers only the name part of the label, so that the text has to state the name
        // and not the full call.
        const QString name = SeqDiagramExerciseGenerator::messageName(doc.messages[m].label);
        const auto rename = [m](SeqDocument &d, const QString &other) {
            QString &label = d.messages[m].label;
            // Keeps everything from the opening bracket on: "buchen(kurs)" becomes "Qzx3v(kurs)"
            // for the third probe. Without a bracket the whole label is replaced. The arguments
            // have to survive, or a refusal could be due to them.
            const qsizetype open = label.indexOf(u'(');
            label = other + (open < 0 ? QString() : label.mid(open));
        };
        addName(out, name, rename, {name}, QStringLiteral("message:") + key(name), name + QStringLiteral(": "));
    }
    for (qsizetype f = 0; f < doc.fragments.size(); ++f) {
        // A fragment gives two probes, one for its guard and one for the else branch. The listing
        // text has the square brackets, while the text and the board are searched for the bare
        // guard.
        const SeqFragment &fragment = doc.fragments[f];
        addName(out, fragment.guard, [f](SeqDocument &d, const QString &other) { d.fragments[f].guard = other; },
                    {fragment.guard}, QStringLiteral("guard:") + key(fragment.guard), u'[' + fragment.guard + u']');
        addName(out, fragment.elseGuard, [f](SeqDocument &d, const QString &other) { d.fragments[f].elseGuard = other; },
                    {fragment.elseGuard}, QStringLiteral("guard:") + key(fragment.elseGuard),
                    u'[' + fragment.elseGuard + u']');
    }
    return out;
}

QSet<QString> seqBoard(const SeqDocument &doc)
{
    QSet<QString> out;
    for (const SeqLifeline &l : doc.lifelines)
        out.insert(QStringLiteral("lifeline:") + key(l.name));
    for (const SeqMessage &m : doc.messages)
        out.insert(QStringLiteral("message:") + key(SeqDiagramExerciseGenerator::messageName(m.label)));
    // Both guards go under the same prefix, so a condition shown in either branch of any fragment
    // counts as shown.
    for (const SeqFragment &f : doc.fragments)
        out += {QStringLiteral("guard:") + key(f.guard), QStringLiteral("guard:") + key(f.elseGuard)};
    return out;
}

// Use-case, activity and state nodes: a name, perhaps other names the checker also takes.
template <class Doc, class Node>
void addNodeProbes(QList<Probe<Doc>> &out, const QList<Node> &nodes, QList<Node> Doc::*list)
{
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const Node &node = nodes[i];
        // The main name comes first, because addElement and the walk take the first entry as the
        // label of the probe and as the base of the near miss. With the other names in the list, a
        // text that uses one of them states the element too.
        addElement(out, list, i, QStringList{node.name} + node.otherNames, QStringLiteral("node:") + key(node.name));
    }
}

template <class Doc, class Node>
QSet<QString> nodeBoard(const QList<Node> &nodes)
{
    // Enters the main name only, under the same "node:" prefix as addNodeProbes, which builds its
    // board key from the main name as well.
    QSet<QString> out;
    for (const Node &node : nodes)
        out.insert(QStringLiteral("node:") + key(node.name));
    return out;
}

QList<Probe<UcDocument>> useCaseProbes(const UcDocument &doc)
{
    QList<Probe<UcDocument>> out;
    addNodeProbes(out, doc.nodes, &UcDocument::nodes);
    return out;
}

QList<Probe<ActivityDocument>> activityProbes(const ActivityDocument &doc)
{
    QList<Probe<ActivityDocument>> out;
    addNodeProbes(out, doc.nodes, &ActivityDocument::nodes);
    // Each flow gets a guard probe, whose other accepted guards may stand in the text in place of
    // the main one. EPK and BPMN exercises go through here too, as they share the document type.
    for (qsizetype f = 0; f < doc.flows.size(); ++f) {
        const ActivityFlow &flow = doc.flows[f];
        addName(out, u'[' + flow.guard + u']', [f](ActivityDocument &d, const QString &other) { d.flows[f].guard = other; },
                    QStringList{flow.guard} + flow.otherGuards, QStringLiteral("guard:") + key(flow.guard));
    }
    return out;
}

QSet<QString> activityBoard(const ActivityDocument &doc)
{
    // Guards are keyed without their flow: a condition the board shows at one flow counts for each
    // flow with the same guard.
    QSet<QString> out = nodeBoard<ActivityDocument>(doc.nodes);
    for (const ActivityFlow &f : doc.flows)
        out.insert(QStringLiteral("guard:") + key(f.guard));
    return out;
}

QList<Probe<StateDocument>> stateProbes(const StateDocument &doc)
{
    QList<Probe<StateDocument>> out;
    addNodeProbes(out, doc.nodes, &StateDocument::nodes);
    for (qsizetype t = 0; t < doc.transitions.size(); ++t) {
        const StateTransition &tr = doc.transitions[t];
        // Built from the ids of the two states, so a transition counts as shown only if the start
        // board has the same ids at its ends. A trigger shown at a different pair of states does
        // not count.
        const QString ends = QStringLiteral("transition:") + tr.fromId + u'>' + tr.toId + u':';
        addName(out, tr.trigger, [t](StateDocument &d, const QString &other) { d.transitions[t].trigger = other; },
                    {tr.trigger}, ends + key(tr.trigger), QStringLiteral("—") + tr.trigger);
        addName(out, u'[' + tr.guard + u']', [t](StateDocument &d, const QString &other) { d.transitions[t].guard = other; },
                    {tr.guard}, ends + key(tr.guard));
    }
    return out;
}

QSet<QString> stateBoard(const StateDocument &doc)
{
    // Trigger and guard of a transition go under the same key pattern, as in stateProbes.
    QSet<QString> out = nodeBoard<StateDocument>(doc.nodes);
    for (const StateTransition &t : doc.transitions) {
        const QString ends = QStringLiteral("transition:") + t.fromId + u'>' + t.toId + u':';
        out += {ends + key(t.trigger), ends + key(t.guard)};
    }
    return out;
}

// --- The walk ----------------------------------------------------------------------------

// Every exercise of the catalogue at every difficulty and a few seeds; the faults found, one per
// line.
template <class Doc>
QStringList unstatedButCompared(const QStringList &titles, const QList<InstructorDifficulty> &levels,
                                const std::function<DiagramExerciseSpec(SeededRandom &, InstructorDifficulty,
                                                                        const QString &)> &generate,
                                const std::function<DiagramExerciseCheckResult(const Doc &, const Doc &)> &check,
                                const std::function<QList<Probe<Doc>>(const Doc &)> &probesOf,
                                const std::function<QSet<QString>(const Doc &)> &boardOf,
                                const QList<quint64> &seeds = {1, 2, 3, 4})
{
    // A set, because the fault lines carry the level but not the seed: the same fault found with
    // several seeds is reported once.
    QSet<QString> faults;
    for (const QString &title : titles) {
        for (const InstructorDifficulty level : levels) {
            for (const quint64 seed : seeds) {
                // A new generator for each combination makes an exercise depend on its own seed,
                // level and title only, not on those generated before it.
                SeededRandom random(seed);
                const DiagramExerciseSpec spec = generate(random, level, title);
                const Doc expected = Doc::fromJson(spec.expectedJson);
                const QSet<QString> board = boardOf(Doc::fromJson(spec.startJson));
                const QString story = storyOf(spec.prompt);
                const DiagramTextWords text(spec.prompt);
                // If the untouched solution were refused, every altered copy would be refused as
                // well and each probe would seem compared, so this is reported as a fault of its
                // own.
                const DiagramExerciseCheckResult self = check(expected, expected);
                if (!self.solved())
                    faults.insert(title + QStringLiteral(": the solution fails against itself"));
                QString listing;
                // Collects what the checker writes as expected for a correct answer, one part per
                // line; it is searched below for names that are not compared.
                for (const DiagramPartScore &part : self.parts)
                    listing += part.expected + u'\n';
                const auto solved = [&](const Doc &given) { return check(expected, given).solved(); };
                const QString where = title + u'/' + instructorDifficultyName(level) + QStringLiteral(": ");
                const QList<Probe<Doc>> probes = probesOf(expected);
                // The keys of all names in the solution, gathered before any probe runs. A changed
                // form that is itself the name of another element must not be used as a variant of
                // this one.
                QSet<QString> own;
                for (const Probe<Doc> &probe : probes) {
                    for (const QString &name : probe.names)
                        own.insert(key(name));
                }
                int fresh = 0;
                for (const Probe<Doc> &probe : probes) {
                    Doc renamed = expected;
                    // "Qzx1v", "Qzx2v" and so on: a made-up word with a new number for each probe.
                    // The counter also selects the ending that nearMiss tries first.
                    probe.rename(renamed, QStringLiteral("Qzx%1v").arg(++fresh));
                    const bool compared = !solved(renamed);
                    // All three conditions are needed for a fault: the checker refuses the made-up
                    // name, the start board does not show the real one and the text does not state
                    // it. One source is enough for the learner.
                    if (compared && !board.contains(probe.boardKey) && !probe.stated(story))
                        faults.insert(where + probe.what);
                    // What is not compared is not listed as expected either.
                    const QString listed = probe.listed.isEmpty() && !probe.names.isEmpty() ? probe.names.first()
                                                                                            : probe.listed;
                    // Look-arounds are used instead of "\b" because the listed text may begin or
                    // end with a bracket, as "[guard]" does; next to a bracket "\b" would demand a
                    // letter outside it.
                    const QRegularExpression listedWord(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(listed) +
                                                            QStringLiteral("(?!\\w)"),
                                                        QRegularExpression::UseUnicodePropertiesOption);
                    // Types and multiplicities have neither names nor a listing text, so the blank
                    // test leaves them out here.
                    if (!compared && !listed.trimmed().isEmpty() && !probe.stated(story) && listing.contains(listedWord))
                        faults.insert(where + QStringLiteral("listed as expected: ") + probe.what);
                    // The text's own word for a name counts as the name, unless it is another
                    // name of the solution ("Mitarbeiter" beside "Mitarbeit").
                    for (const QString &name : probe.names) {
                        // Each accepted name is tried, not just the main one. With
                        // "Zahlungsfehler" in the solution and "Zahlungsfehlern" in the text, the
                        // form typed is "Zahlungsfehlern", and the checker has to accept it.
                        const QString form = inflectedForm(story, name);
                        if (form.isEmpty() || own.contains(key(form)))
                            continue;
                        Doc typed = expected;
                        probe.rename(typed, form);
                        if (!solved(typed))
                            faults.insert(where + QStringLiteral("typed as the text's \"") + form + QStringLiteral("\""));
                    }
                    // Another word, the name with an ending the text does not write, is not the
                    // name; and an element drawn beside the right one under a form of its name,
                    // even the text's own, is one too many. The text, not the board, decides:
                    // one seed will do.
                    if (!compared || probe.names.isEmpty() || seed != seeds.first())
                        continue;
                    const QString &name = probe.names.first();
                    // Empty when each ending leads to a form that the text writes or to another
                    // name of the solution; the test that follows is then skipped.
                    const QString miss = nearMiss(name, fresh, text, own);
                    Doc missed = expected;
                    probe.rename(missed, miss);
                    if (!miss.isEmpty() && solved(missed))
                        faults.insert(where + QStringLiteral("taken as ") + name + QStringLiteral(": ") + miss);
                    const QString textForm = inflectedForm(story, name);
                    // Prefers the text's own form, the harder case: typed in place of the name it
                    // is accepted, but drawn beside the correct element it must be reported. Where
                    // there is no such form, or it is another element's name, the near miss is
                    // used.
                    const QString extraName = textForm.isEmpty() || own.contains(key(textForm)) ? miss : textForm;
                    if (!probe.addLike || extraName.isEmpty())
                        continue;
                    Doc extra = expected;
                    probe.addLike(extra, extraName);
                    // The copy stands next to the untouched original, so nothing is missing and
                    // only the surplus element can make the checker refuse.
                    if (solved(extra))
                        faults.insert(where + QStringLiteral("not reported as extra: ") + extraName);
                }
            }
        }
    }
    QStringList out(faults.begin(), faults.end());
    // The order of a QSet is not fixed, so sorting keeps the messages in the same order from run
    // to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Renames the first item whose field holds `from`; false when none does.
template <class Item>
bool renameFirst(QList<Item> &items, QString Item::*field, const QString &from, const QString &to)
{
    for (Item &item : items) {
        // Compares exactly, with no normalisation. The callers check the result: a name that is
        // not in the solution would otherwise leave the copy unchanged, and the check after it
        // would prove nothing.
        if (item.*field == from) {
            item.*field = to;
            return true;
        }
    }
    return false;
}

// A QList, so that it can stand in a conditional expression beside the single-level list used for
// the pattern catalogue.
const QList<InstructorDifficulty> kEvery(std::begin(kInstructorDifficulties), std::end(kInstructorDifficulties));

} // namespace

class TestDiagramComparedNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test runs this once before the first test function, so the assets are set up before
        // any catalogue is read; cleanupTestCase drops them after the last.
        diagramtest::useSourceAssets();
    }

    void cleanupTestCase()
    {
        diagramtest::dropSourceAssets();
    }

    void classTasksStateWhatIsCompared_data()
    {
        QTest::addColumn<bool>("patterns");
        QTest::newRow("domain") << false;
        QTest::newRow("patterns") << true;
    }
    void classTasksStateWhatIsCompared()
    {
        QFETCH(bool, patterns);
        // The document type is written out because it cannot be deduced from lambdas; once it is
        // given, they convert to the std::function parameters. The pattern catalogue is walked at
        // the hard level only, the domain catalogue at every level.
        const QStringList faults = unstatedButCompared<ClassDiagramDocument>(
            titlesOf(patterns ? ClassScenarios::patterns() : ClassScenarios::domain()),
            patterns ? QList<InstructorDifficulty>{InstructorDifficulty::hard} : kEvery,
            [patterns](SeededRandom &random, InstructorDifficulty level, const QString &title) {
                return ClassDiagramExerciseGenerator::generate(random, level, {}, title, patterns);
            },
            [](const auto &e, const auto &g) { return ClassDiagramExerciseChecker::check(e, g); }, classProbes,
            classBoard, {1, 2, 3, 4, 13}); // 13: the seed the class faults were first measured at
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Where a class's member names are the learner's, the checker counts its members by kind:
    // the text says how many, and that many under the learner's own names pass, one fewer not.
    void classTasksSayHowManyMembers_data()
    {
        QTest::addColumn<bool>("patterns");
        QTest::newRow("domain") << false;
        QTest::newRow("patterns") << true;
    }
    void classTasksSayHowManyMembers()
    {
        QFETCH(bool, patterns);
        static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}_]+"),
                                             QRegularExpression::UseUnicodePropertiesOption);
        QStringList faults;
        const QList<ClassScenario> &scenarios = patterns ? ClassScenarios::patterns() : ClassScenarios::domain();
        for (const QString &title : titlesOf(scenarios)) {
            for (const InstructorDifficulty level : patterns ? QList<InstructorDifficulty>{InstructorDifficulty::hard} : kEvery) {
                for (const quint64 seed : {1, 13}) {
                    SeededRandom random(seed);
                    const DiagramExerciseSpec spec = ClassDiagramExerciseGenerator::generate(random, level, {}, title, patterns);
                    const ClassDiagramDocument expected = ClassDiagramDocument::fromJson(spec.expectedJson);
                    const QString story = storyOf(spec.prompt);
                    const auto solved = [&](const ClassDiagramDocument &given) {
                        return ClassDiagramExerciseChecker::check(expected, given).solved();
                    };
                    const QString where = title + u'/' + instructorDifficultyName(level) + QStringLiteral(": ");
                    for (qsizetype c = 0; c < expected.classes.size(); ++c) {
                        const UmlClass &cls = expected.classes[c];
                        for (const bool methods : {false, true}) {
                            // Leaves the members the text names and takes out the other ones of
                            // this kind. What is missing is then just what the learner would have
                            // to name.
                            ClassDiagramDocument fewer = expected;
                            fewer.classes[c].members.removeIf([&](const ClassMember &m) {
                                return m.isMethod() == methods && !diagramTextNames(story, m.name);
                            });
                            // Nothing to count in two cases: no member was removed, since the text
                            // names them all, or the checker accepts the class without them.
                            if (fewer.classes[c].members.size() == cls.members.size() || solved(fewer))
                                continue;
                            // "Aufgabe mit 2 Attributen und 1 Methode": the count after the
                            // class's name, in its clause.
                            const QString kindWord = methods ? QStringLiteral("Methode") : QStringLiteral("Attribut");
                            // Reads on from the class name to the first number followed by the
                            // kind, without crossing a semicolon, full stop or line break. In "
                            // mit 2 Attributen und 1 Methode" the search for "Methode" passes over
                            // the 2 and captures 1. The kind word has no boundary after it, so
                            // "Attributen" and "Methoden" match as well.
                            const QRegularExpression count(QStringLiteral("^[^;.\\n]*?(?<!\\w)(\\d+) ") + kindWord);
                            int stated = -1;
                            // The class may be mentioned earlier without a number, so its mentions
                            // are tried in order until one gives a count; -1 means that none has
                            // yet.
                            for (auto it = word.globalMatch(spec.prompt); it.hasNext() && stated < 0;) {
                                const QRegularExpressionMatch w = it.next();
                                if (key(w.captured()) != key(cls.name))
                                    continue;
                                const QRegularExpressionMatch m = count.match(spec.prompt.mid(w.capturedEnd()));
                                if (m.hasMatch())
                                    stated = m.captured(1).toInt();
                            }
                            if (stated < 0) {
                                faults.append(where + cls.name + QStringLiteral(": how many ") + kindWord);
                                continue;
                            }
                            // Adds to the reduced class, so the stated number counts the members
                            // on top of those the text names. If a class has three attributes and
                            // the text names one, the text must say 2: "eigen0" and "eigen1" then
                            // pass, and "eigen0" alone does not.
                            const auto withOwn = [&](int n) {
                                ClassDiagramDocument own = fewer;
                                for (int i = 0; i < n; ++i) {
                                    ClassMember m;
                                    m.kind = methods ? ClassMemberKind::method : ClassMemberKind::attribute;
                                    m.name = QStringLiteral("eigen%1").arg(i);
                                    own.classes[c].members.append(m);
                                }
                                return solved(own);
                            };
                            // Tests the number from both sides: as many as stated must do, and one
                            // fewer must not. A stated 0 is reported too, because the class
                            // without additions was already refused above.
                            if (!withOwn(stated) || withOwn(stated - 1))
                                faults.append(where + cls.name + QStringLiteral(": %1 ").arg(stated) + kindWord +
                                              QStringLiteral(" is not the count checked"));
                        }
                    }
                }
            }
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void erTasksStateWhatIsCompared()
    {
        // The relation labels and entity names come from erProbes, the start board from erBoard;
        // with no seeds given, the walk uses its default four.
        const QStringList faults = unstatedButCompared<ErDiagramDocument>(
            titlesOf(ErScenarios::all()), kEvery, generatorOf<ErDiagramExerciseGenerator>(),
            [](const auto &e, const auto &g) { return ErDiagramExerciseChecker::check(e, g); }, erProbes,
            erBoard);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void relationalTasksStateWhatIsCompared()
    {
        const QStringList faults = unstatedButCompared<RelModelDocument>(
            titlesOf(RelScenarios::all()), kEvery, generatorOf<RelModelExerciseGenerator>(),
            [](const auto &e, const auto &g) { return RelModelExerciseChecker::check(e, g); }, relProbes,
            relBoard);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void sequenceTasksStateWhatIsCompared()
    {
        const QStringList faults = unstatedButCompared<SeqDocument>(
            titlesOf(SeqScenarios::all()), kEvery, generatorOf<SeqDiagramExerciseGenerator>(),
            [](const auto &e, const auto &g) { return SeqDiagramExerciseChecker::check(e, g); }, seqProbes,
            seqBoard);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void useCaseTasksStateWhatIsCompared()
    {
        const QStringList faults = unstatedButCompared<UcDocument>(
            titlesOf(UseCaseScenarios::all()), kEvery, generatorOf<UseCaseDiagramExerciseGenerator>(),
            [](const auto &e, const auto &g) { return UseCaseDiagramExerciseChecker::check(e, g); },
            useCaseProbes, [](const UcDocument &d) { return nodeBoard<UcDocument>(d.nodes); });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void processTasksStateWhatIsCompared_data()
    {
        QTest::addColumn<int>("catalogue");
        QTest::newRow("activity") << 0;
        QTest::newRow("EPK") << 1;
        QTest::newRow("BPMN") << 2;
    }
    void processTasksStateWhatIsCompared()
    {
        QFETCH(int, catalogue);
        // The three catalogues share the scenario type, the document and the checker; only the
        // scenarios and the generator depend on the row.
        const QList<ActivityScenario> &scenarios =
            catalogue == 0 ? ActivityScenarios::all() : catalogue == 1 ? EpkScenarios::all() : BpmnScenarios::all();
        // Each generator is wrapped in a std::function so that the branches of the conditional
        // have one common type.
        const std::function<DiagramExerciseSpec(SeededRandom &, InstructorDifficulty, const QString &)> generate =
            catalogue == 0   ? std::function(generatorOf<ActivityDiagramExerciseGenerator>())
            : catalogue == 1 ? std::function(generatorOf<EpkDiagramExerciseGenerator>())
                             : std::function(generatorOf<BpmnDiagramExerciseGenerator>());
        const QStringList faults = unstatedButCompared<ActivityDocument>(
            titlesOf(scenarios), kEvery, generate,
            [](const auto &e, const auto &g) { return ActivityDiagramExerciseChecker::check(e, g); },
            activityProbes, activityBoard);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void stateTasksStateWhatIsCompared()
    {
        const QStringList faults = unstatedButCompared<StateDocument>(
            titlesOf(StateScenarios::all()), kEvery, generatorOf<StateDiagramExerciseGenerator>(),
            [](const auto &e, const auto &g) { return StateDiagramExerciseChecker::check(e, g); },
            stateProbes, stateBoard);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // "druckt er", "lädt er", "wartet er": two words of the text run together are no form of a
    // state's name, whatever ending the second one looks like.
    void wordsAcrossABlankAreNoName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        // "druckt er" without its blank reads "druckter", which looks like the state "Druckt" with
        // the ending "er". The checker has to tell this from a word that the text really writes.
        QTest::newRow("Druckter") << "Drucker" << "Druckt" << "Druckter";
        QTest::newRow("Lädter") << "Akku" << "Lädt" << "Lädter";
        QTest::newRow("Entlädter") << "Akku" << "Entlädt" << "Entlädter";
        QTest::newRow("Warteter") << "Aufzug" << "Wartet" << "Warteter";
    }
    void wordsAcrossABlankAreNoName()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        for (const InstructorDifficulty level : kEvery) {
            SeededRandom random(13);
            const DiagramExerciseSpec spec = StateDiagramExerciseGenerator::generate(random, level, {}, title);
            const StateDocument expected = StateDocument::fromJson(spec.expectedJson);
            StateDocument given = expected;
            // Fails the test if the solution has no state of this name, so a changed catalogue
            // cannot turn the refusal below into an empty proof.
            QVERIFY(renameFirst(given.nodes, &StateNode::name, name, typed));
            // Everything else in the answer is the solution, so the changed name is the only
            // reason for a refusal. On failure the task text is printed.
            QVERIFY2(!StateDiagramExerciseChecker::check(expected, given).solved(), qPrintable(spec.prompt));
        }
    }

    // The words trainees typed from the texts: each, typed as the text writes it, is the name.
    void theTextsOwnWordIsTheName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<InstructorDifficulty>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::newRow("actor Kunden") << "useCase" << "Onlineshop" << InstructorDifficulty::hard << "Kunde" << "Kunden";
        QTest::newRow("actor Admins") << "useCase" << "Onlineshop" << InstructorDifficulty::hard << "Admin" << "Admins";
        QTest::newRow("EPK guard") << "epk" << "Auftragsannahme" << InstructorDifficulty::medium << "gültig"
                                   << "gültigem";
        QTest::newRow("state trigger") << "state" << "Bestellung" << InstructorDifficulty::hard << "Zahlungsfehler"
                                       << "Zahlungsfehlern";
        QTest::newRow("class plural") << "class" << "Onlineshop" << InstructorDifficulty::hard << "Bestellposition"
                                      << "Bestellpositionen";
    }
    void theTextsOwnWordIsTheName()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(InstructorDifficulty, level);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        SeededRandom random(3);
        // Runs the same steps for each kind: generate, parse, rename, check. The last argument is
        // a pair, first the function that parses the JSON, then the one that renames in the parsed
        // document. A failing QVERIFY returns from this lambda only, so each branch below calls it
        // as its last step.
        const auto solvedWith = [&](auto generate, auto check, auto rename) {
            const DiagramExerciseSpec spec = generate(random, level, title);
            // The typed word must occur in the prompt as written, or the row would not test a word
            // taken from the text.
            QVERIFY2(spec.prompt.contains(typed), qPrintable(spec.prompt));
            auto expected = rename.first(spec.expectedJson);
            auto given = expected;
            QVERIFY(rename.second(given, name, typed));
            QVERIFY(check(expected, given));
            // Any other ending is no word of the text.
            given = expected;
            // "xy" is not among the endings in kEndings, so the changed name must be refused. The
            // answer is reset from the solution first, because the earlier rename has replaced the
            // name being looked for.
            QVERIFY(rename.second(given, name, name + QStringLiteral("xy")));
            QVERIFY(!check(expected, given));
        };
        if (kind == u"useCase") {
            solvedWith(generatorOf<UseCaseDiagramExerciseGenerator>(),
                       [](const UcDocument &e, const UcDocument &g) { return UseCaseDiagramExerciseChecker::check(e, g).solved(); },
                       std::pair{[](const auto &j) { return UcDocument::fromJson(j); },
                                 [](UcDocument &d, const QString &from, const QString &to) {
                                     return renameFirst(d.nodes, &UcNode::name, from, to);
                                 }});
        } else if (kind == u"epk") {
            solvedWith(generatorOf<EpkDiagramExerciseGenerator>(),
                       [](const ActivityDocument &e, const ActivityDocument &g) {
                           return ActivityDiagramExerciseChecker::check(e, g).solved();
                       },
                       std::pair{[](const auto &j) { return ActivityDocument::fromJson(j); },
                                 [](ActivityDocument &d, const QString &from, const QString &to) {
                                     // An EPK condition is stored as the guard of a flow, so the
                                     // flows are searched here and not the nodes.
                                     return renameFirst(d.flows, &ActivityFlow::guard, from, to);
                                 }});
        } else if (kind == u"state") {
            solvedWith(generatorOf<StateDiagramExerciseGenerator>(),
                       [](const StateDocument &e, const StateDocument &g) { return StateDiagramExerciseChecker::check(e, g).solved(); },
                       std::pair{[](const auto &j) { return StateDocument::fromJson(j); },
                                 [](StateDocument &d, const QString &from, const QString &to) {
                                     return renameFirst(d.transitions, &StateTransition::trigger, from, to);
                                 }});
        } else {
            // Takes any kind not named above, which in the data table is "class".
            solvedWith(
                [](SeededRandom &r, InstructorDifficulty l, const QString &t) {
                    return ClassDiagramExerciseGenerator::generate(r, l, {}, t);
                },
                [](const ClassDiagramDocument &e, const ClassDiagramDocument &g) {
                    return ClassDiagramExerciseChecker::check(e, g).solved();
                },
                std::pair{[](const auto &j) { return ClassDiagramDocument::fromJson(j); },
                          [](ClassDiagramDocument &d, const QString &from, const QString &to) {
                              return renameFirst(d.classes, &UmlClass::name, from, to);
                          }});
        }
    }
};

VELTARO_TEST_MAIN(TestDiagramComparedNames)
#include "tst_diagram_compared_names.moc"
