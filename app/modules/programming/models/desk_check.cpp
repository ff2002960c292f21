/*
 * Finds desk check tasks by stored ids and marks a learner's answers against the expected texts.
 * Lookups first translate former ids to present ones, then go from exact matches to ids with a
 * suffix. Marking normalises both sides the same way, so spelling variants of a value count as
 * equal, and it collects a flag per cell and item next to the totals.
 */
#include "models/desk_check.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace DeskCheckCatalog {

QList<DeskCheckTask> filter(ProgrammingDifficulty difficulty)
{
    QList<DeskCheckTask> result;
    for (const DeskCheckTask &task : tasks()) {
        if (task.difficulty == difficulty)
            result << task;
    }
    return result;
}

QString currentId(const QString &id)
{
    static const std::pair<QString, QString> former[] = {
        {u"desk_easy_port"_s, u"desk_easy_failed_logins"_s},
        {u"desk_med_backup_hours"_s, u"desk_med_ticket_priority"_s},
        {u"desk_hard_dhcp"_s, u"desk_hard_min_partition"_s},
        {u"desk_hard_overclock_nested"_s, u"desk_hard_account_lock"_s},
        {u"desk_hard_fw_ports"_s, u"desk_hard_vpn_lock"_s},
    };
    for (const auto &[old, now] : former) {
        if (id == old)
            return now;
        // "desk_easy_port80" is a task of its own, so only an underscore continues a former id.
        if (id.startsWith(old + QLatin1Char('_')))
            return now + id.mid(old.size());
    }
    return id;
}

std::optional<DeskCheckTask> byTaskId(const QString &storedId, const QVariantMap &snapshot)
{
    // Both ids must be translated before any comparison, since tasks() is searched by present ids
    // only.
    const QString taskId = currentId(storedId);
    const QString catalogId = currentId(snapshot.value(u"catalogId"_s).toString());
    if (!catalogId.isEmpty()) {
        for (const DeskCheckTask &task : tasks()) {
            if (task.id == catalogId)
                return task;
        }
    }
    for (const DeskCheckTask &task : tasks()) {
        if (task.id == taskId)
            return task;
    }
    // An id with a suffix (an exam's "<id>_<n>") finds its task, in the snapshot as in the id.
    for (const DeskCheckTask &task : tasks()) {
        const QString prefix = task.id + QLatin1Char('_');
        // The first task that fits either id wins here. An empty catalogId cannot match, as the
        // prefix holds at least the underscore.
        if (catalogId.startsWith(prefix) || taskId.startsWith(prefix))
            return task;
    }
    return std::nullopt;
}

} // namespace DeskCheckCatalog

namespace DeskCheckChecker {

QString normalize(const QString &text)
{
    static const QRegularExpression space(uR"(\s+)"_s);
    // Lower case comes first, so the umlaut replacements below need only the small letters:
    // "Größe" becomes "groesse".
    QString t = text.trimmed().toLower();
    t.remove(space);
    t.replace(u"ä"_s, u"ae"_s);
    t.replace(u"ö"_s, u"oe"_s);
    t.replace(u"ü"_s, u"ue"_s);
    t.replace(u"ß"_s, u"ss"_s);
    for (const char16_t dash : {u'\u2013', u'\u2014', u'\u2212'})
        t.replace(QChar(dash), QLatin1Char('-'));
    // Only a whole answer is taken as a truth value; "ja" inside a longer text stays as it is.
    if (t == u"wahr" || t == u"true" || t == u"ja" || t == u"yes")
        return u"true"_s;
    if (t == u"falsch" || t == u"false" || t == u"nein" || t == u"no")
        return u"false"_s;
    return t;
}

// Answers go by position: answers[i] belongs to item i, and table uses the row and column numbers
// of the full trace table, given cells included.
DeskCheckCheckResult check(const QStringList &answers, const QList<QStringList> &table, const DeskCheckTask &task)
{
    DeskCheckCheckResult result;
    if (task.traceTable) {
        const DeskCheckTraceTable &t = *task.traceTable;
        for (qsizetype j = 0; j < t.rows.size(); ++j) {
            QList<bool> row;
            for (qsizetype k = 0; k < t.headers.size(); ++k) {
                if (!t.isLearnerCell(j, k)) {
                    // Given cells are marked right to keep cellOk aligned with the table but are
                    // not counted. Three columns and four rows with one prefilled row make 3 * 2 =
                    // 6 counted cells.
                    row << true;
                    continue;
                }
                // value() yields an empty text for a missing row or column, so a short table
                // counts as blank answers.
                const QString typed = table.value(j).value(k);
                const bool ok = normalize(typed) == normalize(t.rows.at(j).value(k));
                row << ok;
                ++result.total;
                result.correct += ok ? 1 : 0;
            }
            result.cellOk << row;
        }
    }
    for (qsizetype i = 0; i < task.items.size(); ++i) {
        const bool ok = normalize(answers.value(i)) == normalize(task.items.at(i).expected);
        result.itemOk << ok;
        ++result.total;
        result.correct += ok ? 1 : 0;
    }
    // A task with nothing to answer is not reported as solved.
    result.allCorrect = result.total >= 1 && result.correct == result.total;
    return result;
}

} // namespace DeskCheckChecker
