#include "modules/diagramme/models/seq_diagram_exercise.h"

#include "modules/diagramme/models/diagram_check_support.h"

#include <algorithm>

using namespace diagram_check_support;

namespace {

constexpr auto ret = SeqMessageKind::return_;

// Every catalogue lifeline has the bar from 116 to 360.
SeqLifeline _l(const char *id, const char *name, double x, bool isActor = false)
{
    return {QString::fromLatin1(id), QString::fromUtf8(name), x, isActor, 116, 360};
}

SeqMessage _m(const char *id, const char *fromId, const char *toId, const char *label, double y,
              SeqMessageKind kind = SeqMessageKind::sync)
{
    return {QString::fromLatin1(id), QString::fromLatin1(fromId), QString::fromLatin1(toId), QString::fromUtf8(label),
            y, kind};
}

// No scenario has more than one fragment, so it is always "f1".
SeqFragment _f(SeqFragmentKind kind, const char *guard, double yStart, double yEnd, const char *elseGuard = "",
               std::optional<double> elseY = std::nullopt)
{
    return {QStringLiteral("f1"),   kind, yStart, yEnd, QString::fromUtf8(guard), QString::fromUtf8(elseGuard),
            elseY.value_or((yStart + yEnd) / 2)};
}

SeqScenario scenario(const char *title, const char *story, QList<SeqLifeline> lifelines, QList<SeqMessage> messages,
                     QList<SeqFragment> fragments = {})
{
    return {QString::fromUtf8(story), SeqDocument{QString::fromUtf8(title), lifelines, messages, {}, fragments}};
}

QList<SeqScenario> buildCatalogue()
{
    using K = SeqFragmentKind;
    return {
        scenario("Login",
                 "Ein Benutzer meldet sich in einer App an. Die App prüft die Zugangsdaten über einen AuthService. Je "
                 "nach Ergebnis zeigt die App Erfolg oder eine Fehlermeldung. Modellieren Sie den Ablauf als "
                 "Sequenzdiagramm – mit einem alt-Fragment für die beiden Fälle.",
                 {_l("l1", "Benutzer", 60, true), _l("l2", "App", 200), _l("l3", "AuthService", 360)},
                 {_m("m1", "l1", "l2", "login(user, pw)", 140), _m("m2", "l2", "l3", "prüfen(user, pw)", 180),
                  _m("m3", "l3", "l2", "ergebnis", 220, ret), _m("m4", "l2", "l1", "anzeigen", 280, ret),
                  _m("m5", "l2", "l1", "fehler", 320, ret)},
                 {_f(K::alt, "ok", 250, 340, "fehler", 300)}),
    };
}

void removeMessages(SeqDocument &doc, const QList<int> &positions)
{
    removeAt(doc.messages, positions);
}

void stripEasy(SeqDocument &doc, SeededRandom &random)
{
    if (doc.messages.isEmpty() && doc.fragments.isEmpty())
        return;
    if (!doc.messages.isEmpty()) {
        if (random.nextInt(2) == 0) {
            const auto count = static_cast<int>(random.nextInt(2)) + 1;
            removeMessages(doc, pickSubset(indices(doc.messages.size()), count, random));
        } else {
            const auto count = static_cast<int>(random.nextInt(2)) + 1;
            const QList<int> blanked = pickSubset(indices(doc.messages.size()), count, random);
            for (int i : blanked)
                doc.messages[i].label.clear();
            if (blanked.size() < doc.messages.size() && random.nextBool()) {
                QList<int> rest;
                for (int i = 0; i < doc.messages.size(); ++i) {
                    if (!blanked.contains(i))
                        rest.append(i);
                }
                removeMessages(doc, pickSubset(rest, 1, random));
            }
        }
    }
    if (!doc.fragments.isEmpty() && random.nextBool())
        removeAt(doc.fragments, pickSubset(indices(doc.fragments.size()), 1, random));
}

// Takes out whole lifelines with their messages and activations; the fragment always goes.
void stripMedium(SeqDocument &doc, SeededRandom &random)
{
    QStringList candidates;
    for (const SeqLifeline &l : std::as_const(doc.lifelines)) {
        if (!l.isActor)
            candidates.append(l.id);
    }
    if (candidates.isEmpty()) {
        for (const SeqLifeline &l : std::as_const(doc.lifelines))
            candidates.append(l.id);
    }
    if (candidates.isEmpty()) {
        stripEasy(doc, random);
        return;
    }
    const int count = candidates.size() > 2 && random.nextBool() ? 2 : 1;
    const QStringList picked = pickSubset(candidates, count, random);
    doc.lifelines.removeIf([&](const SeqLifeline &l) { return picked.contains(l.id); });
    doc.messages.removeIf(
        [&](const SeqMessage &m) { return picked.contains(m.fromId) || picked.contains(m.toId); });
    doc.activations.removeIf([&](const SeqActivation &a) { return picked.contains(a.lifelineId); });
    if (!doc.messages.isEmpty() && random.nextBool())
        removeMessages(doc, pickSubset(indices(doc.messages.size()), 1, random));
    if (!doc.fragments.isEmpty())
        removeAt(doc.fragments, pickSubset(indices(doc.fragments.size()), 1, random));
}

} // namespace

namespace SeqScenarios {

const QList<SeqScenario> &all()
{
    static const QList<SeqScenario> catalogue = buildCatalogue();
    return catalogue;
}

} // namespace SeqScenarios

DiagramExerciseSpec SeqDiagramExerciseGenerator::generate(SeededRandom &random,
                                                          std::optional<InstructorDifficulty> difficulty,
                                                          const QSet<QString> &avoidTitles,
                                                          const std::optional<QString> &scenarioTitle)
{
    return generateFrom(SeqScenarios::all(), random, difficulty, avoidTitles, scenarioTitle);
}

DiagramExerciseSpec SeqDiagramExerciseGenerator::generateFrom(const QList<SeqScenario> &scenarios,
                                                              SeededRandom &random,
                                                              std::optional<InstructorDifficulty> difficulty,
                                                              const QSet<QString> &avoidTitles,
                                                              const std::optional<QString> &scenarioTitle)
{
    const InstructorDifficulty level = drawDiagramDifficulty(random, difficulty);
    const SeqScenario picked = pickScenarioAvoiding(scenarios, random, avoidTitles, scenarioTitle,
                                                    [](const SeqScenario &s) { return s.title(); });
    const SeqDocument expected = SeqDocument::fromJson(picked.document.toJson());
    SeqDocument start = SeqDocument::fromJson(expected.toJson());
    strip(start, expected, level, random);
    DiagramExerciseSpec spec;
    spec.solutionSummary = summary(expected);
    spec.prompt = scrubDiagramParenHints(picked.story, level);
    spec.startJson = start.toJson();
    spec.expectedJson = expected.toJson();
    return spec;
}

void SeqDiagramExerciseGenerator::strip(SeqDocument &start, const SeqDocument &expected,
                                        InstructorDifficulty difficulty, SeededRandom &random)
{
    switch (difficulty) {
    case InstructorDifficulty::hard:
        start = SeqDocument{expected.title, {}, {}, {}, {}};
        return;
    case InstructorDifficulty::medium:
        stripMedium(start, random);
        return;
    case InstructorDifficulty::easy:
        break;
    }
    stripEasy(start, random);
}

QString SeqDiagramExerciseGenerator::summary(const SeqDocument &doc)
{
    const auto nameOf = [&doc](const QString &id) {
        const SeqLifeline *l = doc.lifelineById(id);
        return l ? l->name : QStringLiteral("?");
    };
    QStringList names, messages, fragments;
    for (const SeqLifeline &l : doc.lifelines)
        names.append(l.name);
    for (const SeqMessage &m : doc.messages) {
        const QString label = m.label.trimmed();
        messages.append((label.isEmpty() ? QStringLiteral("(ohne Name)") : label) + QStringLiteral(": ") +
                        nameOf(m.fromId) + QStringLiteral("→") + nameOf(m.toId));
    }
    for (const SeqFragment &f : doc.fragments) {
        QString entry = seqFragmentKindName(f.kind);
        if (!f.guard.trimmed().isEmpty())
            entry += QLatin1Char('[') + f.guard.trimmed() + QLatin1Char(']');
        if (f.kind == SeqFragmentKind::alt && !f.elseGuard.trimmed().isEmpty())
            entry += QStringLiteral("/[") + f.elseGuard.trimmed() + QLatin1Char(']');
        fragments.append(entry);
    }
    QString out = QStringLiteral("Lebenslinien: ") + sorted(names).join(QStringLiteral(", ")) +
                  QStringLiteral("\nNachrichten: ") + sorted(messages).join(QStringLiteral("; "));
    if (!fragments.isEmpty())
        out += QStringLiteral("\nFragmente: ") + sorted(fragments).join(QStringLiteral("; "));
    return out;
}
