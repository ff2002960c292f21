#pragma once

#include "data/adventure_catalog.h"
#include "models/sql_result.h"
#include "services/sql_guard.h"

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

class AppLocalizations;

// The adventure's user-facing messages in one language.
struct VizirirUiMessages {
    QString emptyQuery;
    QString oneStatementOnly;
    std::function<QString(const QString &word)> commandBanned;
    QString readOnlyQuest;
    QString unknownStatement;
    std::function<QString(const QString &error)> questCheckFailed;
    QString questPassed;
    std::function<QString(qint64 expected, qint64 actual)> columnCount;
    std::function<QString(const QString &expectedColumns)> columnsMismatch;
    std::function<QString(qint64 expected, qint64 actual)> rowCount;
    QString orderOrValues;
    QString resultMismatch;
    std::function<QString(qint64 needed, qint64 have, const QString &reason)> notEnoughGold;
    QString fullStrength;
    QString restCost;
    // The connection's own refusals: the time budget ran out, the result had too many rows.
    QString interrupted;
    QString tooManyRows;
    std::function<QString(const QString &what)> refused;
    QString tooMuchMemory;

    // Spanish for "es", English for "en", German otherwise.
    static VizirirUiMessages fromL10n(const AppLocalizations &l10n);
    static VizirirUiMessages forLanguage(const QString &languageCode);
};

// A refused purse operation (not enough gold, full strength, rest cost); `message` is ready to show.
class VizirirPlayException : public std::runtime_error {
public:
    explicit VizirirPlayException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct VizirirCheckResult {
    bool ok = false;
    QString message;
    std::optional<SqlTableResult> actual;
};

// Learner queries on the saved world: one read-only query at a time, nothing that writes.
namespace VizirirRunner {

// The bounds of the world connection; tests shorten the budget.
SqlGuardOptions &worldOptions();

// Opens the world of the language and runs the statement under the adventure's guards.
// Throws SqlRunException with a message of the set or the engine's message.
SqlTableResult execute(const QString &statement, const QString &languageCode, const VizirirUiMessages &messages);
// The guards alone: the statement to run (comments and a trailing ";" removed) or a refusal.
QString guardedText(const QString &statement, const VizirirUiMessages &messages);
// Refuses a statement the engine would not run read-only, whatever its text looks like.
void refuseWrites(GuardedSqlite &db, const QString &text, const VizirirUiMessages &messages);
// A query without statement guards; engine errors pass unchanged.
SqlTableResult select(GuardedSqlite &db, const QString &query, const SqlGuardTexts &texts = {});

} // namespace VizirirRunner

namespace VizirirChecker {

// Compares the learner's result with the quest's reference on the same world; refusals and
// engine errors of the learner's statement come back as a failed check.
VizirirCheckResult check(const QString &languageCode, const VizirirUiMessages &messages, const AdventureQuest &quest,
                         const QString &statement);
std::optional<QString> compare(const SqlTableResult &expected, const SqlTableResult &actual, bool orderMatters,
                               const VizirirUiMessages &messages);

} // namespace VizirirChecker
