/*
 * Loads quiz and duel statistics once when the model is created and turns them into display lines
 * on demand. load() fills the fields in two steps, first the quiz progress and then the duel
 * results, and emits changed after each. The getters build their text from those fields, or
 * straight from the exercise store and the quiz provider, in the language active at the call. A
 * language switch therefore needs only the signal and no new read.
 */
#include "statistics_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/quiz_label_localizations.h"
#include "providers/app_l10n.h"
#include "screen_registry.h"
#include "services/cloud/cloud_auth.h"
#include "services/exercise_score_store.h"
#include "services/quiz_persistence.h"
#include "services/quiz_provider.h"
#include "services/statistics_texts.h"
#include "utils/run_detached.h"

#include <QVariantMap>
#include <nlohmann/json.hpp>

VELTARO_REGISTER_SCREEN(StatisticsScreen, "screens/StatisticsScreen.qml");

namespace {

QString lang()
{
    return AppL10n::instance()->language();
}

QString t3(const LocalizedText &text)
{
    return text.in(lang());
}

// A missing key and a value of another type both give an empty string, so a malformed history
// entry cannot throw here.
QString text(const nlohmann::ordered_json &o, const char *key)
{
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Accepts whole and floating-point numbers and cuts the fraction, so 7.9 becomes 7. A missing or
// non-numeric value counts as 0.
int number(const nlohmann::ordered_json &o, const char *key)
{
    const auto it = o.find(key);
    return it != o.end() && it->is_number() ? int(it->get<double>()) : 0;
}

} // namespace

StatisticsScreenModel::StatisticsScreenModel(QObject *parent) : QObject(parent)
{
    connect(AppL10n::instance(), &AppL10n::changed, this, &StatisticsScreenModel::changed);
    runDetached(load(this), QStringLiteral("StatisticsScreen"));
}

// Static with a guarded pointer because the page can be closed while a read is pending. The
// coroutine then resumes without its model, so self must be checked after a co_await before it is
// used again.
QCoro::Task<void> StatisticsScreenModel::load(QPointer<StatisticsScreenModel> self)
{
    QuizStatistics stats;
    try {
        stats = co_await QuizPersistence::getStatistics();
    } catch (const std::exception &e) {
        // Without the quiz progress the page stays not ready and shows the error. The duel reads
        // below are then skipped altogether.
        if (self) {
            self->m_error = QString::fromUtf8(e.what());
            Q_EMIT self->changed();
        }
        co_return;
    }
    if (!self)
        co_return;
    self->m_totalAnswered = stats.totalAnswered;
    self->m_totalCorrect = stats.totalCorrect;
    for (const QuizCategoryStats &c : stats.categoryStats)
        self->m_byCategory.insert(c.category, {c.answered, c.correct});
    // Announced before the duel reads start, so the quiz progress does not wait for them.
    self->m_ready = true;
    Q_EMIT self->changed();

    // The lower part: drawn with its defaults until these arrive; a failed read keeps its own.
    const QString uid = CloudAuth::instance().uid().value_or(QString());
    // Two optionals and two try blocks keep the reads independent: if the duel counts fail, the
    // match history is still fetched and shown, and the other way round.
    std::optional<PvpStats> pvp;
    std::optional<QList<nlohmann::ordered_json>> history;
    try {
        pvp = co_await QuizPersistence::getPvpStats();
    } catch (const std::exception &) {
    }
    try {
        history = co_await QuizPersistence::getPvpMatchHistory(uid);
    } catch (const std::exception &) {
    }
    // One check covers both reads, as self is not touched between them.
    if (!self)
        co_return;
    if (pvp) {
        self->m_win = pvp->win;
        self->m_lose = pvp->lose;
        self->m_draw = pvp->draw;
    }
    if (history) {
        QVariantList matches;
        for (const nlohmann::ordered_json &entry : *history) {
            // Anything but an object would otherwise become a row with an unknown opponent and a
            // score of 0:0.
            if (!entry.is_object())
                continue;
            // Stores the raw values without any wording; matches() adds the words, so that they
            // follow a later language switch.
            QVariantMap m;
            m.insert(QStringLiteral("result"), text(entry, "result"));
            m.insert(QStringLiteral("opponentName"), text(entry, "opponentName"));
            m.insert(QStringLiteral("myScore"), number(entry, "myScore"));
            m.insert(QStringLiteral("theirScore"), number(entry, "theirScore"));
            m.insert(QStringLiteral("timestamp"), text(entry, "timestamp"));
            matches.append(m);
        }
        self->m_history = matches;
    }
    Q_EMIT self->changed();
}

QStringList StatisticsScreenModel::streakLines() const
{
    const QMap<ExerciseStreakKind, int> bests = ExerciseStreakStore::allBests();
    QStringList out;
    // The list of kinds sets the order and the number of lines. A kind with no stored best still
    // gets its line, with 0.
    for (ExerciseStreakKind kind : ExerciseKinds::allStreakKinds()) {
        out.append(t3({QStringLiteral("Längste Reihe "), QStringLiteral("Longest streak "), QStringLiteral("Racha más larga ")})
                   + StatisticsTexts::exerciseLabel(lang(), kind) + QStringLiteral(": ")
                   + QString::number(bests.value(kind, 0)));
    }
    return out;
}

QString StatisticsScreenModel::pvpLine() const
{
    return t3({QStringLiteral("Siege: "), QStringLiteral("Wins: "), QStringLiteral("Victorias: ")}) + QString::number(m_win)
        + t3({QStringLiteral("  Verloren: "), QStringLiteral("  Losses: "), QStringLiteral("  Derrotas: ")})
        + QString::number(m_lose)
        + t3({QStringLiteral("  Unentschieden: "), QStringLiteral("  Draws: "), QStringLiteral("  Empates: ")})
        + QString::number(m_draw);
}

QVariantList StatisticsScreenModel::matches() const
{
    QVariantList out;
    for (const QVariant &v : m_history) {
        const QVariantMap m = v.toMap();
        const QString result = m.value(QStringLiteral("result")).toString();
        // The kind is narrowed to three values: anything except "win" and "lose", an empty result
        // included, counts as "draw". The title below still gets its label from the unchanged
        // result.
        const QString kind = result == QLatin1String("win") || result == QLatin1String("lose") ? result : QStringLiteral("draw");
        QString opponent = m.value(QStringLiteral("opponentName")).toString();
        if (opponent.isEmpty())
            opponent = t3({QStringLiteral("Unbekannt"), QStringLiteral("Unknown"), QStringLiteral("Desconocido")});
        const QString title = StatisticsTexts::resultLabel(lang(), result)
            + t3({QStringLiteral(" gegen "), QStringLiteral(" vs "), QStringLiteral(" vs ")}) + opponent;
        const QString score = m.value(QStringLiteral("myScore")).toString() + u':' + m.value(QStringLiteral("theirScore")).toString();
        const QString date = StatisticsTexts::formatDate(m.value(QStringLiteral("timestamp")).toString());
        const QString scoreWord = t3({QStringLiteral("Score: "), QStringLiteral("Score: "), QStringLiteral("Marcador: ")});
        // Scores of 7 and 5 read "Score: 7:5" in English. The date and the dot go in front only
        // when formatDate returned a text, which avoids a leading separator.
        const QString subtitle = date.isEmpty() ? QString(scoreWord + score) : QString(date + QStringLiteral(" · ") + scoreWord + score);
        out.append(QVariantMap{{QStringLiteral("kind"), kind}, {QStringLiteral("title"), title}, {QStringLiteral("subtitle"), subtitle}});
    }
    return out;
}

QString StatisticsScreenModel::survivalLine() const
{
    return t3({QStringLiteral("Fragen überlebt: "), QStringLiteral("Questions survived: "), QStringLiteral("Preguntas sobrevividas: ")})
        + QString::number(QuizProvider::instance()->survivalHighScore());
}

QString StatisticsScreenModel::totalLine() const
{
    // The totals are the ones delivered with the statistics, not a sum over the category lines.
    return t3({QStringLiteral("Insgesamt: "), QStringLiteral("Total: "), QStringLiteral("Total: ")}) + QString::number(m_totalAnswered)
        + t3({QStringLiteral(" beantwortet, "), QStringLiteral(" answered, "), QStringLiteral(" respondidas, ")})
        + QString::number(m_totalCorrect) + t3({QStringLiteral(" richtig"), QStringLiteral(" correct"), QStringLiteral(" correctas")});
}

QStringList StatisticsScreenModel::categoryLines() const
{
    QStringList out;
    // The provider's categories decide which lines appear. One without statistics shows 0 answered
    // and 0 correct, while statistics for a category not in that list stay out of sight. A pair of
    // 12 and 9 ends in "12 answered, 9 correct".
    for (const QString &category : QuizProvider::instance()->categories()) {
        const QPair<int, int> c = m_byCategory.value(category, {0, 0});
        out.append(QuizLabelLocalizations::quizCategoryLabel(lang(), category) + QStringLiteral(": ")
                   + QString::number(c.first)
                   + t3({QStringLiteral(" beantwortet, "), QStringLiteral(" answered, "), QStringLiteral(" respondidas, ")})
                   + QString::number(c.second)
                   + t3({QStringLiteral(" richtig"), QStringLiteral(" correct"), QStringLiteral(" correctas")}));
    }
    return out;
}
