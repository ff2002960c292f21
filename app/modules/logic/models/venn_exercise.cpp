/*
 * Builds a counting story about two overlapping sets and checks the learner's four region sizes.
 * The regions are drawn at random and the told totals are summed from them, so a question is
 * consistent by construction and needs no retry. The story tells the total, both set sizes and the
 * overlap, and leaves the other regions to be worked out. The functions keep no state between
 * calls: the question carries the numbers, and the story kind selects the wording and the set
 * names.
 */
#include "modules/logic/models/venn_exercise.h"

#include "l10n/localized_text.h"
#include "utils/typed_number.h"

QString vennStoryName(VennStoryKind kind)
{
    switch (kind) {
    case VennStoryKind::company: return QStringLiteral("company");
    case VennStoryKind::school: return QStringLiteral("school");
    case VennStoryKind::sports: return QStringLiteral("sports");
    // The last kind leaves the switch and returns below it, so the function has a return on every
    // path without a default label. The other switches over the kind are built the same way.
    case VennStoryKind::project: break;
    }
    return QStringLiteral("project");
}

QString vennEnumText(VennStoryKind kind)
{
    return QStringLiteral("VennStoryKind.") + vennStoryName(kind);
}

// With nextInt(n) giving 0 to n - 1, both is 5 to 15, onlyA and onlyB are 8 to 23 and neither is 6
// to 19. No region is ever empty, and the total lies between 27 and 80.
VennQuestion VennExerciseGenerator::generate(SeededRandom &random)
{
    static const VennStoryKind kinds[] = {VennStoryKind::company, VennStoryKind::school, VennStoryKind::sports,
                                          VennStoryKind::project};
    VennQuestion q;
    q.kind = kinds[random.nextInt(4)];
    // Each draw advances the shared random sequence, so swapping two of these lines would give a
    // different question for the same seed even though the ranges stay the same.
    q.both = int(random.nextInt(11)) + 5;
    q.onlyA = int(random.nextInt(16)) + 8;
    q.onlyB = int(random.nextInt(16)) + 8;
    q.neither = int(random.nextInt(14)) + 6;
    // The set sizes include the overlap, but the total counts it once. With both 7, onlyA 10,
    // onlyB 12 and neither 9, the story tells 17, 19 and 38; the learner gets back 17 - 7 = 10, 19
    // - 7 = 12 and 38 - 10 - 12 - 7 = 9.
    q.totalA = q.onlyA + q.both;
    q.totalB = q.onlyB + q.both;
    q.total = q.onlyA + q.onlyB + q.both + q.neither;
    return q;
}

bool vennEntryMatches(const QString &text, int value)
{
    return TypedNumber::readWhole(text) == qint64(value);
}

VennCheckResult VennExerciseGenerator::check(const VennQuestion &q, const QString &onlyA, const QString &onlyB,
                                             const QString &both, const QString &neither)
{
    // Filled by position, so the order must match the fields of VennCheckResult: onlyA, onlyB,
    // both, neither. All four are bool, so a swap would compile and mark the wrong field.
    return {vennEntryMatches(onlyA, q.onlyA), vennEntryMatches(onlyB, q.onlyB), vennEntryMatches(both, q.both),
            vennEntryMatches(neither, q.neither)};
}

// The first set is A and the second is B. The names must stay in step with storyText, where totalA
// goes with IT, maths, football and frontend.
QString VennExerciseGenerator::setName(VennStoryKind kind, bool first, const QString &language)
{
    switch (kind) {
    case VennStoryKind::company:
        return (first ? LocalizedText{QStringLiteral("IT"), QStringLiteral("IT"), QStringLiteral("TI")}
                     : LocalizedText{QStringLiteral("Vertrieb"), QStringLiteral("Sales"), QStringLiteral("Ventas")}).in(language);
    case VennStoryKind::school:
        return (first ? LocalizedText{QStringLiteral("Mathe"), QStringLiteral("Maths"), QStringLiteral("Mates")}
                     : LocalizedText{QStringLiteral("Deutsch"), QStringLiteral("German"), QStringLiteral("Alemán")}).in(language);
    case VennStoryKind::sports:
        return (first ? LocalizedText{QStringLiteral("Fußball"), QStringLiteral("Football"), QStringLiteral("Fútbol")}
                     : LocalizedText{QStringLiteral("Schwimmen"), QStringLiteral("Swimming"), QStringLiteral("Natación")}).in(language);
    case VennStoryKind::project: break;
    }
    // These two names are the same in all languages, so the language is not consulted here.
    const QString name = first ? QStringLiteral("Frontend") : QStringLiteral("Backend");
    return name;
}

// The number told for a set is its full size, overlap included, and neither is not mentioned, as
// it follows from the rest. A new story has to keep to these four numbers in the same roles.
QString VennExerciseGenerator::storyText(const VennQuestion &q, const QString &language)
{
    const QString t = QString::number(q.total), a = QString::number(q.totalA), b = QString::number(q.totalB),
                  both = QString::number(q.both);
    // All three texts are put together before one is picked, so each translation must place the
    // same numbers itself.
    const auto pick = [&](const QString &de, const QString &en, const QString &es) {
        return LocalizedText{de, en, es}.in(language);
    };
    switch (q.kind) {
    case VennStoryKind::company:
        return pick(u"In deiner Firma gibt es " + t + u" Mitarbeiterinnen und Mitarbeiter. " + a + u" arbeiten in der IT, " + b
                        + u" im Vertrieb. " + both + u" Personen gehören zu beiden Abteilungen.",
                    u"In your company there are " + t + u" employees. " + a + u" work in IT, " + b + u" in Sales. " + both
                        + u" people belong to both departments.",
                    u"En tu empresa hay " + t + u" empleados. " + a + u" trabajan en TI, " + b + u" en ventas. " + both
                        + u" personas pertenecen a ambos departamentos.");
    case VennStoryKind::school:
        return pick(u"An deiner Berufsschule lernen " + t + u" Azubis. " + a + u" haben Mathe gewählt, " + b + u" Deutsch. "
                        + both + u" belegen beide Fächer.",
                    u"At your vocational school there are " + t + u" apprentices. " + a + u" chose Maths, " + b + u" German. "
                        + both + u" take both subjects.",
                    u"En tu escuela de formación hay " + t + u" aprendices. " + a + u" eligieron mates, " + b + u" alemán. "
                        + both + u" cursan ambas asignaturas.");
    case VennStoryKind::sports:
        return pick(u"Im Betriebssport sind " + t + u" Kolleginnen und Kollegen angemeldet. " + a + u" spielen Fußball, " + b
                        + u" gehen schwimmen. " + both + u" machen beides.",
                    t + u" colleagues signed up for company sports. " + a + u" play football, " + b + u" go swimming. " + both
                        + u" do both.",
                    u"Hay " + t + u" compañeros apuntados al deporte de empresa. " + a + u" juegan al fútbol, " + b
                        + u" van a nadar. " + both + u" hacen las dos cosas.");
    case VennStoryKind::project: break;
    }
    return pick(u"In eurem Softwareprojekt sind " + t + u" Entwicklerinnen und Entwickler. " + a + u" arbeiten am Frontend, " + b
                    + u" am Backend. " + both + u" sind in beiden Bereichen tätig.",
                u"There are " + t + u" developers on your software project. " + a + u" work on the frontend, " + b
                    + u" on the backend. " + both + u" work in both areas.",
                u"En vuestro proyecto de software hay " + t + u" desarrolladores. " + a + u" trabajan en el frontend, " + b
                    + u" en el backend. " + both + u" están en ambas áreas.");
}
