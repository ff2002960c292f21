/*
 * Turns the state of PlayerXpStore into texts, numbers and signals that QML binds to. The chip and
 * level card models forward store and language notifications as their own changed signal, and
 * their getters then read the store afresh. The level-up host waits for the store's first load,
 * then takes a pending award on a store change and emits levelUp after the next frame. The
 * level-up card model reads no store: it works from the two levels set on it and the language.
 */
#include "widgets/xp_views.h"

#include "app_navigator.h"
#include "l10n/app_localizations.h"
#include "providers/app_l10n.h"
#include "providers/theme_data.h"
#include "widgets/screen_support.h"
#include "services/cloud/cloud_auth.h"
#include "services/player_xp_store.h"
#include "utils/run_detached.h"

#include <QQuickWindow>

namespace {

// The match is exact and case-sensitive. An empty or unknown name gives nullopt, which text()
// treats as no grade chosen.
std::optional<XpGrade> gradeFromName(const QString &name)
{
    if (name == u"easy")
        return XpGrade::easy;
    if (name == u"medium")
        return XpGrade::medium;
    if (name == u"hard")
        return XpGrade::hard;
    return std::nullopt;
}

// Read at each call and not cached, so a binding re-evaluated after AppL10n::changed gets the new
// language.
QString language()
{
    return AppL10n::instance()->language();
}

// The load can outlast the host, so the host is held weakly and tested only after the wait.
// markReady uses the host without a test of its own and relies on this one.
QCoro::Task<void> loadThenMarkReady(QPointer<XpLevelUpHostModel> host, std::function<void()> markReady)
{
    try {
        co_await PlayerXpStore::instance().ensureLoaded();
    } catch (...) {
        // A failed load still lets later level-ups through.
    }
    if (host)
        markReady();
}

} // namespace

// Taken from the light theme whichever theme is active, which is why the models can offer it as a
// CONSTANT property.
QColor XpViews::brandBlue()
{
    return ThemeData::lightTheme().seed;
}

// ---- XpChipModel ----

XpChipModel::XpChipModel(QObject *parent) : QObject(parent)
{
    // One signal serves activity, grade, text and halved, so a single store change refreshes them
    // together.
    connect(&PlayerXpStore::instance(), &PlayerXpStore::changed, this, &XpChipModel::changed);
    connect(AppL10n::instance(), &AppL10n::changed, this, &XpChipModel::changed);
}

void XpChipModel::setActivity(const QString &activity)
{
    // Setting the same value again emits nothing, so bindings are not re-evaluated needlessly.
    if (activity == m_activity)
        return;
    m_activity = activity;
    Q_EMIT changed();
}

void XpChipModel::setGrade(const QString &grade)
{
    if (grade == m_grade)
        return;
    m_grade = grade;
    Q_EMIT changed();
}

bool XpChipModel::halved() const
{
    const std::optional<XpActivity> activity = XpActivityX::fromName(m_activity);
    if (!activity)
        return false;
    // Every grade of one activity shares the day's count, so any preview tells.
    return PlayerXpStore::instance().preview(*activity, gradeFromName(m_grade)).halved;
}

QString XpChipModel::text() const
{
    const std::optional<XpActivity> activity = XpActivityX::fromName(m_activity);
    if (!activity)
        return {};
    const PlayerXpStore &store = PlayerXpStore::instance();
    const std::optional<XpGrade> grade = gradeFromName(m_grade);
    QString number;
    // A graded activity without a chosen grade shows the span from easy to hard: 47 and 68 give
    // "47–68", while 30 and 30 collapse to "30". 0x2013 is the en dash.
    if (!grade && XpActivityX::isGraded(*activity)) {
        const int easy = store.preview(*activity, XpGrade::easy).xp;
        const int hard = store.preview(*activity, XpGrade::hard).xp;
        number = easy == hard ? QString::number(easy) : QString::number(easy) + QChar(0x2013) + QString::number(hard);
    } else {
        number = QString::number(store.preview(*activity, grade).xp);
    }
    if (!halved())
        return number + QStringLiteral(" XP");
    // The variants are passed in the order German, English, Spanish, here and in the other
    // chooseText calls.
    return number + chooseText(language(), {QStringLiteral(" XP · Hälfte heute"), QStringLiteral(" XP · half today"),
                                            QStringLiteral(" XP · mitad hoy")});
}

// ---- PlayerLevelCardModel ----

PlayerLevelCardModel::PlayerLevelCardModel(QObject *parent) : QObject(parent)
{
    connect(&PlayerXpStore::instance(), &PlayerXpStore::changed, this, &PlayerLevelCardModel::changed);
    connect(AppL10n::instance(), &AppL10n::changed, this, &PlayerLevelCardModel::changed);
    // Reading the state up front gives the sign-in hint a value before the first listener event
    // arrives.
    m_signedIn = CloudAuth::instance().currentUser().has_value();
    QPointer<PlayerLevelCardModel> self(this);
    try {
        m_authSubscription = CloudAuth::instance().onStateChanged([self](const std::optional<cloud::User> &user) {
            // The event sent on attaching usually repeats the state already read and is dropped
            // here. Only whether somebody is signed in counts, so a change from one user to
            // another emits nothing.
            if (!self || self->m_signedIn == user.has_value())
                return;
            self->m_signedIn = user.has_value();
            Q_EMIT self->changed();
        });
    } catch (...) {
        // Without a sign-in service the card stays with the state it read.
    }
}

// Defined here because the header only forward-declares Subscription, and deleting it through the
// unique_ptr needs the complete type.
PlayerLevelCardModel::~PlayerLevelCardModel()
{
    // Null when subscribing threw in the constructor.
    if (m_authSubscription)
        m_authSubscription->cancel();
}

bool PlayerLevelCardModel::loaded() const
{
    return PlayerXpStore::instance().isLoaded();
}

int PlayerLevelCardModel::level() const
{
    return PlayerXpStore::instance().snapshot().level;
}

QString PlayerLevelCardModel::levelText() const
{
    const QString n = QString::number(level());
    return chooseText(language(), {QStringLiteral("Level ") + n, QStringLiteral("Level ") + n, QStringLiteral("Nivel ") + n});
}

QString PlayerLevelCardModel::title() const
{
    return PlayerXpStore::instance().snapshot().title;
}

QString PlayerLevelCardModel::signInHint() const
{
    return chooseText(language(), {QStringLiteral("(Angst XP zu verlieren? Login speichert deine XP)"),
                                   QStringLiteral("(Afraid of losing XP? Sign-in saves your XP)"),
                                   QStringLiteral("(¿Miedo a perder XP? El inicio de sesión guarda tu XP)")});
}

bool PlayerLevelCardModel::showProgress() const
{
    return PlayerXpStore::instance().snapshot().remaining > 0;
}

double PlayerLevelCardModel::progress() const
{
    return PlayerXpStore::instance().snapshot().progress();
}

QString PlayerLevelCardModel::remainingText() const
{
    // Both numbers come from one snapshot, so they belong together: level 4 with 120 remaining
    // gives "120 XP left until level 5". The text has meaning only while showProgress() is true.
    const PlayerLevel p = PlayerXpStore::instance().snapshot();
    const QString remaining = QString::number(p.remaining);
    const QString next = QString::number(p.level + 1);
    return chooseText(language(), {QStringLiteral("Noch ") + remaining + QStringLiteral(" XP bis Level ") + next,
                                   remaining + QStringLiteral(" XP left until level ") + next,
                                   QStringLiteral("Faltan ") + remaining + QStringLiteral(" XP para el nivel ") + next});
}

// ---- XpLevelUpHostModel ----

XpLevelUpHostModel::XpLevelUpHostModel(QObject *parent) : QObject(parent)
{
    connect(&PlayerXpStore::instance(), &PlayerXpStore::changed, this, &XpLevelUpHostModel::onXp);
    QPointer<XpLevelUpHostModel> self(this);
    runDetached(loadThenMarkReady(self,
                                  [self] {
                                      // self needs no test here, as loadThenMarkReady calls this
                                      // only while the host exists.
                                      self->m_ready = true;
                                      Q_EMIT self->readyChanged();
                                  }),
                QStringLiteral("XpLevelUpHost"));
}

void XpLevelUpHostModel::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    Q_EMIT windowChanged();
}

// Until the load has finished this returns before takeLevelUp(), so the host consumes no award
// that early.
void XpLevelUpHostModel::onXp()
{
    if (!m_ready)
        return;
    // Taking it clears it: a second notification for the same award shows nothing.
    const std::optional<XpAward> award = PlayerXpStore::instance().takeLevelUp();
    QPointer<XpLevelUpHostModel> self(this);
    ScreenSupport::runAfterNextFrame(m_window, this, [self, award] {
        // Checked when the callback runs, not when it is queued, as the host or the navigator may
        // have gone by then. self and award are tested before they are dereferenced. An award from
        // 3 to 5 emits levelUp(3, 5, title); one from 3 to 3 emits nothing.
        if (!self || !AppNavigator::instance()->hasNavigator() || !award || award->fromLevel >= award->toLevel)
            return;
        Q_EMIT self->levelUp(award->fromLevel, award->toLevel, award->title);
    });
}

// ---- XpLevelUpCardModel ----

XpLevelUpCardModel::XpLevelUpCardModel(QObject *parent) : QObject(parent)
{
    connect(AppL10n::instance(), &AppL10n::changed, this, &XpLevelUpCardModel::changed);
}

void XpLevelUpCardModel::setFromLevel(int level)
{
    if (level == m_from)
        return;
    m_from = level;
    Q_EMIT changed();
}

// Each setter emits on its own, so bindings can see a half-set pair: from the defaults 1 and 1,
// setting 6 here first makes jumpLine() read "From level 1 to 6" until the other level is set.
void XpLevelUpCardModel::setToLevel(int level)
{
    if (level == m_to)
        return;
    m_to = level;
    Q_EMIT changed();
}

QString XpLevelUpCardModel::heading() const
{
    const QString n = QString::number(m_to);
    return chooseText(language(), {QStringLiteral("Level ") + n + u'!', QStringLiteral("Level ") + n + u'!',
                                   QStringLiteral("¡Nivel ") + n + u'!'});
}

QString XpLevelUpCardModel::jumpLine() const
{
    // A single step needs no extra line: 4 to 5 gives an empty text, 4 to 6 gives "From level 4 to
    // 6".
    if (m_to - m_from <= 1)
        return {};
    const QString from = QString::number(m_from), to = QString::number(m_to);
    return chooseText(language(), {QStringLiteral("Von Level ") + from + QStringLiteral(" auf ") + to,
                                   QStringLiteral("From level ") + from + QStringLiteral(" to ") + to,
                                   QStringLiteral("Del nivel ") + from + QStringLiteral(" al ") + to});
}

QVariantList XpLevelUpCardModel::confettiColors()
{
    // The brand blue, green, amber, pink and cyan.
    return {QVariant::fromValue(XpViews::brandBlue()), QVariant::fromValue(QColor(0xFF4CAF50u)),
            QVariant::fromValue(QColor(0xFFFFC107u)), QVariant::fromValue(QColor(0xFFE91E63u)),
            QVariant::fromValue(QColor(0xFF00BCD4u))};
}
