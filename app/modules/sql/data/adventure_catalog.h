#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The adventure's chapters in the order they are entered; the position is the chapter index.
enum class AdventureChapter { ankunft, fjordwacht, eisenhain, thorsTempel };

// The one way a quest is judged: the learner's result must equal the reference result.
enum class QuestCheckMode { resultMatch };

// "ankunft", ...: also the suffix of the chapter's preference keys.
QString adventureChapterName(AdventureChapter chapter);
// "AdventureChapter.ankunft", ...
QString adventureChapterText(AdventureChapter chapter);
QString questCheckModeText(QuestCheckMode mode);
const QList<AdventureChapter> &allAdventureChapters();

struct AdventureQuest {
    QString id;
    AdventureChapter chapter = AdventureChapter::ankunft;
    int order = 0;
    QString title;
    QString teaser;
    QString story;
    QString hint;
    // Written with the German world's words; rewritten for the English world when checked.
    QString solutionSql;
    bool orderMatters = false;
    QuestCheckMode checkMode = QuestCheckMode::resultMatch;
};

namespace AdventureCatalog {
// All 32 quests, chapter by chapter.
const QList<AdventureQuest> &all();
// The chapter's quests by `order` (a new list on each call).
QList<AdventureQuest> questsFor(AdventureChapter chapter);
QStringList allIds();
const AdventureQuest *find(const QString &id);
} // namespace AdventureCatalog
