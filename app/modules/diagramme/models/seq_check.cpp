/*
 * Marks a learner's sequence diagram against the solution by turning each element into a text key
 * and comparing the keys of the two documents. The drawn document is first copied with accepted
 * wordings renamed to the solution's, and keys, counts and the texts for extra elements are then
 * taken from that copy. Lifelines match by key alone, while messages and fragments go through a
 * looser match that falls back to ends or kind where the task states no name. The scored parts and
 * the board highlight use the same renaming and the same matching helpers, so a change to a key
 * function moves both together.
 */
#include "modules/diagramme/models/seq_check.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/seq_diagram_exercise.h"
#include <nlohmann/json.hpp>

namespace {

using namespace diagram_check_support;

// The given diagram with every lifeline, message name and guard that stands for one of the
// solution's (in a form the task text writes) renamed to it.
SeqDocument acceptedForm(const SeqDocument &expected, const SeqDocument &given)
{
    // Only names, labels and guards change in this copy. Ids stay, so message ends still resolve
    // after their lifelines are renamed, and ids reported later are still those of the drawn
    // document.
    SeqDocument out = given;
    const DiagramTextWords text(expected.taskText);
    const DiagramNameReader lifelines = readerOf(expected.lifelines, text, [](const SeqLifeline &l) { return l.name; });
    const DiagramNameReader messages = readerOf(
        expected.messages, text, [](const SeqMessage &m) { return SeqDiagramExerciseGenerator::messageName(m.label); });
    // Filled by hand because a fragment brings two names. One reader serves both kinds of guard,
    // so a drawn else guard is also read against the solution's first guards.
    DiagramNameReader guards(text);
    for (const SeqFragment &f : expected.fragments) {
        guards.add(f.guard);
        guards.add(f.elseGuard);
    }
    // Taken before the loop renames anything, so each lifeline is read against the names as drawn,
    // whatever its place in the list.
    const QSet<QString> drawn = drawnKeys(out.lifelines);
    for (SeqLifeline &l : out.lifelines)
        l.name = lifelines.read(l.name, drawn);
    for (SeqMessage &m : out.messages) {
        // The parameters stay as drawn.
        const qsizetype open = m.label.indexOf(u'(');
        // "login(user, pw)" splits at 5 into "login", which is read, and "(user, pw)", which is
        // put back unchanged. Without a parenthesis the whole label is the name and the rest is
        // empty.
        const QString name = open < 0 ? m.label : m.label.left(open);
        m.label = messages.read(name) + m.label.mid(name.size());
    }
    for (SeqFragment &f : out.fragments) {
        f.guard = guards.read(f.guard);
        f.elseGuard = guards.read(f.elseGuard);
    }
    return out;
}

// A message's name and whatever follows its parameter list, which stays the learner's: "login(user,
// pw) abbrechen" is another message than "login(user, pw)".
QString messageKey(const QString &label)
{
    const qsizetype open = label.indexOf(u'(');
    if (open < 0)
        return diagramLabelKey(label);
    // Starts on the opening parenthesis, so depth is 1 after the first step and returns to 0 only
    // at its partner. In "f(g(x)) y" the inner pair is passed over and close stops at 6, leaving
    // "f" and " y".
    qsizetype close = open, depth = 0;
    for (; close < label.size(); ++close) {
        depth += label[close] == u'(' ? 1 : label[close] == u')' ? -1 : 0;
        if (depth == 0)
            break;
    }
    // In a list that is never closed, close ends at the label's size and mid() yields nothing, so
    // "login(user" keys like "login".
    return diagramLabelKey(label.left(open) + label.mid(close + 1));
}

// A message or fragment the task does not name shows without the name the learner may choose.
QString missingMessageDisplay(const SeqDocument &doc, const SeqMessage &m)
{
    if (m.labelStated)
        return SeqDiagramExerciseChecker::msgDisplay(doc, m);
    // The copy keeps kind and ends, so the learner still sees which connection is missing and
    // whether it is a return.
    SeqMessage unnamed = m;
    // An empty label would show as "(ohne Name)", which reads as if the solution's message had no
    // name.
    unnamed.label = QStringLiteral("Nachricht");
    return SeqDiagramExerciseChecker::msgDisplay(doc, unnamed);
}

QString missingFragmentDisplay(const SeqFragment &f)
{
    // With an unstated guard an alt shows neither of its guards, just its kind.
    return f.guardStated ? SeqDiagramExerciseChecker::fragDisplay(f) : seqFragmentKindName(f.kind);
}

KeyIndex<SeqLifeline> lifelineIndex(const SeqDocument &doc)
{
    return KeyIndex<SeqLifeline>(doc.lifelines, [](const SeqLifeline &l) { return diagramLabelKey(l.name); });
}

// Messages by ends and name, the parameters left out; a message the task does not name matches
// by its two ends.
LooseMatch<SeqMessage> matchMessages(const SeqDocument &expected, const SeqDocument &given)
{
    // Ends are ids that mean something only within their own document, so the flag picks the
    // document in which they are looked up.
    const auto keyOf = [&](const SeqMessage &m, bool fromExpected) {
        return SeqDiagramExerciseChecker::msgKey(fromExpected ? expected : given, m);
    };
    // A fresh message carries just the two ends, so the label cannot influence this key.
    const auto endsOf = [&](const SeqMessage &m, bool fromExpected) {
        SeqMessage ends;
        ends.fromId = m.fromId;
        ends.toId = m.toId;
        return SeqDiagramExerciseChecker::msgKey(fromExpected ? expected : given, ends);
    };
    return matchLoosely(expected.messages, given.messages, keyOf, endsOf,
                        [](const SeqMessage &m) { return m.labelStated; });
}

LooseMatch<SeqFragment> matchFragments(const SeqDocument &expected, const SeqDocument &given)
{
    // Fragment keys need no lookup in a document, so the flag for the side is ignored.
    return matchLoosely(
        expected.fragments, given.fragments, [](const SeqFragment &f, bool) { return SeqDiagramExerciseChecker::fragKey(f); },
        [](const SeqFragment &f, bool) { return seqFragmentKindName(f.kind); },
                        [](const SeqFragment &f) { return f.guardStated; });
}

// Sorting makes the feedback independent of the order in which elements were drawn.
template <class T, class Display>
QStringList displays(const QList<const T *> &items, Display display)
{
    QStringList out;
    for (const T *item : items)
        out.append(display(*item));
    return sorted(out);
}

// "fehlt: ..." and the label of the extra half, each left out when empty.
QString missingAndSurplus(const QStringList &missing, const QStringList &extra, const QString &extraLabel,
                          const QString &itemSeparator, const QString &halfSeparator)
{
    // Joining a list keeps the separator out when one half is empty: missing "App" and extra "Db"
    // give "fehlt: App · zu viel: Db", missing "App" alone gives "fehlt: App".
    QStringList halves;
    if (!missing.isEmpty())
        halves.append(QStringLiteral("fehlt: ") + missing.join(itemSeparator));
    if (!extra.isEmpty())
        halves.append(extraLabel + extra.join(itemSeparator));
    return halves.join(halfSeparator);
}

// A part is right when neither side holds a key the other lacks.
DiagramPartScore scored(const QString &label, const QStringList &missing, const QStringList &extra,
                        qsizetype givenCount, const QString &wrongText, const QString &expectedText)
{
    // The count appears only in the right case, as in "3 ok". Callers build wrongText either way,
    // and it is dropped here when the part is right.
    const bool ok = missing.isEmpty() && extra.isEmpty();
    return {label, ok ? QString::number(givenCount) + QStringLiteral(" ok") : wrongText, expectedText, ok};
}

} // namespace

QString SeqDiagramExerciseChecker::msgKey(const SeqDocument &doc, const SeqMessage &m)
{
    // Names go into the key because ids need not agree between two documents. A dangling end keeps
    // its id, so two different unknown ends are not merged as they are in msgDisplay.
    const auto end = [&doc](const QString &id) {
        const SeqLifeline *l = doc.lifelineById(id);
        return diagramLabelKey(l ? l->name : id);
    };
    return end(m.fromId) + QStringLiteral("->") + end(m.toId) + QLatin1Char(':') + messageKey(m.label);
}

QString SeqDiagramExerciseChecker::msgDisplay(const SeqDocument &doc, const SeqMessage &m)
{
    const auto end = [&doc](const QString &id) {
        const SeqLifeline *l = doc.lifelineById(id);
        return l ? l->name : QStringLiteral("?");
    };
    const QString label = m.label.trimmed();
    // Of the kinds only a return is marked. Parameters stay visible although msgKey drops them, so
    // texts that differ here can still belong to matching messages.
    return (m.kind == SeqMessageKind::return_ ? QStringLiteral("«return» ") : QString()) +
           (label.isEmpty() ? QStringLiteral("(ohne Name)") : label) + QStringLiteral(": ") + end(m.fromId) +
           QStringLiteral(" → ") + end(m.toId);
}

QString SeqDiagramExerciseChecker::fragKey(const SeqFragment &f)
{
    // The last slot stays empty for loop and opt, so an else guard left in such a fragment cannot
    // make it differ.
    return seqFragmentKindName(f.kind) + QLatin1Char(':') + diagramLabelKey(f.guard) + QLatin1Char(':') +
           (f.kind == SeqFragmentKind::alt ? diagramLabelKey(f.elseGuard) : QString());
}

QString SeqDiagramExerciseChecker::fragDisplay(const SeqFragment &f)
{
    QString out = seqFragmentKindName(f.kind);
    const QString guard = f.guard.trimmed();
    // A blank guard leaves out its brackets too, so an alt with only the else guard "fehler" shows
    // as "alt/[fehler]".
    if (!guard.isEmpty())
        out += QLatin1Char('[') + guard + QLatin1Char(']');
    if (f.kind == SeqFragmentKind::alt) {
        // The word "else" is put in for display only; fragKey uses the blank guard as it stands.
        const QString elseGuard = f.elseGuard.trimmed();
        out += QStringLiteral("/[") + (elseGuard.isEmpty() ? QStringLiteral("else") : elseGuard) + QLatin1Char(']');
    }
    return out;
}

DiagramExerciseCheckResult SeqDiagramExerciseChecker::check(const SeqDocument &expected, const SeqDocument &drawn)
{
    const SeqDocument given = acceptedForm(expected, drawn);
    // Missing elements show as the solution has them (without a name the task leaves open),
    // extra ones as the learner drew them.
    const auto missingOf = [&expected](const SeqMessage &m) { return missingMessageDisplay(expected, m); };
    // Ends are looked up in the renamed copy, so a lifeline accepted as one of the solution's
    // appears under the solution's name.
    const auto extraOf = [&given](const SeqMessage &m) { return msgDisplay(given, m); };
    QStringList names, messages, fragments;
    for (const SeqLifeline &l : expected.lifelines)
        names.append(l.name);
    for (const SeqMessage &m : expected.messages)
        messages.append(missingOf(m));
    for (const SeqFragment &f : expected.fragments)
        fragments.append(missingFragmentDisplay(f));

    DiagramExerciseCheckResult result;
    const KeyIndex<SeqLifeline> wantLifelines = lifelineIndex(expected), haveLifelines = lifelineIndex(given);
    const auto nameOf = [](const SeqLifeline &l) { return l.name; };
    const QStringList missingNames = displays(wantLifelines.notIn(haveLifelines), nameOf);
    const QStringList extraNames = displays(haveLifelines.notIn(wantLifelines), nameOf);
    result.parts.append(scored(QStringLiteral("Lebenslinien"), missingNames, extraNames, given.lifelines.size(),
                               missingAndSurplus(missingNames, extraNames, QStringLiteral("zu viel: "),
                                                 QStringLiteral(", "), QStringLiteral(" · ")),
                               names.join(QStringLiteral(", "))));

    const LooseMatch<SeqMessage> messageMatch = matchMessages(expected, given);
    const QStringList missingMessages = displays(messageMatch.missing, missingOf);
    const QStringList extraMessages = displays(messageMatch.extra, extraOf);
    // At most four entries of each sorted list are shown, but the full lists decide the verdict:
    // with six missing messages the part is wrong and four are named.
    result.parts.append(scored(QStringLiteral("Nachrichten"), missingMessages, extraMessages, given.messages.size(),
                               missingAndSurplus(missingMessages.mid(0, 4), extraMessages.mid(0, 4),
                                                 QStringLiteral("anders/zu viel: "), QStringLiteral("; "),
                                                 QStringLiteral("\n")),
                               messages.join(QStringLiteral("; "))));

    // When the solution has no fragments this part is absent, and fragments the learner drew are
    // not judged.
    if (!expected.fragments.isEmpty()) {
        const LooseMatch<SeqFragment> fragmentMatch = matchFragments(expected, given);
        const QStringList missingFragments = displays(fragmentMatch.missing, &missingFragmentDisplay);
        const QStringList extraFragments = displays(fragmentMatch.extra, &fragDisplay);
        result.parts.append(scored(QStringLiteral("Fragmente (loop/alt/opt)"), missingFragments, extraFragments,
                                   given.fragments.size(),
                                   missingAndSurplus(missingFragments, extraFragments,
                                                     QStringLiteral("anders/zu viel: "), QStringLiteral("; "),
                                                     QStringLiteral(" · ")),
                                   fragments.join(QStringLiteral("; "))));
    }
    tallyParts(result);
    // Summarises the diagram as drawn, not the renamed copy used for comparing.
    result.summary = SeqDiagramExerciseGenerator::summary(drawn);
    return result;
}

QString SeqDiagramExerciseChecker::instructorPayload(const SeqDocument &expected, const SeqDocument &given)
{
    // The unrenamed document is passed on, since check does its own renaming and the stored answer
    // must keep the learner's wording.
    return examPayload(check(expected, given), QStringLiteral("umlSequence"), given.toJson());
}

DiagramDiffHighlight SeqDiagramExerciseChecker::diffHighlight(const SeqDocument &expected, const SeqDocument &drawn)
{
    const SeqDocument given = acceptedForm(expected, drawn);
    DiagramDiffHighlight out;
    const KeyIndex<SeqLifeline> wantLifelines = lifelineIndex(expected), haveLifelines = lifelineIndex(given);
    // These ids belong to the solution and the extra ones to the drawing. The same id may occur in
    // both documents, so the two sets must not be mixed.
    for (const SeqLifeline *l : wantLifelines.notIn(haveLifelines))
        out.missingNodeIds.insert(l->id);
    for (const SeqLifeline *l : haveLifelines.notIn(wantLifelines))
        out.extraNodeIds.insert(l->id);
    const LooseMatch<SeqMessage> messageMatch = matchMessages(expected, given);
    for (const SeqMessage *m : messageMatch.missing)
        out.missingLinkIds.insert(m->id);
    for (const SeqMessage *m : messageMatch.extra)
        out.extraLinkIds.insert(m->id);
    return out;
}
