/*
 * Draws the questions for three single-choice exercises and grades the picked option. Each
 * generator first gets its own random source from BwlMath::questionRandom, then fixes a case,
 * collects four option texts including the right one, shuffles them and looks up where the right
 * text landed. With a given seed the result depends on the order of the draws, so adding, removing
 * or moving a draw changes the question that belongs to that seed. The legal-form and
 * legal-capacity cases come from static template tables filtered by difficulty, while the
 * notice-period case is drawn field by field and answered by correctFor.
 */
#include "wiso_choice.h"

#include "handels_kalkulation.h"
#include "utils/seeded_random.h"

namespace {

// Keeps the rows at or below the requested difficulty, so a harder level adds cases to the easier
// ones: of the nine legal-form rows, easy sees 4, medium 7 and hard 9. The result holds pointers
// into `rows`, so the list passed in must outlive it, as the function-local static tables do. Both
// tables have easy rows, so the result is never empty for them, which the callers rely on when
// they index it.
template <class Row>
QList<const Row *> eligible(const QList<Row> &rows, WisoChoiceDifficulty difficulty)
{
    QList<const Row *> out;
    for (const Row &row : rows) {
        // Compares enum values as numbers, which relies on easy, medium and hard being declared in
        // rising order.
        if (int(row.difficulty) <= int(difficulty))
            out.append(&row);
    }
    return out;
}

using D = WisoChoiceDifficulty;

struct RfTemplate {
    WisoRechtsform form;
    D difficulty;
    const char *text;
};

const QList<RfTemplate> &rfTemplates()
{
    using F = WisoRechtsform;
    static const QList<RfTemplate> rows{
        {F::gmbh, D::easy,
         "Zwei Gesellschafter gründen eine Kapitalgesellschaft mit 25.000 € Stammkapital. Die Haftung ist auf das "
         "Gesellschaftsvermögen beschränkt, organisiert über Geschäftsführung."},
        {F::ug, D::medium,
         "Eine Gründerin möchte haftungsbeschränkt starten, hat aber zunächst nur 1 € Stammkapital und bildet eine "
         "gesetzliche Rücklage. Welche Rechtsform passt?"},
        {F::ag, D::medium,
         "Ein Großunternehmen will über Aktien Kapital am Markt aufnehmen. Organe sind u. a. Vorstand und Aufsichtsrat. "
         "Mindestgrundkapital 50.000 €."},
        {F::ohg, D::easy,
         "Zwei Kaufleute führen ein Handelsgewerbe gemeinschaftlich. Alle Gesellschafter haften unbeschränkt und "
         "gesamtschuldnerisch."},
        {F::kg, D::medium,
         "Es gibt mindestens einen Komplementär mit unbeschränkter Haftung und einen Kommanditisten, der nur mit "
         "seiner Einlage haftet."},
        {F::einzelunternehmen, D::easy,
         "Eine Person betreibt allein ein Gewerbe, haftet mit dem Privatvermögen und braucht kein gesetzliches "
         "Mindestkapital."},
        {F::gmbh, D::easy,
         "Haftung beschränkt auf die Gesellschaft, Stammkapital mindestens 25.000 €, kein Börsengang geplant. Typische "
         "Form für den Mittelstand."},
        {F::kg, D::hard,
         "Familie A bringt Kapital als Kommanditisten ein, Person B führt die Geschäfte und haftet persönlich "
         "unbeschränkt."},
        {F::ug, D::hard,
         "Mini-GmbH mit geringem Stammkapital und Pflicht zur Rücklagenbildung aus Gewinnen, bis 25.000 € erreicht "
         "sind."},
    };
    return rows;
}

// A case with an inclusive age range. The verdict is fixed per row, so it has to hold for every
// age from minAge to maxAge; a range must not cross the legal limits at 7 and 18.
struct GfTemplate {
    int minAge;
    int maxAge;
    const char *act;
    WisoGfVerdict verdict;
    D difficulty;
};

const QList<GfTemplate> &gfTemplates()
{
    using V = WisoGfVerdict;
    static const QList<GfTemplate> rows{
        {4, 6, "kauft allein ein Smartphone für 400 €", V::nichtig, D::easy},
        {5, 6, "schließt allein einen Handyvertrag ab", V::nichtig, D::easy},
        {8, 15, "kauft allein einen Laptop für 900 € ohne Taschengeldbezug", V::schwebendUnwirksam, D::easy},
        {14, 17, "schließt allein einen Ausbildungsvertrag ab (ohne Zustimmung der Eltern)", V::schwebendUnwirksam,
         D::medium},
        {10, 16, "kauft mit dem erhaltenen Taschengeld erlaubterweise ein Buch für 12 €", V::wirksam, D::medium},
        {18, 25, "unterschreibt allein einen Mietvertrag für eine Wohnung", V::wirksam, D::easy},
        {19, 40, "kauft allein ein gebrauchtes Auto", V::wirksam, D::easy},
        {7, 17, "übernimmt allein eine Bürgschaft über 5.000 €", V::schwebendUnwirksam, D::hard},
        {3, 6, "verschenkt allein sein Fahrrad an einen Freund", V::nichtig, D::hard},
    };
    return rows;
}

// Gives -1 when the text is absent. The generators put the right text into the options before they
// call this, with the same label or string, so they get a valid index.
int indexOf(const QStringList &options, const QString &text) { return int(options.indexOf(text)); }

} // namespace

// No choice at all counts as wrong, the same as a wrong index.
WisoChoiceCheckResult wisoCheckChoice(int correctIndex, std::optional<int> chosen)
{
    WisoChoiceCheckResult r;
    r.ok = chosen && *chosen == correctIndex;
    r.correctParts = r.ok ? 1 : 0;
    return r;
}

// --- Legal form ------------------------------------------------------------------------------

QString WisoRfGenerator::label(WisoRechtsform form)
{
    // Indexed by the enum value, so the order must match the declaration of WisoRechtsform.
    static const char *const labels[] = {"Einzelunternehmen (e. K.)", "OHG", "KG", "GmbH", "UG (haftungsbeschränkt)",
                                         "AG"};
    return QString::fromUtf8(labels[int(form)]);
}

// The wrong options are three of the other five legal forms, picked by shuffling them and taking
// the first three.
WisoRfQuestion WisoRfGenerator::generate(SeededRandom &random, WisoChoiceDifficulty difficulty,
                                         std::optional<qint64> seed)
{
    SeededRandom r = BwlMath::questionRandom(random, seed);
    const QList<const RfTemplate *> rows = eligible(rfTemplates(), difficulty);
    const RfTemplate &t = *rows.at(int(r.nextInt(rows.size())));
    QStringList others;
    // The bound 6 is the number of WisoRechtsform values; a new form needs it raised along with
    // the labels.
    for (int f = 0; f < 6; ++f) {
        if (WisoRechtsform(f) != t.form)
            others << label(WisoRechtsform(f));
    }
    r.shuffle(others);
    WisoRfQuestion q;
    q.form = t.form;
    q.scenario = QString::fromUtf8(t.text);
    q.options = QStringList{label(t.form)} + others.mid(0, 3);
    // The right label stands first until here, so this shuffle is what hides its position.
    r.shuffle(q.options);
    q.correctIndex = indexOf(q.options, label(t.form));
    return q;
}

// --- Legal capacity --------------------------------------------------------------------------

QString WisoGfGenerator::label(WisoGfVerdict verdict)
{
    // In the order of WisoGfVerdict, since the enum value is the index.
    static const char *const labels[] = {"nichtig", "schwebend unwirksam (ohne Einwilligung/Genehmigung)", "wirksam"};
    return QString::fromUtf8(labels[int(verdict)]);
}

QString WisoGfQuestion::scenario() const
{
    return QStringLiteral("Person A ist ") + QString::number(age) + QStringLiteral(" Jahre alt und ") + act
           + QStringLiteral(". Wie ist das Rechtsgeschäft nach BGB (Geschäftsfähigkeit) zu beurteilen? Gehe davon "
                            "aus, dass keine Einwilligung der gesetzlichen Vertreter vorliegt, sofern nicht "
                            "ausdrücklich etwas anderes gesagt wird.");
}

WisoGfQuestion WisoGfGenerator::generate(SeededRandom &random, WisoChoiceDifficulty difficulty,
                                         std::optional<qint64> seed)
{
    SeededRandom r = BwlMath::questionRandom(random, seed);
    const QList<const GfTemplate *> rows = eligible(gfTemplates(), difficulty);
    const GfTemplate &t = *rows.at(int(r.nextInt(rows.size())));
    WisoGfQuestion q;
    // The + 1 makes maxAge reachable: for the range 4 to 6 the draw is 0, 1 or 2, giving the age
    // 4, 5 or 6.
    q.age = t.minAge + int(r.nextInt(t.maxAge - t.minAge + 1));
    q.act = QString::fromUtf8(t.act);
    q.verdict = t.verdict;
    // All three verdicts are offered every time, and the fourth option is a fixed distractor that
    // no template has as its verdict.
    QStringList verdicts{label(WisoGfVerdict::nichtig), label(WisoGfVerdict::schwebendUnwirksam),
                         label(WisoGfVerdict::wirksam)};
    r.shuffle(verdicts);
    q.options = verdicts << QStringLiteral("unwirksam wegen Formmangels (Schriftform)");
    r.shuffle(q.options);
    q.correctIndex = indexOf(q.options, label(t.verdict));
    return q;
}

// --- Notice period ---------------------------------------------------------------------------

const QStringList &WisoKuendigungGenerator::optionPool()
{
    // The positions matter: correctFor picks its answers by index, so a new text in the middle
    // would shift the right answers. Entries 0 to 8 can be right; the last two serve only as wrong
    // options. The texts must stay distinct, because options are told apart by their text.
    static const QStringList pool{
        QStringLiteral("2 Wochen"),
        QStringLiteral("4 Wochen zum 15. oder zum Ende eines Kalendermonats"),
        QStringLiteral("1 Monat zum Monatsende"),
        QStringLiteral("2 Monate zum Monatsende"),
        QStringLiteral("3 Monate zum Monatsende"),
        QStringLiteral("4 Monate zum Monatsende"),
        QStringLiteral("5 Monate zum Monatsende"),
        QStringLiteral("6 Monate zum Monatsende"),
        QStringLiteral("7 Monate zum Monatsende"),
        QStringLiteral("3 Monate zum Quartalsende"),
        QStringLiteral("ohne Frist (fristlos)"),
    };
    return pool;
}

// Probation is decided first and overrides both who gives notice and the years. After that an
// employee gets entry 1 whatever the years, and only the employer's notice looks at the tiers.
QString WisoKuendigungGenerator::correctFor(bool probation, int years, WisoKuendiger who)
{
    const QStringList &pool = optionPool();
    if (probation)
        return pool.at(0);
    if (who == WisoKuendiger::arbeitnehmer)
        return pool.at(1);
    // Employer's notice: the period grows with the years of service.
    static const std::pair<int, int> tiers[] = {{20, 8}, {15, 7}, {12, 6}, {10, 5}, {8, 4}, {5, 3}, {2, 2}};
    // The tiers run from the longest service down and the first match wins, so their order must
    // stay descending. For 9 years, 20 to 10 fail and 8 matches, giving entry 4, "3 Monate zum
    // Monatsende".
    for (const auto &[minYears, option] : tiers) {
        if (years >= minYears)
            return pool.at(option);
    }
    // Below two years the employer has the same basic period as the employee.
    return pool.at(1);
}

QString WisoKuendigungQuestion::scenario() const
{
    // It opens a sentence, so its article is capitalised.
    const QString who = kuendiger == WisoKuendiger::arbeitgeber ? QStringLiteral("Der Arbeitgeber")
                                                                : QStringLiteral("Der Arbeitnehmer");
    // The years are left out here, as generate does not draw them for a probation case.
    if (probation)
        return QStringLiteral("Ein Arbeitsverhältnis befindet sich in der Probezeit (weniger als 6 Monate). ") + who
               + QStringLiteral(" möchte ordentlich kündigen. Es gilt § 622 BGB ohne Tarifvertrag. Welche "
                                "Kündigungsfrist greift?");
    return QStringLiteral("Ein Arbeitsverhältnis besteht seit ") + QString::number(years) + QStringLiteral(" Jahren. ")
           + who
           + QStringLiteral(" möchte ordentlich kündigen. Es gilt § 622 BGB ohne Tarifvertrag und ohne längere "
                            "Vereinbarung. Welche Kündigungsfrist greift?");
}

WisoKuendigungQuestion WisoKuendigungGenerator::generate(SeededRandom &random, WisoChoiceDifficulty difficulty,
                                                         std::optional<qint64> seed)
{
    SeededRandom r = BwlMath::questionRandom(random, seed);
    WisoKuendigungQuestion q;
    switch (difficulty) {
    case D::easy:
        q.probation = r.nextBool();
        // The second nextBool runs only when the first one gave probation. Without probation the
        // easy level is thus always an employee's notice, with entry 1 as the answer.
        q.kuendiger = q.probation && r.nextBool() ? WisoKuendiger::arbeitgeber : WisoKuendiger::arbeitnehmer;
        break;
    case D::medium:
        // One case in five is in probation.
        q.probation = r.nextInt(5) == 0;
        q.kuendiger = r.nextBool() ? WisoKuendiger::arbeitgeber : WisoKuendiger::arbeitnehmer;
        break;
    case D::hard:
        // Probation keeps its default of false, and the hard years start at 2, so the answer
        // always comes from a tier.
        q.kuendiger = WisoKuendiger::arbeitgeber;
        break;
    }
    if (!q.probation) {
        // Apart from 0, 1 and 22 the values are the tier limits themselves, which tests the limit:
        // exactly 5 years already gives two months.
        static const QList<int> easyYears{0, 1}, mediumYears{0, 1, 2, 5, 8}, hardYears{2, 5, 8, 10, 12, 15, 20, 22};
        const QList<int> &years = difficulty == D::easy ? easyYears : difficulty == D::medium ? mediumYears : hardYears;
        q.years = years.at(int(r.nextInt(years.size())));
    }
    q.correct = correctFor(q.probation, q.years, q.kuendiger);
    // A copy, so the shuffle leaves the shared static pool and its index positions untouched.
    QStringList pool = optionPool();
    r.shuffle(pool);
    // The right text goes in first and is skipped in the loop, so it appears exactly once among
    // the four options.
    q.options = {q.correct};
    for (const QString &text : std::as_const(pool)) {
        if (q.options.size() == 4)
            break;
        if (text != q.correct)
            q.options << text;
    }
    r.shuffle(q.options);
    q.correctIndex = indexOf(q.options, q.correct);
    return q;
}
