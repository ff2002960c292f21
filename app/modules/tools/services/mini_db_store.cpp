/*
 * Keeps one learner database behind a single process-wide connection that is opened on first use,
 * and turns guarded SQL runs into tables and localized messages. Learner statements pass through
 * run(), which filters the text, renews the size bound and then hands over to GuardedSqlite; the
 * schema queries and the export call the connection directly and so skip that filter. Path and
 * connection live in one shared state, and code that replaces or deletes the file must close the
 * connection first and reopen it afterwards. Learner errors surface as MiniDbException, file
 * trouble as std::runtime_error.
 */
#include "services/mini_db_store.h"

#include "l10n/app_localizations.h"
#include "utils/app_folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include <unistd.h>

namespace {

struct State {
    QString path;
    std::unique_ptr<GuardedSqlite> db;
};

State &state()
{
    static State s;
    return s;
}

// Shared by the live connection and the check of an imported file, so both refuse ATTACH alike.
SqlGuardOptions options()
{
    SqlGuardOptions o;
    o.denyAttach = true;
    return o;
}

// The texts are matched by position, so their order here must follow the fields of SqlGuardTexts.
SqlGuardTexts guardTexts(const MiniDbMessages &messages)
{
    return {messages.interrupted, messages.tooManyRows, messages.oneStatementOnly, messages.refused,
            messages.tooMuchMemory};
}

// Makes an SQL identifier of any name by doubling the quotes inside it: a"b becomes "a""b".
QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A file that is already absent counts as success; only a failed deletion throws.
void removeIfExists(const QString &path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw std::runtime_error("cannot delete " + path.toStdString());
}

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString(path + QStringLiteral(": ") + file.errorString()).toStdString());
    return file.readAll();
}

// Names that createTableSql writes into SQL unquoted must match this: pets_2 passes, 2pets and
// my-pets do not.
const QRegularExpression &identifier()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern;
}

// True when the file opens as a database and passes the engine's quick integrity check.
bool passesQuickCheck(const QString &path)
{
    try {
        auto db = GuardedSqlite::openFile(path, options());
        const auto outcome = db->run(QStringLiteral("PRAGMA quick_check"), {});
        // A sound database answers with exactly one row, "ok"; otherwise the rows describe the
        // problems found. The connection closes on return, so the file is free to be renamed
        // afterwards.
        return outcome.table.rows.size() == 1 && outcome.table.rows.first().value(0) == QLatin1String("ok");
    } catch (const SqlRunException &) {
        return false;
    }
}

// A missing row or a text that is no number yields 0, so callers must cope with 0.
qint64 pragmaNumber(GuardedSqlite &db, const QString &pragma)
{
    return db.run(QStringLiteral("PRAGMA ") + pragma, {}).table.rows.value(0).value(0).toLongLong();
}

// The file and the TEMP tables (a deleted file of their own) share one bound: each may grow
// only into what the other leaves. Set again before every learner statement, on this
// connection only; learner SQL may read the pragma but not set it.
void boundSize(GuardedSqlite &db)
{
    const qint64 mainPage = std::max<qint64>(512, pragmaNumber(db, QStringLiteral("main.page_size")));
    const qint64 tempPage = std::max<qint64>(512, pragmaNumber(db, QStringLiteral("temp.page_size")));
    const qint64 mainBytes = pragmaNumber(db, QStringLiteral("main.page_count")) * mainPage;
    const qint64 tempBytes = pragmaNumber(db, QStringLiteral("temp.page_count")) * tempPage;
    const qint64 bound = MiniDbStore::kMaxBytes;
    // With 4096-byte pages and no TEMP data, the file may reach 67108864 / 4096 = 16384 pages;
    // once TEMP tables hold 1000 such pages, 15384 remain. The floor of 1 keeps the argument
    // positive when the other side has used up the whole bound.
    db.execTrusted(QStringLiteral("PRAGMA main.max_page_count = %1;").arg(std::max<qint64>(1, (bound - tempBytes) / mainPage)));
    db.execTrusted(QStringLiteral("PRAGMA temp.max_page_count = %1;").arg(std::max<qint64>(1, (bound - mainBytes) / tempPage)));
}

} // namespace

QString MiniDbMessages::_bannedEn(const QString &command)
{
    return QStringLiteral("Command %1 is not allowed here.").arg(command);
}

QString MiniDbMessages::_rowsEn(qint64 n)
{
    return QStringLiteral("%1 row(s)").arg(n);
}

QString MiniDbMessages::_okEn(qint64 n)
{
    return QStringLiteral("OK – %1 row(s) affected").arg(n);
}

QString MiniDbMessages::_execEn(qint64 n)
{
    return QStringLiteral("Executed (%1 change(s))").arg(n);
}

QString MiniDbMessages::_badColEn(const QString &name)
{
    return QStringLiteral("Invalid column name: %1").arg(name);
}

// The function texts come from the app's localizations, while the plain texts are set here per
// language. A plain text added to the struct needs a line in both the Spanish and the German part,
// or it stays English there.
MiniDbMessages MiniDbMessages::forLanguage(const QString &languageCode)
{
    const AppLocalizations *t = &lookupAppLocalizations(languageCode);
    MiniDbMessages m;
    // The lambdas keep the pointer, not a copy, so the localizations object must outlive the
    // returned messages.
    m.commandBanned = [t](const QString &c) { return t->miniDbErrCommandBanned(c); };
    m.rowsFound = [t](qint64 n) { return t->miniDbRows(n); };
    m.rowsAffected = [t](qint64 n) { return t->miniDbOkAffected(n); };
    m.executed = [t](qint64 n) { return t->miniDbExecuted(n); };
    m.badColumnName = [t](const QString &name) { return t->miniDbBadColumnName(name); };
    // The branches below follow the locale that the lookup settled on, not the requested code, so
    // both kinds of text agree.
    const QString language = t->localeName();
    m.refused = [language](const QString &what) { return GuardedSqlite::refusedText(language, what); };
    m.tooMuchMemory = GuardedSqlite::tooMuchMemoryText(language);
    if (language == QLatin1String("en"))
        return m;
    if (language == QLatin1String("es")) {
        m.emptySql = QStringLiteral("Introduce SQL.");
        m.oneStatementOnly = QStringLiteral("Solo una instrucción a la vez.");
        m.badTableName = QStringLiteral("Nombre de tabla: solo letras, dígitos, _ (no empezar por dígito).");
        m.noColumns = QStringLiteral("Se necesita al menos una columna.");
        m.onePrimaryKey = QStringLiteral("Solo una columna PRIMARY KEY en este asistente.");
        m.interrupted = QStringLiteral("Consulta cancelada: tardó más de 2 segundos.");
        m.tooManyRows = QStringLiteral("Consulta cancelada: el resultado tiene demasiadas filas.");
        m.databaseFull = QStringLiteral("La base de datos de práctica está llena: puede ocupar como máximo 64 MB. "
                                        "Borra filas o tablas que ya no necesites.");
        return m;
    }
    m.emptySql = QStringLiteral("Bitte SQL eingeben.");
    m.oneStatementOnly = QStringLiteral("Nur eine Anweisung auf einmal.");
    m.badTableName = QStringLiteral("Tabellenname: nur Buchstaben, Zahlen, _ (nicht mit Zahl starten).");
    m.noColumns = QStringLiteral("Mindestens eine Spalte nötig.");
    m.onePrimaryKey = QStringLiteral("Nur eine PRIMARY KEY-Spalte in diesem Assistenten.");
    m.interrupted = QStringLiteral("Abfrage abgebrochen: Sie lief länger als 2 Sekunden.");
    m.tooManyRows = QStringLiteral("Abfrage abgebrochen: Das Ergebnis hat zu viele Zeilen.");
    m.databaseFull = QStringLiteral("Die Übungsdatenbank ist voll: Sie darf höchstens 64 MB groß werden. "
                                    "Lösche Zeilen oder Tabellen, die du nicht mehr brauchst.");
    return m;
}

// The path is worked out once and then kept until resetForTests() clears it.
QString MiniDbStore::dbPath()
{
    if (state().path.isEmpty())
        state().path = QDir(AppFolders::documentsDir()).filePath(QStringLiteral("veltaro_mini_db.sqlite"));
    return state().path;
}

GuardedSqlite &MiniDbStore::open()
{
    if (!state().db) {
        QDir().mkpath(QFileInfo(dbPath()).absolutePath());
        auto db = GuardedSqlite::openFile(dbPath(), options());
        // SQLite keeps this setting per connection, not in the file, so it has to be repeated at
        // every opening.
        db->execTrusted(QStringLiteral("PRAGMA foreign_keys = ON;"));
        db->execTrusted(QStringLiteral("PRAGMA synchronous = FULL;"));
        // TEMP tables give the room of a dropped one back, as the bound below counts it.
        db->execTrusted(QStringLiteral("PRAGMA temp.auto_vacuum = FULL;"));
        boundSize(*db);
        state().db = std::move(db);
    }
    return *state().db;
}

// Closing also drops the TEMP tables of the connection. Calling it twice is harmless, and the next
// open() connects again.
void MiniDbStore::dispose()
{
    state().db.reset();
}

MiniQueryResult MiniDbStore::run(const QString &statement, const MiniDbMessages &messages)
{
    GuardedSqlite &db = open();
    QString text = statement.trimmed();
    if (text.isEmpty())
        throw MiniDbException(messages.emptySql);
    // One closing semicolon is allowed: " SELECT 1; " is run as "SELECT 1".
    if (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    if (text.contains(QLatin1Char(';')))
        throw MiniDbException(messages.oneStatementOnly);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString upper = text.toUpper().replace(blanks, QStringLiteral(" "));
    // The lookarounds demand a whole word, with letters and digits of any script and the
    // underscore counting as part of one: "attach" is refused, "attachment" and "my_vacuum" are
    // not.
    for (const char *word : {"ATTACH", "DETACH", "VACUUM"}) {
        const QRegularExpression whole(QStringLiteral("(?<![\\p{L}\\p{N}_])") + QLatin1String(word)
                                           + QStringLiteral("(?![\\p{L}\\p{N}_])"),
                                       QRegularExpression::UseUnicodePropertiesOption);
        if (upper.contains(whole))
            throw MiniDbException(messages.commandBanned(QLatin1String(word)));
    }
    SqlStatementOutcome outcome;
    boundSize(db);
    try {
        outcome = db.run(text, guardTexts(messages));
    } catch (const SqlRunException &error) {
        // The connection's error code can already have changed by the time the exception arrives,
        // so the message is compared with SQLite's own text for a full database as well.
        if (sqlite3_errcode(db.handle()) == SQLITE_FULL || error.message() == QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)))
            throw MiniDbException(messages.databaseFull);
        throw MiniDbException(error.message());
    }
    // Whatever returns rows shows them (SELECT, WITH, PRAGMA, VALUES, ... RETURNING).
    if (outcome.hasTable)
        return {outcome.table.columns, outcome.table.rows, messages.rowsFound(outcome.table.rows.size())};
    // A statement without a result table still yields one, with a single "status" cell, so callers
    // can display every outcome the same way.
    return {{QStringLiteral("status")}, {{messages.rowsAffected(outcome.changes)}}, messages.executed(outcome.changes)};
}

MiniQueryResult MiniDbStore::selectAll(const QString &table)
{
    return run(QStringLiteral("SELECT * FROM ") + quoted(table) + QStringLiteral(" LIMIT 200;"));
}

QStringList MiniDbStore::tableNames()
{
    // Tables such as sqlite_sequence, which AUTOINCREMENT creates, are left out. TEMP tables do
    // not appear either, since sqlite_master lists only the main database.
    const auto outcome = open().run(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name;"), {});
    QStringList names;
    for (const QStringList &row : outcome.table.rows)
        names << row.value(0);
    return names;
}

QList<MiniColumnInfo> MiniDbStore::columnsOf(const QString &table)
{
    // The table name is bound as a parameter and needs no quoting; "notnull" is quoted because it
    // is an SQL keyword. An unknown table gives an empty list.
    const auto outcome = open().run(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"), {},
                                    {table});
    QList<MiniColumnInfo> columns;
    for (const QStringList &row : outcome.table.rows) {
        const QString type = row.value(1).trimmed();
        // pk is the column's place in the primary key, counted from 1, and 0 outside it. A key
        // over (a, b) reports 1 and 2, hence the test for > 0.
        columns.append({row.value(0), type.isEmpty() ? QStringLiteral("ANY") : row.value(1),
                        row.value(2) == QLatin1String("1"), row.value(3).toLongLong() > 0});
    }
    return columns;
}

// Only builds the text. An integer key "id" and a required text "name" for table pets give CREATE
// TABLE pets (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL);
QString MiniDbStore::createTableSql(const QList<MiniColumnDraft> &columns, const MiniDbMessages &messages,
                                    const QString &tableName)
{
    const QString table = tableName.trimmed();
    if (!identifier().match(table).hasMatch())
        throw MiniDbException(messages.badTableName);
    if (columns.isEmpty())
        throw MiniDbException(messages.noColumns);
    QStringList parts;
    int primaryKeys = 0;
    for (const MiniColumnDraft &column : columns) {
        const QString name = column.name.trimmed();
        if (!identifier().match(name).hasMatch())
            throw MiniDbException(messages.badColumnName(column.name));
        // Indexed by the enum's value, so the order must match MiniSqlType.
        static const char *const words[] = {"INTEGER", "TEXT", "REAL"};
        QString part = name + QLatin1Char(' ') + QLatin1String(words[int(column.type)]);
        if (column.primaryKey) {
            part += QStringLiteral(" PRIMARY KEY");
            // SQLite accepts AUTOINCREMENT only on an INTEGER PRIMARY KEY.
            if (column.type == MiniSqlType::integer)
                part += QStringLiteral(" AUTOINCREMENT");
            ++primaryKeys;
        } else if (column.notNull) {
            part += QStringLiteral(" NOT NULL");
        }
        parts << part;
    }
    if (primaryKeys > 1)
        throw MiniDbException(messages.onePrimaryKey);
    return QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + parts.join(QStringLiteral(", "))
        + QStringLiteral(");");
}

// Goes through run(), so the generated statement meets the same size bound and error texts as
// typed SQL.
void MiniDbStore::createTable(const QList<MiniColumnDraft> &columns, const MiniDbMessages &messages,
                              const QString &tableName)
{
    run(createTableSql(columns, messages, tableName), messages);
}

void MiniDbStore::reset()
{
    // The connection has to be closed before its files go. The side files go too, since a leftover
    // log must not be applied to the new, empty database.
    dispose();
    for (const char *suffix : {"", "-wal", "-shm"})
        removeIfExists(dbPath() + QLatin1String(suffix));
    open();
}

bool MiniDbStore::looksLikeSqlite(const QByteArray &bytes)
{
    static const QByteArray header("SQLite format 3");
    // The file header is 16 bytes long, these 15 characters and a closing zero byte; shorter input
    // is refused outright.
    return bytes.size() >= 16 && bytes.startsWith(header);
}

void MiniDbStore::importBytes(const QByteArray &bytes, const QString &badFileMessage)
{
    if (!looksLikeSqlite(bytes))
        throw MiniDbException(badFileMessage);
    const QString path = dbPath();
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);

    // The new file is written beside the old one and checked before it replaces it, so a
    // failed write or a damaged file never costs the learner the current database.
    QTemporaryFile incoming(QDir(folder).filePath(QStringLiteral("veltaro_mini_db-XXXXXX.import")));
    if (!incoming.open())
        throw std::runtime_error(incoming.errorString().toStdString());
    // flush() only hands the data to the system; fsync() waits until it is on disk, so the rename
    // below cannot put a half-stored file in place.
    if (incoming.write(bytes) != bytes.size() || !incoming.flush() || ::fsync(incoming.handle()) != 0)
        throw std::runtime_error(incoming.errorString().toStdString());
    // Closing keeps the temporary file and its name; it is deleted when the object goes out of
    // scope, which cleans up after each failure below.
    incoming.close();
    if (!passesQuickCheck(incoming.fileName()))
        throw MiniDbException(badFileMessage);

    // Only now is the current connection given up; every earlier failure leaves it open and
    // untouched.
    dispose();
    std::error_code error;
    // Both names lie in the same folder, so this is a plain rename that replaces the old file in
    // one step.
    std::filesystem::rename(incoming.fileName().toStdString(), path.toStdString(), error);
    if (error) {
        // The old file is still in place, so it is opened again before the error is reported.
        open();
        throw std::runtime_error(error.message());
    }
    // The file now lives on as the database, so the temporary object must no longer delete it.
    incoming.setAutoRemove(false);
    for (const char *suffix : {"-wal", "-shm"})
        removeIfExists(path + QLatin1String(suffix));
    open();
}

QByteArray MiniDbStore::exportBytes()
{
    GuardedSqlite &db = open();
    // Moves logged changes into the main file, which the fallback below reads directly.
    db.execTrusted(QStringLiteral("PRAGMA wal_checkpoint(FULL);"));
    const QString folder = QFileInfo(dbPath()).absolutePath();
    // The folder and the copy in it vanish when this object is destroyed, after the bytes have
    // been read.
    QTemporaryDir temp(QDir(folder).filePath(QStringLiteral("mini_db_export_XXXXXX")));
    if (!temp.isValid())
        throw std::runtime_error(temp.errorString().toStdString());
    const QString target = temp.filePath(QStringLiteral("mini_db_export_%1.db").arg(QDateTime::currentMSecsSinceEpoch()));
    // VACUUM INTO attaches its target internally; only this call may do so.
    db.allowInternalAttach(true);
    try {
        db.run(QStringLiteral("VACUUM INTO ?"), {}, {target});
    } catch (const SqlRunException &) {
        // The permission must be withdrawn on this path too, or later learner statements would run
        // with it. The export then falls back to the bytes of the database file itself.
        db.allowInternalAttach(false);
        return readWhole(dbPath());
    }
    db.allowInternalAttach(false);
    return readWhole(target);
}

// Finds the first match anywhere in the text, in any letter case: "drop table if exists `Pets`"
// gives Pets.
QString MiniDbStore::tableNamedIn(const QString &statement)
{
    static const QRegularExpression pattern(
        QStringLiteral("(?:CREATE|DROP|ALTER)\\s+TABLE\\s+(?:IF\\s+(?:NOT\\s+)?EXISTS\\s+)?[\"`]?([A-Za-z_][A-Za-z0-9_]*)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(statement).captured(1);
}

void MiniDbStore::resetForTests()
{
    dispose();
    // Makes the next dbPath() ask for the documents folder again.
    state().path.clear();
}
