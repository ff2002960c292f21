/*
 * Keeps the hero's purse, the quest progress and the SQLite world the learner queries. Gold,
 * lives, completed quests and chapter flags live in the preferences; the world's hero row merely
 * mirrors the lives. One connection is held at a time, and open reuses it, or builds or patches
 * the file of the language. Purse changes start from hero(), work out the next state and pass it
 * to save, which stores it before updating the mirror.
 */
#include "services/adventure_world.h"

#include "services/adventure_database.h"
#include "services/adventure_runner.h"
#include "services/preferences.h"
#include "services/progress_events.h"
#include "services/sql_schema_locale.h"
#include "utils/app_folders.h"

#include <QDir>
#include <QFile>

#include <memory>

#include <sqlite3.h>

namespace {

const QString goldKey = QStringLiteral("vizirir_gold_v1");
const QString livesKey = QStringLiteral("vizirir_leben_v1");
const QString completedKey = QStringLiteral("vizirir_completed_quests_v1");

QString startKey(AdventureChapter chapter)
{
    return QStringLiteral("vizirir_chapter_start_v1_") + adventureChapterName(chapter);
}

QString refillKey(AdventureChapter chapter)
{
    return QStringLiteral("vizirir_chapter_refill_v1_") + adventureChapterName(chapter);
}

// The language is set before the file is opened, so after a failed opening it can name a world
// while db is empty.
struct OpenWorld {
    std::unique_ptr<GuardedSqlite> db;
    QString language;
    int fileOpens = 0;
};

OpenWorld &world()
{
    static OpenWorld state;
    return state;
}

int clampLives(qint64 lives)
{
    // Clamped while still 64 bits wide, so an oversized stored number cannot wrap in the cast.
    return int(std::clamp<qint64>(lives, 0, VizirirWorld::maxLives));
}

void save(const VizirirHero &hero)
{
    {
        // The batch ends with this block, ahead of the sync, because syncHeroRowToDb reads the
        // lives back from the preferences.
        Preferences::Batch batch;
        Preferences::instance().setInt(goldKey, hero.gold);
        Preferences::instance().setInt(livesKey, clampLives(hero.lives));
    }
    VizirirWorld::syncHeroRowToDb();
}

void refill()
{
    // Sets the purse and does not add to it: gold above fullGold drops to fullGold.
    save({VizirirWorld::fullGold, VizirirWorld::maxLives});
}

QStringList completedList()
{
    return Preferences::instance().getStringList(completedKey).value_or(QStringList{});
}

bool chapterHasCompletion(AdventureChapter chapter, const QStringList &completed)
{
    for (const AdventureQuest &quest : AdventureCatalog::questsFor(chapter)) {
        if (completed.contains(quest.id))
            return true;
    }
    return false;
}

bool coreTableExists(GuardedSqlite &db, const QString &languageCode)
{
    const QString core = SqlSchemaLocale::usesEnglishSchema(languageCode) ? QStringLiteral("hero") : QStringLiteral("held");
    const auto outcome = db.run(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?"), {},
                                {core});
    return !outcome.table.rows.isEmpty();
}

} // namespace

namespace VizirirWorld {

QString dbPath(const QString &languageCode)
{
    const QString file = SqlSchemaLocale::usesEnglishSchema(languageCode) ? QStringLiteral("vizirir_save_en.sqlite")
                                                                          : QStringLiteral("vizirir_save.sqlite");
    return QDir(AppFolders::documentsDir()).filePath(file);
}

// The returned reference is valid until open is called for another language, or resetAll or
// closeForTests runs. Codes are compared, not files, so two languages sharing a file still cause a
// new opening.
GuardedSqlite &open(const QString &languageCode)
{
    OpenWorld &w = world();
    if (w.db && w.language == languageCode) {
        syncHeroRowToDb();
        return *w.db;
    }
    w.db.reset();
    w.language = languageCode;
    const QString path = dbPath(languageCode);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool existed = QFile::exists(path);
    auto db = GuardedSqlite::openFile(path, VizirirRunner::worldOptions());
    ++w.fileOpens;
    // SQLite ignores this setting inside a transaction and forgets it with the connection, so it
    // is made at each opening, ahead of BEGIN.
    db->execTrusted(QStringLiteral("PRAGMA foreign_keys = ON;"));
    db->execTrusted(QStringLiteral("PRAGMA synchronous = FULL;"));
    // A file without its core table is built like a new one, for example the empty file left by a
    // build that was rolled back.
    if (!existed || !coreTableExists(*db, languageCode)) {
        // One transaction: a failing statement leaves no half-built world behind (and one disk
        // sync instead of ten).
        db->execTrusted(QStringLiteral("BEGIN"));
        try {
            for (const QString &statement : NordlandDatabase::splitStatements(NordlandDatabase::schemaSqlFor(languageCode)))
                db->execTrusted(statement);
            for (const QString &statement : NordlandDatabase::splitStatements(NordlandDatabase::seedSqlFor(languageCode)))
                db->execTrusted(statement);
            db->execTrusted(QStringLiteral("COMMIT"));
        } catch (...) {
            // The result is ignored, so a failed rollback cannot hide the first error. The local
            // connection closes as the exception leaves, and w.db stays empty.
            sqlite3_exec(db->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } else {
        // Runs at each opening of an existing world, so the patch statements must bear repetition.
        // No transaction surrounds them: one that fails neither undoes nor stops the others.
        for (const QString &statement : NordlandDatabase::splitStatements(NordlandDatabase::patchSqlFor(languageCode))) {
            try {
                db->execTrusted(statement);
            } catch (const std::exception &) {
                // An older world that cannot take a row keeps what it has.
            }
        }
    }
    w.db = std::move(db);
    ensureHeroState();
    syncHeroRowToDb();
    return *w.db;
}

void ensureHeroState()
{
    Preferences &prefs = Preferences::instance();
    Preferences::Batch batch;
    // Asks whether a value is stored, not how large it is: a purse spent down to 0 stays at 0.
    if (!prefs.getInt(goldKey))
        prefs.setInt(goldKey, fullGold);
    if (!prefs.getInt(livesKey))
        prefs.setInt(livesKey, maxLives);
}

VizirirHero hero()
{
    ensureHeroState();
    const Preferences &prefs = Preferences::instance();
    return {prefs.getInt(goldKey).value_or(fullGold), clampLives(prefs.getInt(livesKey).value_or(maxLives))};
}

void syncHeroRowToDb()
{
    OpenWorld &w = world();
    if (!w.db)
        return;
    // IS NOT also holds against NULL, where <> would match nothing. With equal lives no row is
    // touched, so the repeated syncs from open change nothing.
    const QString sql = SqlSchemaLocale::usesEnglishSchema(w.language)
        ? QStringLiteral("UPDATE hero SET health = ?1 WHERE id = 1 AND health IS NOT ?1")
        : QStringLiteral("UPDATE held SET leben = ?1 WHERE id = 1 AND leben IS NOT ?1");
    try {
        w.db->run(sql, {}, {qint64(hero().lives)});
    } catch (const std::exception &) {
        // The mirror is a convenience; the purse itself is in the preferences.
    }
}

std::optional<VizirirStatus> status()
{
    try {
        const QString language = world().language;
        if (language.isEmpty())
            return std::nullopt;
        GuardedSqlite &db = open(language);
        const VizirirHero purse = hero();
        // The aliases give both schemas the same column names, which the lookups below need. The
        // join drops a hero whose place is missing, and the status is then empty.
        const QString sql = SqlSchemaLocale::usesEnglishSchema(language)
            ? QStringLiteral("        SELECT h.name, h.title AS titel, o.name AS ort\n        FROM hero h\n"
                             "        JOIN place o ON o.id = h.place_id\n        WHERE h.id = 1")
            : QStringLiteral("        SELECT h.name, h.titel, o.name AS ort\n        FROM held h\n"
                             "        JOIN ort o ON o.id = h.ort_id\n        WHERE h.id = 1");
        const SqlTableResult table = db.run(sql, {}).table;
        if (table.rows.isEmpty())
            return std::nullopt;
        const QStringList &row = table.rows.first();
        const auto cell = [&](const char *column) { return row.value(table.columns.indexOf(QLatin1String(column))); };
        return VizirirStatus{cell("name"), cell("titel"), cell("ort"), purse.gold, purse.lives, maxLives};
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QSet<QString> completedQuestIds()
{
    const QStringList list = completedList();
    return QSet<QString>(list.begin(), list.end());
}

// The id comes by value because the coroutine must own it independently of the caller.
QCoro::Task<bool> markQuestCompleted(QString questId)
{
    QStringList completed = completedList();
    if (completed.contains(questId))
        co_return false;
    completed << questId;
    // Saved before the await, so the progress is kept whatever happens while the finished course
    // is reported.
    Preferences::instance().setStringList(completedKey, completed);
    bool all = true;
    for (const QString &id : AdventureCatalog::allIds())
        all = all && completed.contains(id);
    if (all)
        co_await ProgressEvents::courseCompleted(QStringLiteral("vizirir"));
    co_return true;
}

VizirirHero spendGold(qint64 cost, const VizirirUiMessages &messages, const QString &reason)
{
    const VizirirHero current = hero();
    // Exactly enough is accepted: 2 gold at a cost of 2 leaves 0, while 1 gold is refused and the
    // purse stays unchanged.
    if (current.gold < cost)
        throw VizirirPlayException(messages.notEnoughGold(cost, current.gold, reason));
    const VizirirHero next{current.gold - cost, current.lives};
    save(next);
    return next;
}

VizirirHero applyQuestSuccess(bool firstCompletion)
{
    const VizirirHero current = hero();
    // From 10 gold, a first completion leads to 16 and a repeat to 11. Only the first adds a life,
    // up to maxLives; gold has no upper limit here.
    const VizirirHero next = firstCompletion ? VizirirHero{current.gold + 6, std::min(current.lives + 1, maxLives)}
                                             : VizirirHero{current.gold + 1, current.lives};
    save(next);
    return next;
}

VizirirHero applyQuestFail()
{
    const VizirirHero current = hero();
    const VizirirHero next{current.gold, std::max(current.lives - 1, 0)};
    save(next);
    return next;
}

VizirirHero restAtCamp(const VizirirUiMessages &messages)
{
    const VizirirHero current = hero();
    // Checked before the gold, so a hero at full strength without gold hears about the strength.
    if (current.lives >= maxLives)
        throw VizirirPlayException(messages.fullStrength);
    // The message names 3 gold literally and has to change together with the constant.
    if (current.gold < restCost)
        throw VizirirPlayException(messages.restCost);
    const VizirirHero next{current.gold - restCost, std::min(current.lives + restLives, maxLives)};
    save(next);
    return next;
}

void ensureFreshChapterPurse(AdventureChapter chapter)
{
    Preferences &prefs = Preferences::instance();
    // The start refill comes once per chapter: the flag stops a second one when the learner spends
    // gold, leaves without completing a quest and returns.
    if (chapterHasCompletion(chapter, completedList()) || prefs.getBool(startKey(chapter)).value_or(false))
        return;
    prefs.setBool(startKey(chapter), true);
    refill();
}

bool refillIfChapterCompleted(AdventureChapter chapter)
{
    Preferences &prefs = Preferences::instance();
    const QList<AdventureQuest> quests = AdventureCatalog::questsFor(chapter);
    const QStringList completed = completedList();
    // The flag makes the refill a single reward; later calls return false until resetChapter or
    // resetAll removes it.
    if (quests.isEmpty() || prefs.getBool(refillKey(chapter)).value_or(false))
        return false;
    for (const AdventureQuest &quest : quests) {
        if (!completed.contains(quest.id))
            return false;
    }
    prefs.setBool(refillKey(chapter), true);
    refill();
    return true;
}

void resetChapter(AdventureChapter chapter)
{
    Preferences &prefs = Preferences::instance();
    {
        // Both flags go as well, so the chapter can give its start and completion refills again.
        // The world's tables stay as they are.
        Preferences::Batch batch;
        QStringList completed = completedList();
        for (const AdventureQuest &quest : AdventureCatalog::questsFor(chapter))
            completed.removeAll(quest.id);
        prefs.setStringList(completedKey, completed);
        prefs.remove(refillKey(chapter));
        prefs.remove(startKey(chapter));
    }
    refill();
}

void resetAll(const QString &languageCode)
{
    // Closed first, since the files are about to be deleted. Purse and progress are reset for all
    // languages, but only this language's file goes, along with SQLite's two side files.
    closeForTests();
    const QString path = dbPath(languageCode);
    for (const QString &file : QStringList{path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        if (QFile::exists(file))
            QFile::remove(file);
    }
    Preferences &prefs = Preferences::instance();
    {
        Preferences::Batch batch;
        prefs.remove(completedKey);
        for (AdventureChapter chapter : allAdventureChapters()) {
            prefs.remove(refillKey(chapter));
            prefs.remove(startKey(chapter));
        }
    }
    // No world is open at this point, so only the preferences change; open then mirrors the lives
    // into the world.
    refill();
    open(languageCode);
}

QString openLanguage()
{
    return world().db ? world().language : QString();
}

void closeForTests()
{
    // The fileOpens counter is kept, so fileOpenCount goes on counting across a close.
    world().db.reset();
    world().language.clear();
}

int fileOpenCount()
{
    return world().fileOpens;
}

} // namespace VizirirWorld
