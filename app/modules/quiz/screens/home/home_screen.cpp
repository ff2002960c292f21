/*
 * Turns a tap on the quiz home page into a prepared question list and a pushed quiz page, and
 * keeps the account state behind the app bar. A tile key passes through runStep() to runMode(),
 * which starts a mode directly or asks the page by signal for a sheet or dialog. The starters
 * select or copy questions from QuizProvider, pack them with quizArguments() and hand them to
 * pushQuiz(). The account side runs as coroutines that hold a QPointer, since the page can close
 * during a wait, and they report through setAccount(). The exam sheet works on m_exam, which
 * prepareExamSimulation() has to create first.
 */
#include "home_screen.h"

#include "app_navigator.h"
#include "l10n/app_localizations.h"
#include "platform/app_assets.h"
#include "providers/app_l10n.h"
#include "providers/theme_provider.h"
#include "widgets/account_dialogs.h"
#include "widgets/screen_support.h"
#include "services/accounts/nickname_service.h"
#include "services/cloud/cloud_auth.h"
#include "services/external_links.h"
#include "services/player_xp_store.h"
#include "services/pvp_result_import.h"
#include "services/quiz_provider.h"
#include "services/social/friend_list.h"
#include "utils/seeded_random.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <QQuickItem>


namespace {

// Reads the current language on each call, so a toast shown after a language change already uses
// the new one.
QString tr3(const LocalizedText &text)
{
    return chooseText(AppL10n::instance()->current(), text);
}

} // namespace

HomeScreenModel::HomeScreenModel(QObject *parent) : QObject(parent)
{
    // logoSource() asks for the dark mode on every read, so passing the signal on is enough for
    // QML to fetch the other logo.
    connect(ThemeProvider::instance(), &ThemeProvider::changed, this, &HomeScreenModel::themeChanged);
    // Opening: nickname, duel import and the sign-in listener, none waiting for another.
    loadNickname(this);
    PvpResultImport::syncFromNotifications();
    // The listener captures a QPointer instead of this, so a report that arrives after the page is
    // gone finds null and does nothing.
    QPointer<HomeScreenModel> self(this);
    // The first report is the state at attach time: a signed-in user without a nickname is
    // asked for one here, and the duel import runs once more after it.
    m_signInListener = CloudAuth::instance().onStateChanged([self](const std::optional<cloud::User> &user) {
        if (self)
            self->onAuthState(user.has_value());
    });
}

// Defined here and not in the header because the header only forward-declares Subscription, and
// the unique_ptr needs the complete type to delete it.
HomeScreenModel::~HomeScreenModel() = default;

QUrl HomeScreenModel::logoSource() const
{
    return AppAssets::instance()->url(ThemeProvider::instance()->isDarkMode() ? QStringLiteral("images/VeltaroLogoDM.png")
                                                                             : QStringLiteral("images/VeltaroLogo.png"));
}

bool HomeScreenModel::signedIn() const
{
    return CloudAuth::instance().uid().has_value();
}

void HomeScreenModel::setConsent(bool on)
{
    // An unchanged value emits nothing, which also makes repeated resetConsent() calls silent.
    if (m_consent == on)
        return;
    m_consent = on;
    Q_EMIT consentChanged();
}

bool HomeScreenModel::hasPrivacyPolicy() const
{
    return ExternalLinks::isOpenable(ExternalLinks::privacyPolicy());
}

// A value that is not given leaves its key out of the map altogether, and isSurvival appears only
// when true. The survival call, for example, yields category, questions and isSurvival but no exam
// key.
QVariantMap HomeScreenModel::quizArguments(const std::optional<QString> &category, const std::optional<QString> &exam,
                                           const std::optional<QList<QuestionPtr>> &questions, bool isSurvival)
{
    QVariantMap args;
    if (category)
        args.insert(QStringLiteral("category"), *category);
    if (exam)
        args.insert(QStringLiteral("exam"), *exam);
    if (questions)
        args.insert(QStringLiteral("questions"), QVariant::fromValue(*questions));
    if (isSurvival)
        args.insert(QStringLiteral("isSurvival"), true);
    return args;
}

// The optional out parameter carries the result of the push; openFiltered() and openWrongList()
// pass nullptr because they return nothing to the page.
void HomeScreenModel::pushQuiz(const QVariantMap &arguments, bool *ok)
{
    const bool pushed = AppNavigator::instance()->push(QString::fromLatin1(kQuizScreen), arguments);
    if (ok)
        *ok = pushed;
}

void HomeScreenModel::toast(const QString &text)
{
    ScreenSupport::toast(text);
}

bool HomeScreenModel::startSurvival()
{
    QuizProvider *quiz = QuizProvider::instance();
    // The run has to be started before currentQuestions() is read below, as the arguments carry
    // the list that belongs to this run.
    quiz->startSurvivalQuiz();
    bool ok = false;
    pushQuiz(quizArguments(QStringLiteral("Survival"), std::nullopt, quiz->currentQuestions(), true), &ok);
    return ok;
}

bool HomeScreenModel::startRandom()
{
    // The list is a copy, and QList detaches on the first write, so shuffling leaves the
    // provider's own order as it was.
    QList<QuestionPtr> copy = QuizProvider::instance()->questions();
    SeededRandom random = SeededRandom::fromClock();
    random.shuffle(copy);
    bool ok = false;
    pushQuiz(quizArguments(std::nullopt, std::nullopt, copy), &ok);
    return ok;
}

bool HomeScreenModel::startCategory(const QString &main, const QString &sub)
{
    QuizProvider *quiz = QuizProvider::instance();
    bool ok = false;
    if (main == QLatin1String("ALL")) {
        // Whatever an earlier run selected: the quiz page runs the fresh selection.
        quiz->startRandomQuiz();
        pushQuiz({}, &ok);
        return ok;
    }
    // The sub-category reaches the quiz only through this selection; the arguments below name just
    // the main category and carry no question list. The selection therefore has to come before the
    // push.
    quiz->selectKategorie(main, sub.isEmpty() ? std::nullopt : std::optional<QString>(sub));
    pushQuiz(quizArguments(main, std::nullopt, std::nullopt), &ok);
    return ok;
}

// Favorites and banned questions are at hand at once, while the wrong answers need a wait and go
// through the coroutine openWrongList(). An unknown key does nothing.
void HomeScreenModel::openFiltered(const QString &which)
{
    QuizProvider *quiz = QuizProvider::instance();
    if (which == QLatin1String("wrong")) {
        openWrongList(this);
        return;
    }
    if (which == QLatin1String("favorites")) {
        const QList<QuestionPtr> list = quiz->favoriteQuestions();
        if (list.isEmpty())
            toast(tr3({QStringLiteral("Keine Favoriten verfügbar"), QStringLiteral("No favorites available"), QStringLiteral("No hay favoritos disponibles")}));
        else
            pushQuiz(quizArguments(QStringLiteral("Favoriten"), std::nullopt, list), nullptr);
        return;
    }
    if (which == QLatin1String("banned")) {
        const QList<QuestionPtr> list = quiz->bannedQuestions();
        if (list.isEmpty())
            toast(tr3({QStringLiteral("Keine verbannten Fragen vorhanden!"), QStringLiteral("No banned questions available!"),
                       QStringLiteral("¡No hay preguntas bloqueadas disponibles!")}));
        else
            pushQuiz(quizArguments(QStringLiteral("Verbannten Fragen"), std::nullopt, list), nullptr);
    }
}

QCoro::Task<void> HomeScreenModel::openWrongList(QPointer<HomeScreenModel> self)
{
    QList<QuestionPtr> list;
    // A failed read leaves the list empty, so the user sees the same message as when there are no
    // wrong answers.
    try {
        list = co_await QuizProvider::instance()->getWrongAnsweredQuestions();
    } catch (const std::exception &) {
    }
    // The page may have been closed during the wait; self is null then, and neither toast nor push
    // may follow.
    if (!self)
        co_return;
    if (list.isEmpty()) {
        self->toast(tr3({QStringLiteral("Keine fehlerhaften Fragen vorhanden!"), QStringLiteral("No faulty questions available!"),
                         QStringLiteral("¡No hay preguntas falladas disponibles!")}));
        co_return;
    }
    self->pushQuiz(quizArguments(QStringLiteral("Fehlerhafte Fragen"), std::nullopt, list), nullptr);
}

bool HomeScreenModel::openDuel()
{
    if (!signedIn())
        return false;
    AppNavigator::instance()->push(QString::fromLatin1(kDuelScreen));
    return true;
}

void HomeScreenModel::openModuleSelection()
{
    ::openModuleSelection();
}

// Static and free of side effects: the sign-in state comes in as a parameter and only matters for
// the duel. "duel" gives duelPage when signed in and signIn otherwise; an unknown key gives none.
HomeScreenModel::RunStep HomeScreenModel::runStep(const QString &key, bool signedIn)
{
    if (key == QLatin1String("exam"))
        return RunStep::examSheet;
    if (key == QLatin1String("duel"))
        return signedIn ? RunStep::duelPage : RunStep::signIn;
    if (key == QLatin1String("survival"))
        return RunStep::survival;
    if (key == QLatin1String("category"))
        return RunStep::categorySheet;
    if (key == QLatin1String("random"))
        return RunStep::random;
    return RunStep::none;
}

bool HomeScreenModel::needsQuizPage(const QString &key)
{
    return key != QLatin1String("duel");
}

// The duel passes without a look at the navigator. Any other key, even an unknown one, depends on
// whether the quiz page is registered.
bool HomeScreenModel::canRun(const QString &key) const
{
    return !needsQuizPage(key) || AppNavigator::instance()->isRegistered(QString::fromLatin1(kQuizScreen));
}

void HomeScreenModel::runMode(const QString &key)
{
    switch (runStep(key, signedIn())) {
    case RunStep::none:
        return;
    case RunStep::examSheet:
        // The simulation has to exist before the signal goes out, so that the sheet opens with
        // labels, count and pool size already filled.
        prepareExamSimulation();
        Q_EMIT examSheetRequested();
        return;
    case RunStep::duelPage:
        openDuel();
        return;
    case RunStep::signIn:
        Q_EMIT signInRequested();
        return;
    case RunStep::survival:
        startSurvival();
        return;
    case RunStep::categorySheet:
        Q_EMIT categorySheetRequested();
        return;
    case RunStep::random:
        startRandom();
        return;
    }
}

// Null when the model has no parent or the parent is not a QQuickItem; the nickname coroutines
// pass that null on.
QQuickItem *HomeScreenModel::context() const
{
    return qobject_cast<QQuickItem *>(parent());
}

// Builds a new simulation from the provider's present exams and questions. An earlier exam choice
// or count is dropped with the old object.
void HomeScreenModel::prepareExamSimulation()
{
    QuizProvider *quiz = QuizProvider::instance();
    m_exam = std::make_unique<QuizHome::ExamSimulation>(quiz->exams(), quiz->questions());
    Q_EMIT examChanged();
}

// Translates the row index of the sheet into the exam label that ExamSimulation expects. An index
// outside the labels, such as -1 for no selection, is ignored, as is a call before
// prepareExamSimulation().
void HomeScreenModel::chooseExam(int index)
{
    if (!m_exam || index < 0 || index >= m_exam->labels().size())
        return;
    m_exam->choose(m_exam->labels().at(index));
    Q_EMIT examChanged();
}

void HomeScreenModel::setExamCount(int count)
{
    if (!m_exam)
        return;
    m_exam->setCount(count);
    Q_EMIT examChanged();
}

// Returns false without a push when there is no simulation or it cannot start. Otherwise rebuild()
// runs before draw(), and the drawn questions travel with the chosen exam, which may be unset and
// then leaves no exam key.
bool HomeScreenModel::startExam()
{
    if (!m_exam || !m_exam->canStart())
        return false;
    m_exam->rebuild();
    SeededRandom random = SeededRandom::fromClock();
    const QList<QuestionPtr> drawn = m_exam->draw(random);
    bool ok = false;
    pushQuiz(quizArguments(std::nullopt, m_exam->chosen(), drawn), &ok);
    return ok;
}

QStringList HomeScreenModel::examLabels() const
{
    return m_exam ? m_exam->labels() : QStringList();
}

// Gives -1 without a simulation or a chosen exam, and also when the chosen label is not in the
// list, because indexOf() returns -1 for it.
int HomeScreenModel::examIndex() const
{
    return m_exam && m_exam->chosen() ? int(m_exam->labels().indexOf(*m_exam->chosen())) : -1;
}

int HomeScreenModel::examCount() const
{
    // A negative count from the simulation is shown as 0.
    return m_exam ? std::max(0, m_exam->count()) : 0;
}

int HomeScreenModel::examPoolSize() const
{
    return m_exam ? int(m_exam->pool().size()) : 0;
}

bool HomeScreenModel::examCanStart() const
{
    return m_exam && m_exam->canStart();
}

// Does nothing while a nickname is being loaded, since the old one stays in m_nickname during that
// time and could be outdated.
void HomeScreenModel::copyNickname()
{
    if (!m_nickname || m_nickname->isEmpty() || m_loading)
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(*m_nickname);
    toast(tr3({QStringLiteral("Nutzername in Zwischenablage kopiert"), QStringLiteral("Username copied to clipboard"),
               QStringLiteral("Nombre de usuario copiado al portapapeles")}));
}

void HomeScreenModel::openPrivacyPolicy()
{
    const QUrl url = ExternalLinks::privacyPolicy();
    if (ExternalLinks::isOpenable(url))
        ScreenSupport::openExternalUrl(url);
}

// The one place that writes nickname, loading and failure. All three are set before
// accountChanged(), so a reader never sees a mixed state; signedIn shares that signal and is read
// anew as well.
void HomeScreenModel::setAccount(std::optional<QString> nickname, bool loading, bool failed)
{
    m_nickname = std::move(nickname);
    m_loading = loading;
    m_loadFailed = failed;
    Q_EMIT accountChanged();
}

// Expects a live page on entry, which both callers ensure, and checks self again after the wait.
// The old nickname stays visible while loading. Being signed out ends with no nickname and no
// failure, whereas an exception clears the nickname and sets loadFailed.
QCoro::Task<void> HomeScreenModel::loadNickname(QPointer<HomeScreenModel> self)
{
    self->setAccount(self->m_nickname, true, false);
    if (!CloudAuth::instance().uid()) {
        self->setAccount(std::nullopt, false, false);
        co_return;
    }
    try {
        const std::optional<QString> nickname = co_await readExistingNickname();
        if (self)
            self->setAccount(nickname, false, false);
    } catch (const std::exception &) {
        if (self)
            self->setAccount(std::nullopt, false, true);
    }
}

void HomeScreenModel::onAuthState(bool isSignedIn)
{
    if (!isSignedIn) {
        setAccount(std::nullopt, false, false);
        return;
    }
    onSignedIn(this);
}

// Makes sure the user has a nickname, shares it with FriendList and then repeats the duel import.
// An exception from any of these steps, the import included, falls back to loadNickname(), which
// only reads an existing name. That call is started without waiting, because co_await is not
// allowed inside a catch block.
QCoro::Task<void> HomeScreenModel::onSignedIn(QPointer<HomeScreenModel> self)
{
    // The push-token refresh of other platforms has nothing to do here.
    try {
        const QString nickname = co_await ensureNicknameForCurrentUser(self ? self->context() : nullptr);
        if (!self)
            co_return;
        self->setAccount(nickname, false, false);
        FriendList::instance()->setNickname(nickname);
        co_await PvpResultImport::syncFromNotifications();
    } catch (const std::exception &) {
        if (self)
            loadNickname(self);
    }
}

// Both parameters are taken by value, so they live in the coroutine's own frame and do not depend
// on the caller's variables.
QCoro::Task<void> HomeScreenModel::applyNickname(QPointer<HomeScreenModel> self, QString nickname)
{
    if (!self)
        co_return;
    self->setAccount(nickname, false, false);
    FriendList::instance()->setNickname(nickname);
}

void HomeScreenModel::completeLogin()
{
    completeLoginTask(this);
}

// Runs nickname, XP load and XP sync in that order, each waiting for the one before. The work goes
// on if the page closes; only the busy flag and the signals need self. On failure the finished
// steps remain: if syncWithCloud() throws, the nickname is already set although loginFailed() is
// emitted.
QCoro::Task<void> HomeScreenModel::completeLoginTask(QPointer<HomeScreenModel> self)
{
    if (self) {
        self->m_loginBusy = true;
        Q_EMIT self->loginBusyChanged();
    }
    try {
        const QString nickname = co_await ensureNicknameForCurrentUser(self ? self->context() : nullptr);
        co_await applyNickname(self, nickname);
        PlayerXpStore &xp = PlayerXpStore::instance();
        co_await xp.ensureLoaded();
        co_await xp.syncWithCloud();
        if (self) {
            // The busy flag is cleared before loginCompleted(), so a handler that closes the
            // dialog no longer finds it busy.
            self->m_loginBusy = false;
            Q_EMIT self->loginBusyChanged();
            Q_EMIT self->loginCompleted();
        }
    } catch (const std::exception &e) {
        if (self) {
            self->m_loginBusy = false;
            Q_EMIT self->loginBusyChanged();
            Q_EMIT self->loginFailed(QString::fromUtf8(e.what()));
        }
    }
}
