/*
 * Adds a difficulty choice in front of an exercise screen and draws its questions at the chosen
 * level. In practice the learner picks a tile, and until then there is no question; in other modes
 * the level comes from the exam's difficulty name when the first task is generated. The choice is
 * held in m_chosen as 0, 1 or 2, which also sets the grade and indexes the tile tables.
 */
#include "bwl_difficulty_screen.h"

#include "l10n/localized_text.h"
#include "exam/instructor_difficulty.h"
#include "providers/app_l10n.h"

namespace {

XpGrade gradeAt(int difficulty)
{
    return difficulty == 0 ? XpGrade::easy : difficulty == 2 ? XpGrade::hard : XpGrade::medium;
}

} // namespace

// The parameter `identity` has been moved into the base by the time m_activity is set, so the
// base's accessor is read instead. The identity must carry a scoreKind, which is dereferenced
// here.
BwlDifficultyScreenModel::BwlDifficultyScreenModel(ExerciseIdentity identity, BwlExerciseTexts texts, QObject *parent)
    : ExerciseScreenModel(std::move(identity), parent), m_texts(std::move(texts)),
      m_activity(XpActivityX::of(*this->identity().scoreKind))
{
    setGrade(XpGrade::medium);
    connect(this, &ExerciseScreenModel::changed, this, &BwlDifficultyScreenModel::tableChanged);
    // Texts are looked up in the current language on each call, so a language change has to
    // announce them as changed.
    connect(AppL10n::instance(), &AppL10n::changed, this, &BwlDifficultyScreenModel::tableChanged);
}

QString BwlDifficultyScreenModel::lang3(const char *de, const char *en, const char *es) const
{
    return inLanguage({QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)});
}

QString BwlDifficultyScreenModel::lang3(const QString &de, const char *en, const char *es) const
{
    return inLanguage({de, QString::fromUtf8(en), QString::fromUtf8(es)});
}

QString BwlDifficultyScreenModel::inLanguage(const LocalizedText &text) const { return text.in(AppL10n::instance()->language()); }

QString BwlDifficultyScreenModel::activity() const { return XpActivityX::nameOf(m_activity); }

// Only stores the name; generateTask reads it once, when no level is chosen yet, so it has to be
// set before the first exam task to have an effect.
void BwlDifficultyScreenModel::setDifficulty(const QString &difficulty)
{
    if (difficulty == m_examDifficulty)
        return;
    m_examDifficulty = difficulty;
    Q_EMIT tableChanged();
}

QString BwlDifficultyScreenModel::grade() const
{
    static const char *names[] = {"easy", "medium", "hard"};
    // Reads "medium" while nothing is chosen, in line with the grade set in the constructor.
    return QString::fromLatin1(names[m_chosen.value_or(1)]);
}

QVariantList BwlDifficultyScreenModel::pickerTiles() const
{
    static const char *grades[] = {"easy", "medium", "hard"};
    static const char *tones[] = {"success", "warning", "error"};
    static const LocalizedText titles[] = {{"Leicht", "Easy", "Fácil"}, {"Mittel", "Medium", "Medio"}, {"Schwer", "Hard", "Difícil"}};
    QVariantList tiles;
    // The loop index is the same number that gradeAt and startDifficulty use, so all the arrays
    // must run from easy to hard.
    for (int i = 0; i < 3; ++i) {
        tiles << QVariantMap{{QStringLiteral("title"), inLanguage(titles[i])},
                             {QStringLiteral("description"), inLanguage(m_texts.tileDescriptions[i])},
                             {QStringLiteral("grade"), QString::fromLatin1(grades[i])},
                             {QStringLiteral("xp"), XpActivityX::xpFor(m_activity, gradeAt(i))},
                             {QStringLiteral("icon"), icon()},
                             {QStringLiteral("tone"), QString::fromLatin1(tones[i])}};
    }
    return tiles;
}

void BwlDifficultyScreenModel::generateTask(SeededRandom &random)
{
    // Outside practice the level is settled once and kept for later tasks; an unreadable name
    // falls back to medium.
    if (mode() != Practice && !m_chosen) {
        const std::optional<InstructorDifficulty> exam = instructorDifficultyFromName(m_examDifficulty);
        m_chosen = exam ? int(*exam) : 1;
    }
    // In practice without a choice this is false and nothing is drawn, but the signals below still
    // go out.
    m_hasQuestion = m_chosen.has_value();
    if (m_chosen) {
        setGrade(gradeAt(*m_chosen));
        // An exam's task is the one the instructor's scoring draws from the task's seed.
        const std::optional<int> seed = m_firstTask && mode() != Practice ? taskSeed() : std::nullopt;
        // Only the first task outside practice gets the task's seed. Later ones pass none and draw
        // from `random`; reusing the seed would repeat the same question.
        drawQuestion(random, *m_chosen, seed ? std::optional<qint64>(*seed) : std::nullopt);
        m_firstTask = false;
    }
    questionChanged();
    Q_EMIT tableChanged();
}

void BwlDifficultyScreenModel::startDifficulty(int index)
{
    // Rejects an index outside 0 to 2, which would otherwise reach the name table in grade().
    if (mode() != Practice || !ready() || index < 0 || index > 2)
        return;
    m_chosen = index;
    restartTask(true);
}

void BwlDifficultyScreenModel::changeDifficulty()
{
    if (mode() != Practice || !m_chosen)
        return;
    m_chosen.reset();
    // generateTask sets the grade only when a level is chosen, so the old grade would remain
    // without this reset.
    setGrade(XpGrade::medium);
    restartTask(false);
}
