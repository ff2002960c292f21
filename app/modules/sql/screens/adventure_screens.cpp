/*
 * Drives the adventure's home page, chapter map and quest page, and paints the map path and the
 * hit effect. The page models keep a snapshot of the world (purse, completed quests), fetch it
 * through VizirirWorld and announce changes by signal. Loading is split in two: the first half
 * shows the loading state, the second runs on the next event loop turn and is dropped if a newer
 * request has come since. On the quest page a busy flag keeps run, check and hint from
 * overlapping, and gold is taken before the work is done.
 */
#include "adventure_screens.h"

#include "app_navigator.h"
#include "l10n/localized_text.h"
#include "providers/app_l10n.h"
#include "services/adventure_i18n.h"
#include "services/adventure_play.h"
#include "sql_screens.h"
#include "utils/async_util.h"
#include "utils/run_detached.h"
#include "widgets/screen_support.h"
#include "widgets/sql_success_overlay.h"

#include <QPainter>
#include <QPainterPath>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Asked afresh on each use, so a text built after a language switch comes out in the new language.
QString language()
{
    return AppL10n::instance()->language();
}

// Picks one of three texts for the current language at the moment of the call. The literals are
// read as UTF-8 because they hold umlauts, accents and signs such as "−". A stored result does not
// follow a later language switch.
QString tr3(const char *de, const char *en, const char *es)
{
    return LocalizedText{QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)}.in(language());
}

// Clamps instead of failing: with four chapters, -1 gives the first and 9 the last.
// setChapterIndex tests the range beforehand, so there the clamp changes nothing.
AdventureChapter chapterAt(int index)
{
    const QList<AdventureChapter> &all = allAdventureChapters();
    return all.at(std::clamp(index, 0, int(all.size()) - 1));
}

// Prefers the QString message of the two exception types that carry text for the player. Other
// exceptions fall back to what(), read as UTF-8.
QString failureText(const std::exception &error)
{
    if (const auto *run = dynamic_cast<const SqlRunException *>(&error))
        return run->message();
    if (const auto *play = dynamic_cast<const VizirirPlayException *>(&error))
        return play->message();
    return QString::fromUtf8(error.what());
}

// Resets the whole world of a language and announces it; the text of the failure otherwise
// (the purse and progress are reset then, only the world file is still unreadable).
std::optional<QString> resetWholeWorld(const QString &language)
{
    try {
        VizirirWorld::resetAll(language);
    } catch (const std::exception &error) {
        return failureText(error);
    }
    ScreenSupport::toast(LocalizedText{QStringLiteral("Neue Welt erschaffen – Beutel voll."),
                                       QStringLiteral("New world created – pouch full."),
                                       QStringLiteral("Nuevo mundo creado – bolsa llena.")});
    // An empty optional means success, so callers treat a value as the failure text.
    return std::nullopt;
}

// Builds "3/8 lives" from 3 lives, a maximum of 8 and the word " lives"; the word brings its own
// leading space.
QString livesOf(int lives, const QString &word)
{
    return QStringLiteral("%1/%2").arg(lives).arg(VizirirWorld::maxLives) + word;
}

QString goldWord()
{
    return tr3(" Gold", " gold", " oro");
}

QString livesWord()
{
    return tr3(" Leben", " lives", " vidas");
}

// Runs fn on the next turn of the event loop, so a progress indicator set just before gets drawn.
template <class F>
void afterThisTurn(QObject *context, F fn)
{
    // A zero timer fires once control is back in the event loop. With context as its receiver, the
    // call is dropped if that object is destroyed first, so fn may use it.
    QTimer::singleShot(0, context, std::move(fn));
}

} // namespace

// Describes the tables in the words a player has to type. German has its own table and column
// names, while the English and Spanish texts share one list. A renamed column must be changed in
// both lists.
QString vizirirSchemaText(const QString &languageCode)
{
    const QString englishTables = QStringLiteral(
        "• place (id, name, description)\n• hero (id, name, title, place_id, health)\n"
        "• item (id, name, kind, place_id, value)\n• creature (id, name, kind, place_id, danger)\n"
        "• rune (id, symbol, meaning, place_id)");
    return LocalizedText{QStringLiteral("Tabellen von Vizirir:\n\n• ort (id, name, beschreibung)\n"
                                        "• held (id, name, titel, ort_id, leben)\n"
                                        "• gegenstand (id, name, art, ort_id, wert)\n"
                                        "• wesen (id, name, art, ort_id, gefahr)\n"
                                        "• rune (id, zeichen, bedeutung, ort_id)\n\n"
                                        "Du bist der Held mit id = 1.\n"
                                        "leben in held spiegelt nur deinen Beutel wider.\n"
                                        "Gold & Leben selbst liegen NICHT in einer Tabelle\n"
                                        "(kein Cheaten per UPDATE)."),
                         QStringLiteral("Tables of Vizirir:\n\n") + englishTables
                             + QStringLiteral("\n\nYou are the hero with id = 1.\n"
                                              "health in hero only mirrors your purse.\n"
                                              "Gold & health themselves are NOT in a table\n"
                                              "(no cheating via UPDATE)."),
                         QStringLiteral("Tablas de Vizirir:\n\n") + englishTables
                             + QStringLiteral("\n\nEres el héroe con id = 1.\n"
                                              "health en hero solo refleja tu bolsa.\n"
                                              "El oro y la vida NO están en una tabla\n"
                                              "(no se puede hacer trampa con UPDATE).")}
        .in(languageCode)
        .trimmed();
}

// ---- home ----

VizirirHomeScreenModel::VizirirHomeScreenModel(QObject *parent) : QObject(parent)
{
    // The getters build their texts when they are read, so announcing a change is enough to bring
    // the page into the new language without a reload.
    connect(AppL10n::instance(), &AppL10n::changed, this, &VizirirHomeScreenModel::changed);
}

// m_status is empty until the first load succeeds; the text is then empty too, as are gold and
// lives.
QString VizirirHomeScreenModel::heroLine() const
{
    return m_status ? m_status->name + QStringLiteral(" · ") + m_status->title : QString();
}

QString VizirirHomeScreenModel::goldText() const
{
    return m_status ? QString::number(m_status->gold) + goldWord() : QString();
}

QString VizirirHomeScreenModel::livesText() const
{
    return m_status ? livesOf(m_status->lives, livesWord()) : QString();
}

QString VizirirHomeScreenModel::schemaText() const
{
    return vizirirSchemaText(language());
}

// Turns each gate into a map for the page. An open gate shows the chapter's blurb and "Progress
// 3/8 · open map", or the completed text. A locked one tells the player to finish the previous
// chapter and gives just the number of quests.
QVariantList VizirirHomeScreenModel::gates() const
{
    const QString l = language();
    QVariantList out;
    for (const AdventureGate &gate : AdventureGates::gatesFor(m_completed)) {
        QString text;
        QString progress;
        if (gate.unlocked) {
            text = AdventureChapterL10n::localizedBlurb(gate.chapter, l);
            progress = gate.complete ? tr3("Kapitel geschafft · Karte öffnen", "Chapter complete · open map",
                                           "Capítulo completado · abrir mapa")
                                     : tr3("Fortschritt ", "Progress ", "Progreso ") + QString::number(gate.done)
                    + u'/' + QString::number(gate.total) + tr3(" · Karte öffnen", " · open map", " · abrir mapa");
        } else {
            text = tr3("Schließe zuerst das vorherige Kapitel ab.", "Complete the previous chapter first.",
                       "Completa primero el capítulo anterior.");
            progress = QString::number(gate.total)
                + tr3(" Quests hinter dem Tor", " quests behind the gate", " misiones tras la puerta");
        }
        out << QVariantMap{{QStringLiteral("title"), AdventureChapterL10n::localizedTitle(gate.chapter, l)},
                           {QStringLiteral("text"), text},
                           {QStringLiteral("progress"), progress},
                           {QStringLiteral("unlocked"), gate.unlocked},
                           {QStringLiteral("complete"), gate.complete}};
    }
    return out;
}

// First half of loading: it shows the loading state and clears the old error. The new generation
// number makes a doLoad that is still queued worthless.
void VizirirHomeScreenModel::load()
{
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    afterThisTurn(this, [this, generation] { doLoad(generation); });
}

void VizirirHomeScreenModel::doLoad(quint64 generation)
{
    // Two quick calls of load queue generations 1 and 2; the first finds 2 here and returns, so
    // the world is read once.
    if (generation != m_generation)
        return;
    try {
        // Opening comes before reading. If it throws, m_status and m_completed keep their earlier
        // values and the page shows the error beside them.
        VizirirWorld::open(language());
        m_status = VizirirWorld::status();
        m_completed = VizirirWorld::completedQuestIds();
    } catch (const std::exception &error) {
        m_error = failureText(error);
    }
    m_loading = false;
    Q_EMIT changed();
}

// Tests the gate again, so a tap on a locked chapter does nothing. The gate's position is passed
// on as the chapter index, which requires gates and allAdventureChapters to have the same order.
void VizirirHomeScreenModel::enterChapter(int index)
{
    const QList<AdventureGate> all = AdventureGates::gatesFor(m_completed);
    if (index < 0 || index >= all.size() || !all[index].unlocked)
        return;
    AppNavigator::instance()->push(QStringLiteral("VizirirOverworldScreen"), {{QStringLiteral("chapterIndex"), index}});
}

// A refusal is shown as a toast and leaves the page as it is; after a rest the page loads again to
// show the new purse.
void VizirirHomeScreenModel::rest()
{
    try {
        VizirirWorld::restAtCamp(VizirirUiMessages::fromL10n(AppL10n::instance()->current()));
    } catch (const VizirirPlayException &refused) {
        ScreenSupport::toast(refused.message());
        return;
    }
    // The amounts are fixed words here while the rest itself is booked in VizirirWorld, so a
    // changed price or gain must be carried over into these three texts.
    ScreenSupport::toast(LocalizedText{QStringLiteral("Du rastest am Feuer (+2 Leben, −3 Gold)."),
                                       QStringLiteral("You rest by the fire (+2 lives, −3 gold)."),
                                       QStringLiteral("Descansas junto al fuego (+2 vidas, −3 oro).")});
    load();
}

void VizirirHomeScreenModel::resetWorld()
{
    if (const std::optional<QString> failure = resetWholeWorld(language())) {
        // Outdates a load that is still queued; it would otherwise run after this and could
        // replace the state shown with the failure.
        ++m_generation;
        m_loading = false;
        m_error = *failure;
        Q_EMIT changed();
        return;
    }
    load();
}

// ---- chapter map ----

VizirirOverworldScreenModel::VizirirOverworldScreenModel(QObject *parent) : QObject(parent)
{
    connect(AppL10n::instance(), &AppL10n::changed, this, &VizirirOverworldScreenModel::changed);
}

// Changes the chapter and announces it, but reads nothing from the world; that takes a reload.
// Indexes out of range and the current chapter are ignored without a signal.
void VizirirOverworldScreenModel::setChapterIndex(int index)
{
    if (index < 0 || index >= allAdventureChapters().size() || chapterAt(index) == m_chapter)
        return;
    m_chapter = chapterAt(index);
    Q_EMIT changed();
}

QString VizirirOverworldScreenModel::title() const
{
    return AdventureChapterL10n::localizedTitle(m_chapter, language());
}

QString VizirirOverworldScreenModel::blurb() const
{
    return AdventureChapterL10n::localizedBlurb(m_chapter, language());
}

// German on every interface language, as on the printed map.
QString VizirirOverworldScreenModel::goldText() const
{
    return m_hero ? QString::number(m_hero->gold) + QStringLiteral(" Gold") : QString();
}

QString VizirirOverworldScreenModel::livesText() const
{
    return m_hero ? livesOf(m_hero->lives, QStringLiteral(" Leben")) : QString();
}

// questsFor hands out a fresh list, so replacing its entries by localized ones leaves the catalog
// untouched. Position and id are what markers and openQuest build on.
QList<AdventureQuest> VizirirOverworldScreenModel::quests() const
{
    QList<AdventureQuest> list = AdventureCatalog::questsFor(m_chapter);
    const QString l = language();
    for (AdventureQuest &quest : list)
        quest = AdventureI18n::localize(quest, l);
    return list;
}

QVariantList VizirirOverworldScreenModel::markers() const
{
    const QList<AdventureQuest> list = quests();
    const QString l = language();
    QVariantList out;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const AdventureQuest &quest = list[i];
        // Locked is tested first: a quest that is not open shows as locked even if its id is among
        // the completed ones.
        const QString state = !AdventureMap::questOpen(list, m_completed, i) ? QStringLiteral("locked")
            : m_completed.contains(quest.id)                                 ? QStringLiteral("completed")
                                                                             : QStringLiteral("open");
        out << QVariantMap{{QStringLiteral("id"), quest.id},
                           {QStringLiteral("label"), QString(QString::number(quest.order) + QStringLiteral(". ")
                                                                 + AdventureChapterL10n::localizedLandmark(m_chapter, l, int(i)))},
                           {QStringLiteral("state"), state}};
    }
    return out;
}

double VizirirOverworldScreenModel::mapHeight(double availableHeight) const
{
    return AdventureMap::mapHeight(availableHeight, AdventureCatalog::questsFor(m_chapter).size());
}

// Takes the number of points from the same chapter list as markers, so that point i belongs to
// marker i.
QVariantList VizirirOverworldScreenModel::nodes(double width, double height) const
{
    QVariantList out;
    for (const QPointF &point : AdventureMap::nodes(width, height, AdventureCatalog::questsFor(m_chapter).size()))
        out << point;
    return out;
}

// These four keys are looked up by name in VizirirMapPainter::paint. A key that differs there
// yields an invalid colour, not an error.
QVariantMap VizirirOverworldScreenModel::theme(bool dark) const
{
    const AdventureMap::Theme t = AdventureMap::themeFor(m_chapter, dark);
    return {{QStringLiteral("top"), t.top}, {QStringLiteral("bottom"), t.bottom}, {QStringLiteral("path"), t.path},
            {QStringLiteral("band"), t.band}};
}

void VizirirOverworldScreenModel::reload()
{
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    afterThisTurn(this, [this, generation] { doReload(generation); });
}

void VizirirOverworldScreenModel::doReload(quint64 generation)
{
    if (generation != m_generation)
        return;
    AdventureI18n::ensureLoaded();
    try {
        VizirirWorld::open(language());
        // Runs before hero() is read, so the purse shown already contains whatever this call
        // changed.
        VizirirWorld::ensureFreshChapterPurse(m_chapter);
        m_completed = VizirirWorld::completedQuestIds();
        m_hero = VizirirWorld::hero();
    } catch (const std::exception &error) {
        // Without this the map would wait for ever; the page offers retry and a world reset.
        m_error = failureText(error);
    }
    m_loading = false;
    Q_EMIT changed();
}

// Refuses while loading or after a failure, since m_completed may then be out of date, and it
// tests the lock again. The quest page receives the id, not the position.
void VizirirOverworldScreenModel::openQuest(int index)
{
    const QList<AdventureQuest> list = quests();
    if (m_loading || !m_error.isEmpty() || index < 0 || index >= list.size()
        || !AdventureMap::questOpen(list, m_completed, index))
        return;
    AppNavigator::instance()->push(QStringLiteral("VizirirQuestScreen"), {{QStringLiteral("questId"), list[index].id}});
}

void VizirirOverworldScreenModel::resetChapter()
{
    VizirirWorld::resetChapter(m_chapter);
    ScreenSupport::toast(LocalizedText{QStringLiteral("Kapitel neu gestartet."), QStringLiteral("Chapter restarted."),
                                       QStringLiteral("Capítulo reiniciado.")});
    reload();
}

void VizirirOverworldScreenModel::resetWorld()
{
    if (const std::optional<QString> failure = resetWholeWorld(language())) {
        // As on the home page, a queued reload must not run over the failure set here.
        ++m_generation;
        m_loading = false;
        m_error = *failure;
        Q_EMIT changed();
        return;
    }
    reload();
}

// ---- quest ----

VizirirQuestScreenModel::VizirirQuestScreenModel(QObject *parent) : QObject(parent)
{
    // A language switch affects the quest's texts, so it is announced as questChanged; purse,
    // result and busy state go through stateChanged.
    connect(AppL10n::instance(), &AppL10n::changed, this, &VizirirQuestScreenModel::questChanged);
}

// Switches the page to another quest and drops everything tied to the old one: result, verdict,
// error and the paid hint. Setting the same id again returns early and so keeps them. An unknown
// id leaves m_quest empty, and run and check then do nothing.
void VizirirQuestScreenModel::setQuestId(const QString &id)
{
    if (id == questId())
        return;
    const AdventureQuest *quest = AdventureCatalog::find(id);
    m_quest = quest ? std::optional<AdventureQuest>(*quest) : std::nullopt;
    m_textsLoaded = false;
    m_result.reset();
    m_check.reset();
    m_error.reset();
    m_hintShown = m_hintPaid = false;
    Q_EMIT questChanged();
    readHero();
    QPointer<VizirirQuestScreenModel> guard(this);
    // The page appears at once with the catalog texts, and the translations are loaded afterwards.
    // The guard is tested after ensureLoaded in case the model is gone by then.
    afterThisTurn(this, [guard] {
        AdventureI18n::ensureLoaded();
        if (!guard)
            return;
        guard->m_textsLoaded = true;
        Q_EMIT guard->questChanged();
    });
}

// Gives the catalog's own text until the translations are loaded, then the localized one. Without
// a quest it returns a default one with empty texts.
AdventureQuest VizirirQuestScreenModel::shown() const
{
    if (!m_quest)
        return {};
    return m_textsLoaded ? AdventureI18n::localize(*m_quest, language()) : *m_quest;
}

QString VizirirQuestScreenModel::schemaText() const
{
    return vizirirSchemaText(language());
}

// Shows the price just while the hint is still unpaid. The "2" is part of the text, whereas
// AdventureCosts::hint is what gets charged, so the two must be kept equal.
QString VizirirQuestScreenModel::hintLabel() const
{
    if (m_hintShown)
        return tr3("Hilfe verbergen", "Hide help", "Ocultar ayuda");
    const QString label = tr3("Hilfe von den Göttern", "Help from the gods", "Ayuda de los dioses");
    if (m_hintPaid)
        return label;
    return label + QStringLiteral(" (−") + tr3("2 Gold", "2 gold", "2 oro") + u')';
}

QString VizirirQuestScreenModel::goldText() const
{
    return m_hero ? QString::number(m_hero->gold) + goldWord() : QString();
}

QString VizirirQuestScreenModel::livesText() const
{
    return m_hero ? livesOf(m_hero->lives, livesWord()) : QString();
}

QVariantMap VizirirQuestScreenModel::result() const
{
    return m_result ? SqlTaskScreenModel::tableView(*m_result) : QVariantMap();
}

// Also emits stateChanged, so methods that set their result, error and busy flag first and then
// call this need no signal of their own.
void VizirirQuestScreenModel::readHero()
{
    m_hero = VizirirWorld::hero();
    Q_EMIT stateChanged();
}

// Returns true if the hero may act. It asks the world instead of m_hero, which may be older, and
// with no lives left it opens the dialog and returns false.
bool VizirirQuestScreenModel::downGuard()
{
    if (VizirirWorld::hero().lives > 0)
        return true;
    m_downDialogOpen = true;
    Q_EMIT stateChanged();
    return false;
}

// Closes the dialog without giving lives back, so the next attempt opens it again.
void VizirirQuestScreenModel::closeDownDialog()
{
    if (!m_downDialogOpen)
        return;
    m_downDialogOpen = false;
    Q_EMIT stateChanged();
}

// Runs the statement without judging it. Lives are checked first, then gold is taken, then the
// statement is executed; one that fails has still cost its gold but no life. Nothing here waits,
// so the busy flag is released before the method returns.
void VizirirQuestScreenModel::run(const QString &statement)
{
    if (!m_quest || m_busy)
        return;
    m_busy = true;
    const VizirirUiMessages messages = VizirirUiMessages::fromL10n(AppL10n::instance()->current());
    const QString l = language();
    if (!downGuard()) {
        m_busy = false;
        Q_EMIT stateChanged();
        return;
    }
    try {
        VizirirWorld::spendGold(AdventureCosts::run, messages, AdventureCosts::runReason(l));
    } catch (const VizirirPlayException &refused) {
        // Too little gold ends the run before the statement is executed. The previous result table
        // stays, but its verdict goes.
        m_error = refused.message();
        m_check.reset();
        m_busy = false;
        readHero();
        return;
    }
    try {
        m_result = VizirirRunner::execute(statement, l, messages);
        m_error.reset();
    } catch (const SqlRunException &failed) {
        m_result.reset();
        m_error = failed.message();
    }
    // The table now shown comes from a plain run, so a verdict from an earlier check no longer
    // fits it.
    m_check.reset();
    m_busy = false;
    readHero();
}

void VizirirQuestScreenModel::check(const QString &statement)
{
    if (!m_quest || m_busy)
        return;
    // The coroutine starts at once and sets m_busy before it first waits, so a second tap is
    // already turned away above. m_quest has been tested here because doCheck reads it
    // unconditionally.
    runDetached(doCheck(statement), QStringLiteral("VizirirQuest check"));
}

// Takes the gold, compares the statement with the reference and books success or failure. The page
// may be closed during either wait, so members are touched afterwards only if self still points to
// the model. The world's bookkeeping goes on without it. The statement is passed by value because
// it has to outlive the caller.
QCoro::Task<void> VizirirQuestScreenModel::doCheck(QString statement)
{
    QPointer<VizirirQuestScreenModel> self(this);
    // A copy, since setQuestId may replace m_quest while this coroutine waits; the reward must go
    // to the quest that was checked.
    const AdventureQuest quest = *m_quest;
    m_busy = true;
    Q_EMIT stateChanged();
    const VizirirUiMessages messages = VizirirUiMessages::fromL10n(AppL10n::instance()->current());
    const QString l = language();
    // Ends the check on each path that still has a page: releases the flag, then reads the purse,
    // which also sends the signal. It tests self first and is therefore harmless after the page
    // has closed.
    const auto finish = [&] {
        if (!self)
            return;
        m_busy = false;
        readHero();
    };
    if (!downGuard()) {
        finish();
        co_return;
    }
    try {
        VizirirWorld::spendGold(AdventureCosts::check, messages, AdventureCosts::checkReason(l));
    } catch (const VizirirPlayException &refused) {
        m_error = refused.message();
        finish();
        co_return;
    }
    VizirirCheckResult result = VizirirChecker::check(l, messages, quest, statement);
    if (result.ok) {
        bool first = false;
        try {
            // True if the quest was not completed before; the higher reward and a possible refill
            // depend on it.
            first = co_await VizirirWorld::markQuestCompleted(quest.id);
        } catch (...) {
            // Without this the page would stay busy for good after a failed save. The exception
            // then goes on to runDetached.
            finish();
            throw;
        }
        // Stands before the test of self on purpose: the reward belongs to the world and is booked
        // even if the player has left the page.
        VizirirWorld::applyQuestSuccess(first);
        // The && skips the refill for a quest solved again, so repeating a chapter's last quest
        // does not fill the purse once more.
        const bool chapterDone = first && VizirirWorld::refillIfChapterCompleted(quest.chapter);
        if (!self)
            co_return;
        if (result.actual)
            m_result = result.actual;
        m_error.reset();
        m_check = result;
        // Three cases: a repeat earns 1 gold, the first solution that ends a chapter reports the
        // refill, and any other first solution reports 6 gold and 1 life. chapterDone implies
        // first, so the order of the tests loses no case.
        const QString reward = !first ? tr3("+1 Gold (Quest war schon erledigt)", "+1 gold (quest was already completed)",
                                            "+1 oro (la misión ya estaba completada)")
            : chapterDone ? tr3("Kapitel geschafft – Beutel wieder voll (30 Gold, 8 Leben).",
                                "Chapter cleared – pouch refilled (30 gold, 8 lives).",
                                "Capítulo superado – bolsa rellenada (30 oro, 8 vidas).")
                          : tr3("+6 Gold, +1 Leben", "+6 gold, +1 lives", "+6 oro, +1 vidas");
        m_overlayTitle = chapterDone ? tr3("Kapitel geschafft!", "Chapter complete!", "¡Capítulo completado!")
                                     : tr3("Quest geschafft!", "Quest complete!", "¡Misión completada!");
        m_overlayMessage = (chapterDone ? tr3("Die nächste Welt wartet. ", "The next world awaits. ",
                                              "El siguiente mundo te espera. ")
                                        : tr3("Die Runen leuchten. ", "The runes glow. ", "Las runas brillan. "))
            + reward;
        m_overlayVisible = true;
        finish();
        co_return;
    }
    const VizirirHero hero = VizirirWorld::applyQuestFail();
    if (!self)
        co_return;
    if (result.actual)
        m_result = result.actual;
    // If the answer produced a table, the message appears with the verdict alone; without one, for
    // instance after a statement that could not run, it also becomes the error text.
    m_error = result.actual ? std::nullopt : std::optional<QString>(result.message);
    m_check = VizirirCheckResult{false, result.message, result.actual};
    m_hero = hero;
    Q_EMIT stateChanged();
    // Sent after stateChanged, so the reduced lives are already on show when the effect starts.
    Q_EMIT hit(tr3("−1 Leben", "−1 lives", "−1 vidas"));
    if (hero.lives <= 0) {
        // Gives the hit effect time before the dialog covers it. m_busy stays set during the wait,
        // so no further action can start.
        co_await sleepMs(kDownDelayMs);
        if (self)
            downGuard();
    }
    finish();
}

// The first opening costs gold, later ones are free: pay and show, hide, show again without
// paying. A hint already paid for can be opened even with no lives left, because that branch comes
// before downGuard.
void VizirirQuestScreenModel::toggleHint()
{
    if (!hasHint() || m_busy)
        return;
    if (m_hintShown || m_hintPaid) {
        m_hintShown = !m_hintShown;
        Q_EMIT stateChanged();
        return;
    }
    m_busy = true;
    const VizirirUiMessages messages = VizirirUiMessages::fromL10n(AppL10n::instance()->current());
    if (downGuard()) {
        try {
            // Returns the hero after payment, so no second read is needed. If it throws, the next
            // line is skipped and the hint stays hidden and unpaid.
            m_hero = VizirirWorld::spendGold(AdventureCosts::hint, messages, AdventureCosts::hintReason(language()));
            m_hintPaid = m_hintShown = true;
            m_error.reset();
        } catch (const VizirirPlayException &refused) {
            m_error = refused.message();
        }
    }
    m_busy = false;
    Q_EMIT stateChanged();
}

void VizirirQuestScreenModel::stay()
{
    if (!m_overlayVisible)
        return;
    m_overlayVisible = false;
    Q_EMIT stateChanged();
}

void VizirirQuestScreenModel::continueOnMap()
{
    // Hides the overlay before leaving, so its state is settled when the page is popped.
    stay();
    AppNavigator::instance()->pop();
}

void VizirirQuestScreenModel::toSqlMenu()
{
    stay();
    SqlSuccessOverlayModel::popToSqlHub();
}

// ---- map painter ----

VizirirMapPainter::VizirirMapPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void VizirirMapPainter::setTheme(const QVariantMap &theme)
{
    m_theme = theme;
    Q_EMIT changed();
    update();
}

void VizirirMapPainter::setNodes(const QVariantList &nodes)
{
    m_nodes = nodes;
    Q_EMIT changed();
    update();
}

// Paints from back to front: gradient, a translucent band over the lower 28 percent, then the
// path. At a height of 1000 the band begins at 720.
void VizirirMapPainter::paint(QPainter *painter)
{
    const double w = width();
    const double h = height();
    const auto colour = [&](const char *key) { return m_theme.value(QLatin1String(key)).value<QColor>(); };
    painter->setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, colour("top"));
    gradient.setColorAt(1, colour("bottom"));
    painter->fillRect(QRectF(0, 0, w, h), gradient);
    QColor band = colour("band");
    band.setAlphaF(0.55f);
    painter->fillRect(QRectF(0, 0.72 * h, w, h - 0.72 * h), band);
    // A path needs two points; with fewer, the background alone is drawn.
    if (m_nodes.size() < 2)
        return;
    QPainterPath path(m_nodes.first().toPointF());
    for (qsizetype i = 1; i < m_nodes.size(); ++i) {
        const QPointF previous = m_nodes[i - 1].toPointF();
        const QPointF node = m_nodes[i].toPointF();
        // The control point has the previous node's x and the middle y. From (100, 0) to (200,
        // 100) it is (100, 50), so the curve leaves straight down and then swings across.
        path.quadTo(QPointF(previous.x(), (previous.y() + node.y()) / 2), node);
    }
    QColor line = colour("path");
    line.setAlphaF(0.85f);
    painter->strokePath(path, QPen(line, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    line.setAlphaF(0.35f);
    // The same path again, twice as wide and fainter, gives the line a soft edge.
    painter->strokePath(path, QPen(line, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// ---- hit effect ----

VizirirHitTimeline::VizirirHitTimeline(QObject *parent) : QObject(parent) {}

void VizirirHitTimeline::setValue(double value)
{
    // qFuzzyCompare is relative and useless near 0, where the timeline starts. Adding 1 to both
    // sides helps: 0 and 1e-13 then count as equal and send no signal.
    if (qFuzzyCompare(value + 1, m_value + 1))
        return;
    m_value = value;
    Q_EMIT changed();
}

double VizirirHitTimeline::fillOpacity() const
{
    // This and the next getters derive their value from m_value through frameAt, so the parts of
    // the effect cannot drift apart and one signal covers them.
    return AdventureHit::frameAt(m_value).fillOpacity;
}

double VizirirHitTimeline::slashProgress() const
{
    return AdventureHit::frameAt(m_value).slashProgress;
}

double VizirirHitTimeline::intensity() const
{
    return AdventureHit::frameAt(m_value).intensity;
}

double VizirirHitTimeline::textOpacity() const
{
    return AdventureHit::frameAt(m_value).textOpacity;
}

double VizirirHitTimeline::textLift() const
{
    // Maps the rise to a distance: 0 gives 28, 0.5 gives 64 and 1 gives 100.
    return 28 + 72 * AdventureHit::frameAt(m_value).textRise;
}

int VizirirHitTimeline::durationMs() const
{
    return AdventureHit::durationMs;
}

VizirirSlashPainter::VizirirSlashPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void VizirirSlashPainter::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    Q_EMIT changed();
    update();
}

void VizirirSlashPainter::setIntensity(double intensity)
{
    if (intensity == m_intensity)
        return;
    m_intensity = intensity;
    Q_EMIT changed();
    update();
}

void VizirirSlashPainter::paint(QPainter *painter)
{
    if (m_intensity <= 0 || m_progress <= 0)
        return;
    const double w = width();
    const double h = height();
    const QPointF a(0.18 * w, 0.28 * h);
    const QPointF b(0.82 * w, 0.62 * h);
    // The stroke grows from a towards b. On an area of 200 by 100, a is (36, 28) and b is (164,
    // 62), so a progress of 0.5 puts the tip at (100, 45).
    const QPointF tip = a + m_progress * (b - a);
    painter->setRenderHint(QPainter::Antialiasing);
    const auto stroke = [&](QColor colour, double opacity, double width) {
        // Keeps the product of factor and intensity inside the range that setAlphaF accepts.
        colour.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
        painter->setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(a, tip);
    };
    // The painter has no blur: the glow is a few wider strokes that fade outwards.
    for (int ring = 3; ring >= 1; --ring)
        stroke(QColor(0xFF, 0x8A, 0x80), 0.35 * m_intensity / 3, 22 + ring * 10);
    // Painted over the halos of width 52, 42 and 32. Each following stroke is narrower and lies on
    // top, which leaves a white core in a yellow and red edge.
    stroke(QColor(0xFF, 0x8A, 0x80), 0.35 * m_intensity, 22);
    stroke(QColor(0xFF, 0xE0, 0x82), 0.95 * m_intensity, 4.5);
    stroke(Qt::white, 0.85 * m_intensity, 1.6);
    // A spark at the tip, left out near both ends of the stroke. At progress 0.5 its radius is 9
    // and its opacity 0.585 times the intensity; two rings of radius 17 and 13 with a third of
    // that lie beneath it.
    if (m_progress > 0.15 && m_progress < 0.95) {
        const double radius = 5 + 4 * std::sin(std::numbers::pi * m_progress);
        const double opacity = m_intensity * (1 - (m_progress - 0.15)) * 0.9;
        painter->setPen(Qt::NoPen);
        for (int ring = 2; ring >= 0; --ring) {
            QColor glow(Qt::white);
            glow.setAlphaF(float(std::clamp(ring == 0 ? opacity : opacity / 3, 0.0, 1.0)));
            painter->setBrush(glow);
            painter->drawEllipse(tip, radius + ring * 4, radius + ring * 4);
        }
    }
}

// Lays the effect over the whole window and returns it, or nullptr if the context has no window or
// engine or the layer cannot be created. The caller does not own the result, which deletes itself
// when it has finished.
QQuickItem *VizirirHitFeedback::present(QQuickItem *context, const QString &text)
{
    QQuickWindow *window = context ? context->window() : nullptr;
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!window || !engine)
        return nullptr;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Veltaro/Sql/screens/VizirirHitLayer.qml")));
    // Created in the engine's root context: the effect outlives the page that started it.
    QObject *object = component.createWithInitialProperties(
        {{QStringLiteral("text"), text}, {QStringLiteral("parent"), QVariant::fromValue(window->contentItem())}},
        engine->rootContext());
    auto *layer = qobject_cast<QQuickItem *>(object);
    // Also catches a root object that is not an item; deleting it is harmless if nothing was
    // created.
    if (!layer) {
        qWarning("%s", qPrintable(component.errorString()));
        delete object;
        return nullptr;
    }
    // The visual parent set above does not own the layer. This parent does, so the layer goes with
    // the window if that closes before the effect ends.
    layer->setParent(window);
    // finished() is declared in QML and has no C++ member to point to, hence the connection by
    // name. deleteLater waits until the signal's sender is no longer running.
    QObject::connect(layer, SIGNAL(finished()), layer, SLOT(deleteLater()));
    return layer;
}
