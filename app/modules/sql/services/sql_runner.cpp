/*
 * Takes a learner's statement from raw text to a result table on a school database built in
 * memory. run first checks the text against the chapter's rules, then strips comments and the
 * closing semicolon, and hands the rest to the guarded connection, which applies the time, row and
 * memory bounds. select skips the text rules but keeps those bounds. Refusals leave as
 * SqlRunException with a text from the caller's messages.
 */
#include "services/sql_runner.h"

#include "services/school_database.h"

#include <QRegularExpression>

namespace {

SqlGuardTexts guardTexts(const SqlUiMessages &messages)
{
    // Filled by position, so the order must follow the fields of SqlGuardTexts.
    return {messages.interrupted, messages.tooManyRows, messages.oneStatementOnly, messages.refused,
            messages.tooMuchMemory};
}

void execPieces(GuardedSqlite &db, const QString &sql)
{
    // The fixed schema and seed hold no ";" inside a literal.
    for (const QString &piece : sql.split(QLatin1Char(';'))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            db.execTrusted(trimmed);
    }
}

QString testCopy(const QString &normalized)
{
    // Folding each run of blanks into one space lets isQuery test for "WITH " even when a line
    // break follows the word. The copy serves only for decisions; the engine gets the text in its
    // own case.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return normalized.toUpper().replace(blanks, QStringLiteral(" "));
}

bool isQuery(const QString &upper)
{
    // SELECT needs no blank after it, so "SELECT*" counts as a query too.
    return upper.startsWith(QLatin1String("SELECT")) || upper.startsWith(QLatin1String("WITH "));
}

} // namespace

namespace SqlRunner {

SqlGuardOptions &courseOptions()
{
    // Handed out by reference, so a changed budget applies to databases opened afterwards.
    static SqlGuardOptions options{2000, 10000, false, true};
    return options;
}

std::unique_ptr<GuardedSqlite> openSchoolDb(const QString &languageCode)
{
    auto db = GuardedSqlite::openMemory(courseOptions());
    // Set before schema and seed, so the seed rows are held to the foreign keys as well. The
    // schema must come before the seed, whose inserts need the tables.
    db->execTrusted(QStringLiteral("PRAGMA foreign_keys = ON;"));
    execPieces(*db, SchoolDatabase::schemaSqlFor(languageCode));
    execPieces(*db, SchoolDatabase::seedSqlFor(languageCode));
    return db;
}

QString normalizeSingleStatement(const QString &statement, const SqlUiMessages &messages)
{
    static const QRegularExpression block(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral("--[^\\n]*"));
    QString text = statement;
    text.replace(block, QStringLiteral(" "));
    text.replace(line, QStringLiteral(" "));
    text = text.trimmed();
    if (text.isEmpty())
        throw SqlRunException(messages.emptyQuery);
    // Drops a single closing semicolon. "SELECT 1;" passes as "SELECT 1", while "SELECT 1;;" keeps
    // one and is refused below. A lone ";" comes back empty, and assertAllowed then rejects it as
    // unknown.
    if (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    if (text.contains(QLatin1Char(';')))
        throw SqlRunException(messages.oneStatementOnly);
    return text;
}

void assertAllowed(const QString &statement, SqlChapter chapter, const SqlUiMessages &messages)
{
    const QString upper = testCopy(normalizeSingleStatement(statement, messages));
    static const char *const banned[] = {"DROP", "ATTACH", "DETACH", "PRAGMA", "VACUUM", "ALTER", "REPLACE"};
    for (const char *word : banned) {
        // Matches whole words only, with "_" and digits counted as part of a word: "DROP TABLE" is
        // caught, "DROP_LOG" is not. The scan runs before the query shortcut, so it holds for
        // SELECT as well.
        const QRegularExpression whole(QStringLiteral("(?<![\\p{L}\\p{N}_])") + QLatin1String(word)
                                           + QStringLiteral("(?![\\p{L}\\p{N}_])"),
                                       QRegularExpression::UseUnicodePropertiesOption);
        if (upper.contains(whole))
            throw SqlRunException(messages.commandBanned(QLatin1String(word)));
    }
    if (isQuery(upper))
        return;
    const bool changesData = upper.startsWith(QLatin1String("INSERT")) || upper.startsWith(QLatin1String("UPDATE"))
        || upper.startsWith(QLatin1String("DELETE"));
    const bool creates = upper.startsWith(QLatin1String("CREATE"));
    // Data changes are open in both the dml and the ddl chapter, CREATE only in ddl. A known
    // command in the wrong chapter gets its own message; the last line is left for words not
    // recognised at all.
    if (changesData && (chapter == SqlChapter::dml || chapter == SqlChapter::ddl))
        return;
    if (creates && chapter == SqlChapter::ddl)
        return;
    if (changesData || creates)
        throw SqlRunException(messages.modificationNotAllowed);
    throw SqlRunException(messages.unknownStatement);
}

std::optional<SqlTableResult> run(GuardedSqlite &db, const QString &statement, SqlChapter chapter,
                                  const SqlUiMessages &messages)
{
    assertAllowed(statement, chapter, messages);
    const QString text = normalizeSingleStatement(statement, messages);
    if (isQuery(testCopy(text)))
        return select(db, text, messages);
    // The outcome is dropped: for anything but a query the caller learns only that it did not
    // throw.
    db.run(text, guardTexts(messages));
    return std::nullopt;
}

SqlTableResult select(GuardedSqlite &db, const QString &query, const SqlUiMessages &messages)
{
    return db.run(query, guardTexts(messages)).table;
}

QList<QPair<QString, SqlTableResult>> previewSchoolTables(const QString &languageCode, const SqlUiMessages &messages)
{
    // All tables are read from one database. If one of them fails, the exception discards the
    // whole list.
    auto db = openSchoolDb(languageCode);
    QList<QPair<QString, SqlTableResult>> tables;
    for (const QString &name : SchoolDatabase::tableNamesFor(languageCode))
        tables.append({name, select(*db, QStringLiteral("SELECT * FROM \"%1\"").arg(name), messages)});
    return tables;
}

} // namespace SqlRunner
