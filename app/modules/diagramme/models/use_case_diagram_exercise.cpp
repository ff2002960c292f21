#include "modules/diagramme/models/use_case_diagram_exercise.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_text_patterns.h"

#include <algorithm>

using diagram_patterns::ecma;
using namespace diagram_check_support;

namespace {

constexpr auto inc = UcLinkKind::include;
constexpr auto ext = UcLinkKind::extend;
constexpr auto gen = UcLinkKind::generalization;

UcNode _actor(const char *id, const char *name, double y)
{
    return {QString::fromLatin1(id), UcNodeKind::actor, QString::fromUtf8(name), {40, y}, {72, 110}};
}

UcNode _uc(const char *id, const char *name, double x, double y)
{
    return {QString::fromLatin1(id), UcNodeKind::useCase, QString::fromUtf8(name), {x, y}, {140, 64}};
}

UcLink _link(const char *id, const char *fromId, const char *toId, UcLinkKind kind = UcLinkKind::association)
{
    UcLink l;
    l.id = QString::fromLatin1(id);
    l.fromId = QString::fromLatin1(fromId);
    l.toId = QString::fromLatin1(toId);
    l.kind = kind;
    return l;
}

// The solution keeps the default boundary.
UcScenario scenario(const char *title, const char *systemName, const char *story, QList<UcNode> nodes,
                    QList<UcLink> links)
{
    UcDocument doc;
    doc.title = QString::fromUtf8(title);
    doc.systemName = QString::fromUtf8(systemName);
    doc.nodes = nodes;
    doc.links = links;
    return {QString::fromUtf8(story), doc};
}

QList<UcScenario> buildCatalogue()
{
    return {
        scenario("Bibliothek", "Bibliothekssystem",
                 "Modellieren Sie ein Use-Case-Diagramm für ein Bibliothekssystem. Leser und Bibliothekare arbeiten "
                 "damit. Leser suchen Bücher, leihen sie aus und geben sie zurück; zur Ausleihe gehört die Suche fest "
                 "dazu. Bibliothekare nehmen Rückgaben entgegen und erfassen neue Medien.",
                 {_actor("a1", "Leser", 180), _actor("a2", "Bibliothekar", 360), _uc("u1", "Buch suchen", 280, 120),
                  _uc("u2", "Buch ausleihen", 280, 220), _uc("u3", "Buch zurückgeben", 280, 320),
                  _uc("u4", "Medium erfassen", 480, 360)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"), _link("l4", "a2", "u3"),
                  _link("l5", "a2", "u4"), _link("l6", "u2", "u1", inc)}),
        scenario("Onlineshop", "Shop-System",
                 "Modellieren Sie ein Use-Case-Diagramm für einen Online-Shop. Kunden und Admins arbeiten mit dem "
                 "Shop-System. Kunden stöbern, legen Artikel in den Warenkorb, bestellen, bewerten und können "
                 "Retouren anlegen. Admins erben die Kundenfähigkeiten und kümmern sich zusätzlich um Bestellungen "
                 "und den Katalog. Überlegen Sie selbst, welche Schritte fest zusammengehören und welche optional "
                 "sind.",
                 {_actor("a1", "Kunde", 200), _actor("a2", "Admin", 460), _uc("u1", "Artikel browsen", 280, 40),
                  _uc("u2", "In den Warenkorb", 280, 130), _uc("u3", "Bestellen", 280, 220),
                  _uc("u4", "Bewertung schreiben", 280, 310), _uc("u5", "Retoure anlegen", 280, 400),
                  _uc("u6", "Bestellung verwalten", 500, 400), _uc("u7", "Katalog pflegen", 500, 500)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"), _link("l4", "a1", "u4"),
                  _link("l5", "a1", "u5"), _link("l6", "a2", "u6"), _link("l7", "a2", "u7"),
                  _link("l8", "u3", "u2", inc), _link("l9", "u4", "u3", ext), _link("l10", "a2", "a1", gen)}),
    };
}

QStringList idsOf(const UcDocument &doc, UcNodeKind kind)
{
    QStringList out;
    for (const UcNode &n : doc.nodes) {
        if (n.kind == kind)
            out.append(n.id);
    }
    return out;
}

qsizetype useCaseCount(const UcDocument &doc)
{
    return idsOf(doc, UcNodeKind::useCase).size();
}

void stripEasy(UcDocument &doc, SeededRandom &random)
{
    if (doc.links.isEmpty())
        return;
    const auto count = static_cast<int>(random.nextInt(2)) + 1;
    removeAt(doc.links, pickSubset(indices(doc.links.size()), count, random));
}

// Takes out about half the use cases, perhaps an actor, every link but the associations and
// then half of the associations left.
void stripMedium(UcDocument &doc, SeededRandom &random)
{
    const QStringList useCases = idsOf(doc, UcNodeKind::useCase);
    const QStringList actors = idsOf(doc, UcNodeKind::actor);
    if (useCases.isEmpty() && actors.isEmpty()) {
        stripEasy(doc, random);
        return;
    }
    const auto u = static_cast<int>(useCases.size());
    QStringList removed = pickSubset(useCases, u == 0 ? 0 : u <= 2 ? 1 : (u + 1) / 2, random);
    if (actors.size() >= 2 && (random.nextBool() || removed.size() < 2))
        removed += pickSubset(actors, 1, random);
    doc.nodes.removeIf([&](const UcNode &n) { return removed.contains(n.id); });
    doc.links.removeIf([&](const UcLink &l) {
        return removed.contains(l.fromId) || removed.contains(l.toId) || l.kind != UcLinkKind::association;
    });
    const auto m = static_cast<int>(doc.links.size());
    if (m == 0)
        return;
    removeAt(doc.links, pickSubset(indices(m), qBound(1, (m + 1) / 2, m), random));
}

QString linkLabel(UcLinkKind kind)
{
    switch (kind) {
    case UcLinkKind::association:
        return QStringLiteral("Assoziation");
    case UcLinkKind::include:
        return QStringLiteral("include");
    case UcLinkKind::extend:
        return QStringLiteral("extend");
    case UcLinkKind::generalization:
        return QStringLiteral("Generalisierung");
    }
    return QStringLiteral("Assoziation");
}

} // namespace

namespace UseCaseScenarios {

const QList<UcScenario> &all()
{
    static const QList<UcScenario> catalogue = buildCatalogue();
    return catalogue;
}

} // namespace UseCaseScenarios

DiagramExerciseSpec UseCaseDiagramExerciseGenerator::generate(SeededRandom &random,
                                                              std::optional<InstructorDifficulty> difficulty,
                                                              const QSet<QString> &avoidTitles,
                                                              const std::optional<QString> &scenarioTitle)
{
    return generateFrom(UseCaseScenarios::all(), random, difficulty, avoidTitles, scenarioTitle);
}

DiagramExerciseSpec UseCaseDiagramExerciseGenerator::generateFrom(const QList<UcScenario> &scenarios,
                                                                  SeededRandom &random,
                                                                  std::optional<InstructorDifficulty> difficulty,
                                                                  const QSet<QString> &avoidTitles,
                                                                  const std::optional<QString> &scenarioTitle)
{
    const InstructorDifficulty level = drawDiagramDifficulty(random, difficulty);
    const QString title = resolveTitle(scenarios, scenarioTitle.value_or(QString()));
    const QList<UcScenario> pool = title.isEmpty() ? poolFor(scenarios, level) : scenarios;
    const UcScenario picked =
        pickScenarioAvoiding(pool, random, avoidTitles, title.isEmpty() ? std::nullopt : std::optional(title),
                             [](const UcScenario &s) { return s.title(); });
    const UcDocument expected = UcDocument::fromJson(picked.document.toJson());
    UcDocument start = UcDocument::fromJson(expected.toJson());
    strip(start, expected, level, random);
    DiagramExerciseSpec spec;
    spec.solutionSummary = summary(expected);
    spec.prompt = scrubSolutionHints(picked.story, level);
    spec.startJson = start.toJson();
    spec.expectedJson = expected.toJson();
    return spec;
}

QString UseCaseDiagramExerciseGenerator::resolveTitle(const QList<UcScenario> &scenarios, const QString &wanted)
{
    const QString trimmed = wanted.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    // One pass over both names: a system name early in the list wins over a later title.
    for (const UcScenario &s : scenarios) {
        if (s.title() == trimmed || s.document.systemName == trimmed)
            return s.title();
    }
    return trimmed;
}

QList<UcScenario> UseCaseDiagramExerciseGenerator::poolFor(const QList<UcScenario> &scenarios,
                                                           InstructorDifficulty difficulty)
{
    QList<UcScenario> pool;
    for (const UcScenario &s : scenarios) {
        const qsizetype u = useCaseCount(s.document);
        bool fits = false;
        switch (difficulty) {
        case InstructorDifficulty::hard:
            fits = u >= 6 && std::any_of(s.document.links.cbegin(), s.document.links.cend(), [](const UcLink &l) {
                       return l.kind == UcLinkKind::generalization;
                   });
            break;
        case InstructorDifficulty::medium:
            fits = u >= 4 && u <= 6;
            break;
        case InstructorDifficulty::easy:
            fits = u < 6;
            break;
        }
        if (fits)
            pool.append(s);
    }
    return pool.isEmpty() ? scenarios : pool;
}

void UseCaseDiagramExerciseGenerator::strip(UcDocument &start, const UcDocument &expected,
                                            InstructorDifficulty difficulty, SeededRandom &random)
{
    switch (difficulty) {
    case InstructorDifficulty::hard:
        start.nodes.clear();
        start.links.clear();
        start.title = expected.title;
        start.systemName = expected.systemName;
        start.systemBounds = expected.systemBounds;
        return;
    case InstructorDifficulty::medium:
        stripMedium(start, random);
        return;
    case InstructorDifficulty::easy:
        break;
    }
    stripEasy(start, random);
}

QString UseCaseDiagramExerciseGenerator::summary(const UcDocument &doc)
{
    const auto nameOf = [&doc](const QString &id) {
        const UcNode *n = doc.nodeById(id);
        return n ? n->name : QStringLiteral("?");
    };
    QStringList actors, useCases, links;
    for (const UcNode &n : doc.nodes) {
        if (n.kind == UcNodeKind::actor)
            actors.append(n.name);
        else if (n.kind == UcNodeKind::useCase)
            useCases.append(n.name);
    }
    for (const UcLink &l : doc.links)
        links.append(linkLabel(l.kind) + QStringLiteral(": ") + nameOf(l.fromId) + QStringLiteral("→") + nameOf(l.toId));
    return QStringLiteral("Akteure: ") + sorted(actors).join(QStringLiteral(", ")) + QStringLiteral("\nUse Cases: ") +
           sorted(useCases).join(QStringLiteral(", ")) + QStringLiteral("\nBeziehungen: ") +
           sorted(links).join(QStringLiteral("; "));
}

QString UseCaseDiagramExerciseGenerator::scrubSolutionHints(const QString &story, InstructorDifficulty difficulty)
{
    static const QList<QRegularExpression> tags = {
        ecma(QStringLiteral("\\s*\\(\\s*include\\s*\\)"), true),
        ecma(QStringLiteral("\\s*\\(\\s*extend\\s*\\)"), true),
        ecma(QStringLiteral("«\\s*include\\s*»"), true),
        ecma(QStringLiteral("«\\s*extend\\s*»"), true),
        ecma(QStringLiteral("\\s*\\(\\s*Generalisierung\\s*\\)"), true),
    };
    const bool beyondEasy = difficulty != InstructorDifficulty::easy;
    QString text = story;
    for (const QRegularExpression &tag : tags)
        text.remove(tag);
    QStringList kept;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString lower = line.trimmed().toLower();
        const bool giveaway = lower.contains(QStringLiteral("gehört fest dazu")) ||
                              lower.contains(QStringLiteral("optional ergänzen")) ||
                              lower.contains(QStringLiteral("besondere art von"));
        if (lower.isEmpty() || lower.contains(QStringLiteral("generalis")) ||
            lower.contains(QStringLiteral("spezialisierung")) || (beyondEasy && giveaway))
            continue;
        kept.append(line);
    }
    QString out = kept.isEmpty() ? text : kept.join(QLatin1Char('\n'));
    if (beyondEasy)
        out += QStringLiteral("\nÜberlegen Sie selbst, welche Anwendungsfälle und Beziehungen passen – Namen frei "
                              "tippen.");
    return scrubDiagramParenHints(out, difficulty);
}
