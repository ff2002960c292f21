/*
 * Supplies the short texts several exercises share and runs the difficulty flow around a generated
 * question. The optional m_chosen steers that flow: in practice an empty one shows the picker and
 * leaves no question, while a set one is handed to the subclass through generateAt.
 * startDifficulty and changeDifficulty set or clear it in practice and then restart the task;
 * outside practice the first generateTask fills it from the exam's difficulty name. After each
 * pass through generateTask, difficultyChanged makes QML read the derived properties again.
 */
#include "screens/exercise/it_ops_exercise.h"

#include "exam/instructor_difficulty.h"
#include "providers/app_l10n.h"

#include <algorithm>

namespace ItOpsText {

QString language()
{
    return AppL10n::instance()->language();
}

QString in(const LocalizedText &text)
{
    return text.in(language());
}

ExerciseVerdict verdict(const ExerciseScreenModel &screen, bool ok, const LocalizedText &notYet)
{
    ExerciseVerdict v;
    v.ok = ok;
    v.message = ok ? screen.correctVerdict() : in(notYet);
    return v;
}

QString expectedPrefix()
{
    return in({QStringLiteral("Erwartet: "), QStringLiteral("Expected: "), QStringLiteral("Esperado: ")});
}

QVariantMap givenRow(const QString &label, const QString &value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

QString mark(const std::optional<bool> &ok)
{
    // Tests whether a verdict exists, not what it says: a stored false gets past this line and
    // gives "wrong".
    if (!ok)
        return {};
    return *ok ? QStringLiteral("ok") : QStringLiteral("wrong");
}

} // namespace ItOpsText

using ItOpsText::in;

ItOpsDifficultyModel::ItOpsDifficultyModel(ExerciseIdentity identity, bool resetCounters, QObject *parent)
    : ExerciseScreenModel(std::move(identity), parent), m_resetCounters(resetCounters)
{
    // picking also depends on the base's mode(), so a change there has to be passed on as a change
    // of the difficulty properties.
    connect(this, &ExerciseScreenModel::changed, this, &ItOpsDifficultyModel::difficultyChanged);
    connect(AppL10n::instance(), &AppL10n::changed, this, &ItOpsDifficultyModel::difficultyChanged);
    connect(AppL10n::instance(), &AppL10n::changed, this, &ItOpsDifficultyModel::tilesChanged);
    setGrade(XpGrade::medium);
}

void ItOpsDifficultyModel::setDifficulty(const QString &difficulty)
{
    if (difficulty == m_examDifficulty)
        return;
    m_examDifficulty = difficulty;
    Q_EMIT difficultyChanged();
}

void ItOpsDifficultyModel::generateTask(SeededRandom &random)
{
    // Outside practice the difficulty is settled once; a later setDifficulty changes the property
    // but not the level already chosen. A name that is not recognised falls back to the subclass's
    // default, and the cap at 2 keeps the value a valid index for the three grades below.
    if (mode() != Practice && !m_chosen) {
        const std::optional<InstructorDifficulty> exam = instructorDifficultyFromName(m_examDifficulty);
        m_chosen = exam ? std::min(int(*exam), 2) : defaultExamDifficulty();
    }
    m_hasQuestion = m_chosen.has_value();
    if (m_chosen) {
        constexpr XpGrade grades[] = {XpGrade::easy, XpGrade::medium, XpGrade::hard};
        setGrade(grades[*m_chosen]);
        generateAt(random, *m_chosen);
    }
    Q_EMIT difficultyChanged();
}

void ItOpsDifficultyModel::startDifficulty(int index)
{
    // m_chosen indexes arrays of three without another check, so this is where a value from QML is
    // held to 0 to 2.
    if (mode() != Practice || !ready() || index < 0 || index > 2)
        return;
    m_chosen = index;
    restartTask(m_resetCounters);
}

void ItOpsDifficultyModel::changeDifficulty()
{
    if (mode() != Practice || !m_chosen)
        return;
    // Has to come before the restart, or generateTask would still find a level and draw another
    // question.
    m_chosen.reset();
    setGrade(XpGrade::medium);
    // Without a difficulty this draws nothing; it only leaves the finished question behind.
    restartTask(false);
}

QVariantList ItOpsDifficultyModel::pickerTiles() const
{
    const LocalizedText titles[] = {{QStringLiteral("Leicht"), QStringLiteral("Easy"), QStringLiteral("Fácil")},
                                    {QStringLiteral("Mittel"), QStringLiteral("Medium"), QStringLiteral("Medio")},
                                    {QStringLiteral("Schwer"), QStringLiteral("Hard"), QStringLiteral("Difícil")}};
    const char *tones[] = {"success", "warning", "error"};
    const char *grades[] = {"easy", "medium", "hard"};
    // The list may be shorter than three: value(i) then gives an empty description and icon
    // instead of reading past the end.
    const QList<DifficultyTileText> texts = tileTexts();
    QVariantList tiles;
    for (int i = 0; i < 3; ++i) {
        tiles.append(QVariantMap{{QStringLiteral("title"), in(titles[i])},
                                 {QStringLiteral("description"), in(texts.value(i).description)},
                                 {QStringLiteral("icon"), texts.value(i).icon},
                                 {QStringLiteral("tone"), QString::fromLatin1(tones[i])},
                                 {QStringLiteral("grade"), QString::fromLatin1(grades[i])}});
    }
    return tiles;
}

QString ItOpsDifficultyModel::difficultyLabel() const
{
    if (!m_chosen)
        return {};
    return pickerTiles().at(*m_chosen).toMap().value(QStringLiteral("title")).toString();
}

QString ItOpsDifficultyModel::grade() const
{
    const char *grades[] = {"easy", "medium", "hard"};
    return QString::fromLatin1(m_chosen ? grades[*m_chosen] : "medium");
}

