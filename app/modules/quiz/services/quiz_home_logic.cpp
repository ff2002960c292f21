/*
 * Chooses and orders what the quiz home page offers. ExamSimulation keeps label, pool and count in
 * step: a change of label or count filters the visible questions again, and draw() shuffles that
 * pool and cuts the count from it. The free functions order the category names and map them to
 * icon names.
 */
#include "modules/quiz/services/quiz_home_logic.h"

#include "utils/seeded_random.h"

#include <QHash>

#include <algorithm>

namespace QuizHome {

QList<QuestionPtr> poolFor(const QList<QuestionPtr> &visible, const std::optional<QString> &label)
{
    if (!label)
        return visible;
    // Only the question's side is trimmed below, so the label must come without surrounding spaces
    // to match.
    const QString wanted = label->toLower();
    QList<QuestionPtr> pool;
    for (const QuestionPtr &q : visible) {
        if (q->pruefung && q->pruefung->trimmed().toLower() == wanted)
            pool.append(q);
    }
    return pool;
}

ExamSimulation::ExamSimulation(QStringList labels, QList<QuestionPtr> visible)
    : m_labels(std::move(labels)), m_visible(std::move(visible))
{
    // Without labels nothing is chosen, and the pool is then all visible questions.
    if (!m_labels.isEmpty())
        m_chosen = m_labels.first();
    m_pool = poolFor(m_visible, m_chosen);
    m_count = int(m_pool.size());
}

void ExamSimulation::rebuild()
{
    m_pool = poolFor(m_visible, m_chosen);
    // The count is only ever lowered: with a pool of 30, 50 becomes 30 and 10 stays 10. A negative
    // count passes through to draw().
    m_count = std::min(m_count, int(m_pool.size()));
}

void ExamSimulation::choose(const QString &label)
{
    m_chosen = label;
    m_pool = poolFor(m_visible, m_chosen);
    m_count = int(m_pool.size());
}

void ExamSimulation::setCount(int count)
{
    m_count = count;
    rebuild();
}

QList<QuestionPtr> ExamSimulation::draw(SeededRandom &random)
{
    // The shuffled order stays in m_pool, so another draw starts from it until rebuild() or
    // choose() restores the visible order.
    random.shuffle(m_pool);
    // A negative length would make mid() return the whole pool, hence the lower bound of 0.
    return m_pool.mid(0, std::max(0, m_count));
}

QStringList pickerCategoryOrder(QStringList oberkategorien)
{
    // Code-unit order: upper case before lower case, umlauts after "z".
    std::sort(oberkategorien.begin(), oberkategorien.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    const QString first = QStringLiteral("Grundlagen");
    // Repeats of the name collapse into one entry. BWL, Datenbank, Grundlagen becomes Grundlagen,
    // BWL, Datenbank.
    if (oberkategorien.removeAll(first) > 0)
        oberkategorien.prepend(first);
    return oberkategorien;
}

QString categoryIcon(const QString &oberkategorie)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("netzwerktechnik"), QStringLiteral("network_wifi")},
        {QStringLiteral("hardware"), QStringLiteral("computer")},
        {QStringLiteral("programmierung"), QStringLiteral("code")},
        {QStringLiteral("datenbank"), QStringLiteral("storage")},
        {QStringLiteral("kryptographie"), QStringLiteral("security")},
        {QStringLiteral("bwl"), QStringLiteral("business")},
        {QStringLiteral("mathematik"), QStringLiteral("calculate")},
        {QStringLiteral("projektmanagement"), QStringLiteral("manage_accounts")},
        {QStringLiteral("ports und protokolle"), QStringLiteral("settings_ethernet")},
        {QStringLiteral("abkürzung"), QStringLiteral("short_text")},
        {QStringLiteral("formeln"), QStringLiteral("functions")},
        {QStringLiteral("grundlagen"), QStringLiteral("foundation")},
    };
    // The name is lower-cased for the lookup, so new keys in the table must be written in lower
    // case. Unknown names get "category".
    return icons.value(oberkategorie.toLower(), QStringLiteral("category"));
}

} // namespace QuizHome
