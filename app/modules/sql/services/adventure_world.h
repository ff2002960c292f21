#pragma once

#include "data/adventure_catalog.h"
#include "services/sql_guard.h"

#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

struct VizirirUiMessages;

struct VizirirHero {
    qint64 gold = 30;
    int lives = 8;
    friend bool operator==(const VizirirHero &, const VizirirHero &) = default;
};

struct VizirirStatus {
    QString name;
    QString title;
    QString place;
    qint64 gold = 0;
    int lives = 0;
    int maxLives = 8;
};

// The adventure's world file per schema language, the hero's purse and the progress. Purse and
// progress live in the local preferences, never in a table, so no query can change them; hero
// 1's row only mirrors the lives. At most one world is open at a time.
namespace VizirirWorld {

inline constexpr int fullGold = 30;
inline constexpr int maxLives = 8;
inline constexpr int restCost = 3;
inline constexpr int restLives = 2;

// Opens (creating, seeding or patching) the world of the language; the same language again
// returns the open world. Throws SqlRunException with the engine's message.
GuardedSqlite &open(const QString &languageCode);
QString dbPath(const QString &languageCode);
void ensureHeroState();
VizirirHero hero();
std::optional<VizirirStatus> status();
QSet<QString> completedQuestIds();
// True on the first completion; reports the finished adventure once all quests are done.
QCoro::Task<bool> markQuestCompleted(QString questId);
// Throw VizirirPlayException and leave the purse unchanged when refused.
VizirirHero spendGold(qint64 cost, const VizirirUiMessages &messages, const QString &reason);
VizirirHero restAtCamp(const VizirirUiMessages &messages);
VizirirHero applyQuestSuccess(bool firstCompletion);
VizirirHero applyQuestFail();
void ensureFreshChapterPurse(AdventureChapter chapter);
bool refillIfChapterCompleted(AdventureChapter chapter);
void resetChapter(AdventureChapter chapter);
void resetAll(const QString &languageCode);
void syncHeroRowToDb();

// The language of the open world, empty when none is open.
QString openLanguage();
// Test hook: closes the open world without touching files or preferences.
void closeForTests();
// Test hook: how many times a world file was opened by the engine.
int fileOpenCount();

} // namespace VizirirWorld
