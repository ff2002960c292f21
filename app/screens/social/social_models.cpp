/*
 * Backs the friends page and the set-up of a duel. Friend actions hand a FriendList task to runOp,
 * which awaits it and shows a success or error toast while the page still exists; the lists
 * themselves refresh through the changed signals of the shared stores. The duel model keeps one
 * set of choices for two surfaces, a page and a dialog, and m_fromDialog decides how options are
 * labelled, what a mode switch clears and whether a second start is refused. Values derived from
 * the question pool are computed when read, so each setter ends by emitting changed.
 */
#include "screens/social/social_models.h"

#include "app_navigator.h"
#include "l10n/quiz_label_localizations.h"
#include "providers/app_l10n.h"
#include "screen_registry.h"
#include "services/quiz_provider.h"
#include "services/social/friend_list.h"
#include "widgets/screen_support.h"

#include <QColor>
#include <QPointer>

VELTARO_REGISTER_SCREEN(FriendsScreen, "screens/social/FriendsScreen.qml");
VELTARO_REGISTER_SCREEN(PvPScreen, "screens/social/PvPScreen.qml");


namespace SocialUi {

QString language()
{
    return AppL10n::instance()->language();
}

void toast(const QString &text)
{
    ScreenSupport::toast(text);
}

void toast(const LocalizedText &text)
{
    ScreenSupport::toast(text);
}

// Only the prefix is translated here; the rest is whatever errorText makes of the exception.
QString errorMessage(const std::exception &e)
{
    return LocalizedText{QStringLiteral("Fehler: "), QStringLiteral("Error: "), QStringLiteral("Error: ")}.in(language())
        + social::errorText(e);
}

} // namespace SocialUi

namespace {

// Runs an operation and reports its end on the page, if the page is still there.
QCoro::Task<void> runOp(QPointer<QObject> page, QCoro::Task<void> op, LocalizedText success, std::function<void()> after = {})
{
    // The operation was started by the caller's own call, as QCoro tasks run at once; awaiting it
    // inside the try brings its exception to the handler below.
    try {
        co_await std::move(op);
        if (page)
            SocialUi::toast(success);
    } catch (const std::exception &e) {
        if (page)
            SocialUi::toast(SocialUi::errorMessage(e));
    }
    // Runs after a failure too, so addDone and noteDone mean that the operation has ended, not
    // that it succeeded. The callbacks use self without a check of their own: page points to the
    // same object, and this test is what allows it.
    if (page && after)
        after();
}

// Each status has its line in German, English and Spanish, and the caller picks the language. A
// new status needs a case here and in statusColor and statusIcon, or its row shows empty values.
LocalizedText statusLine(FriendStatus s)
{
    switch (s) {
    case FriendStatus::pending:
        return {QStringLiteral("Anfrage erhalten – antippen zum Annehmen"), QStringLiteral("Request received – tap to accept"),
                QStringLiteral("Solicitud recibida – toca para aceptar")};
    case FriendStatus::sent:
        return {QStringLiteral("Anfrage gesendet – warte auf Annahme"), QStringLiteral("Request sent – waiting for acceptance"),
                QStringLiteral("Solicitud enviada – esperando aceptación")};
    case FriendStatus::accepted:
        return {QStringLiteral("Befreundet"), QStringLiteral("Friends"), QStringLiteral("Amigos")};
    case FriendStatus::rejected:
        return {QStringLiteral("Abgelehnt"), QStringLiteral("Rejected"), QStringLiteral("Rechazado")};
    }
    return {};
}

// Avatar colours and icons of the states; the brand blue for friends.
QColor statusColor(FriendStatus s)
{
    switch (s) {
    case FriendStatus::pending: return QColor(0xFF, 0x98, 0x00);
    case FriendStatus::sent: return QColor(0x21, 0x96, 0xF3);
    case FriendStatus::accepted: return QColor(0x00, 0x91, 0xFC);
    case FriendStatus::rejected: return QColor(0xF4, 0x43, 0x36);
    }
    return {};
}

QString statusIcon(FriendStatus s)
{
    switch (s) {
    case FriendStatus::pending: return QStringLiteral("pending");
    case FriendStatus::sent: return QStringLiteral("send");
    case FriendStatus::accepted: return QStringLiteral("person");
    case FriendStatus::rejected: return QStringLiteral("close");
    }
    return {};
}

} // namespace

// --- friends page ---------------------------------------------------------------------------

FriendsScreenModel::FriendsScreenModel(QObject *parent) : QObject(parent)
{
    // Comes ahead of the first use of FriendList::instance() in this model; DuelSetupModel keeps
    // the same order.
    FriendList::ensureInstalled();
    connect(FriendList::instance(), &FriendList::changed, this, &FriendsScreenModel::changed);
    // The entries carry translated status lines, so a language change must rebuild them just like
    // a change of the list.
    connect(AppL10n::instance(), &AppL10n::changed, this, &FriendsScreenModel::changed);
}

// Builds a fresh snapshot at each read, with the status already turned into text, colour, icon and
// permitted actions, so the page needs no rules of its own. A friend without a local note gets an
// empty string.
QVariantList FriendsScreenModel::entries() const
{
    QVariantList out;
    const QString lang = SocialUi::language();
    for (const Friend &f : FriendList::instance()->friends()) {
        out << QVariantMap{{QStringLiteral("id"), f.id},
                           {QStringLiteral("nickname"), f.nickname},
                           {QStringLiteral("displayName"), f.displayName()},
                           {QStringLiteral("hasAlias"), f.hasAlias()},
                           {QStringLiteral("localNote"), f.localNote.value_or(QString())},
                           {QStringLiteral("status"), friendStatusName(f.status)},
                           {QStringLiteral("statusText"), statusLine(f.status).in(lang)},
                           {QStringLiteral("statusColor"), QVariant::fromValue(statusColor(f.status))},
                           {QStringLiteral("statusIcon"), statusIcon(f.status)},
                           {QStringLiteral("canDuel"), optionsFor(f.status).duel},
                           {QStringLiteral("canAnswer"), optionsFor(f.status).answer},
                           {QStringLiteral("canWithdraw"), optionsFor(f.status).withdraw}};
    }
    return out;
}

// At most one flag is set: an accepted friend can be challenged, a received request answered, a
// sent one withdrawn. A rejected entry gets none of the three.
FriendsScreenModel::EntryOptions FriendsScreenModel::optionsFor(FriendStatus status)
{
    return {status == FriendStatus::accepted, status == FriendStatus::pending, status == FriendStatus::sent};
}

// Searches a newly built entry list, so the map is a copy that later changes do not touch. An
// unknown id gives an empty map, and a nickname read from it is empty as well.
QVariantMap FriendsScreenModel::entryFor(const QString &id) const
{
    for (const QVariant &v : entries()) {
        if (v.toMap().value(QStringLiteral("id")).toString() == id)
            return v.toMap();
    }
    return {};
}

// The return value says whether a request was started, not whether it succeeded; that comes later
// as a toast and addDone. For example, "  anna " is sent as "anna" and returns true, while "   "
// returns false and starts nothing.
bool FriendsScreenModel::add(const QString &nickname)
{
    const QString input = nickname.trimmed();
    if (input.isEmpty())
        return false;
    QPointer<FriendsScreenModel> self(this);
    runOp(this, FriendList::instance()->addFriend(input),
          LocalizedText{QStringLiteral("Anfrage an ") + input + QStringLiteral(" gesendet!"),
              QStringLiteral("Request sent to ") + input + QStringLiteral("!"),
              QStringLiteral("¡Solicitud enviada a ") + input + QStringLiteral("!")},
          [self] { Q_EMIT self->addDone(); });
    return true;
}

void FriendsScreenModel::accept(const QString &id)
{
    // The name is taken before the request starts, because the entry may have changed by the time
    // the toast is shown. The other request actions do the same.
    const QString n = entryFor(id).value(QStringLiteral("nickname")).toString();
    runOp(this, FriendList::instance()->acceptFriendRequest(id),
          {n + QStringLiteral(" als Freund hinzugefügt!"), n + QStringLiteral(" added as friend!"),
           QStringLiteral("¡") + n + QStringLiteral(" añadido como amigo!")});
}

void FriendsScreenModel::reject(const QString &id)
{
    const QString n = entryFor(id).value(QStringLiteral("nickname")).toString();
    runOp(this, FriendList::instance()->rejectFriendRequest(id),
          {QStringLiteral("Anfrage von ") + n + QStringLiteral(" abgelehnt!"), QStringLiteral("Request from ") + n + QStringLiteral(" rejected!"),
           QStringLiteral("¡Solicitud de ") + n + QStringLiteral(" rechazada!")});
}

void FriendsScreenModel::withdraw(const QString &id)
{
    const QString n = entryFor(id).value(QStringLiteral("nickname")).toString();
    runOp(this, FriendList::instance()->cancelFriendRequest(id),
          {QStringLiteral("Anfrage an ") + n + QStringLiteral(" zurückgezogen!"), QStringLiteral("Request to ") + n + QStringLiteral(" withdrawn!"),
           QStringLiteral("¡Solicitud a ") + n + QStringLiteral(" retirada!")});
}

void FriendsScreenModel::remove(const QString &id)
{
    // Read first, since after the removal there may be no entry left to take the name from.
    const QString n = entryFor(id).value(QStringLiteral("nickname")).toString();
    runOp(this, FriendList::instance()->removeFriend(id),
          {QStringLiteral("Freund ") + n + QStringLiteral(" entfernt!"), QStringLiteral("Friend ") + n + QStringLiteral(" removed!"),
           QStringLiteral("¡Amigo ") + n + QStringLiteral(" eliminado!")});
}

void FriendsScreenModel::saveNote(const QString &id, const QString &note)
{
    QPointer<FriendsScreenModel> self(this);
    // The note is trimmed first, so one made of blanks alone arrives as an empty string, much like
    // the one removeNote passes.
    runOp(this, FriendList::instance()->updateFriendNote(id, note.trimmed()),
          {QStringLiteral("Spitzname gespeichert"), QStringLiteral("Alias saved"), QStringLiteral("Alias guardado")},
          [self] { Q_EMIT self->noteDone(); });
}

void FriendsScreenModel::removeNote(const QString &id)
{
    QPointer<FriendsScreenModel> self(this);
    runOp(this, FriendList::instance()->updateFriendNote(id, QString()),
          {QStringLiteral("Spitzname entfernt"), QStringLiteral("Alias removed"), QStringLiteral("Alias eliminado")},
          [self] { Q_EMIT self->noteDone(); });
}

// The clearing is a plain call and not an awaited task, so the toast follows directly without
// runOp.
void FriendsScreenModel::clearList()
{
    FriendList::instance()->clearFriendsList();
    SocialUi::toast(LocalizedText{QStringLiteral("Freundesliste bereinigt!"), QStringLiteral("Friends list cleared!"),
                        QStringLiteral("¡Lista de amigos vaciada!")});
}

// --- duel setup -----------------------------------------------------------------------------

DuelSetupModel::DuelSetupModel(QObject *parent) : QObject(parent)
{
    FriendList::ensureInstalled();
    // Questions, friends and language all feed the option lists or the pool size, so a change in
    // any of them is passed on as the one changed signal.
    connect(QuizProvider::instance(), &QuizProvider::changed, this, &DuelSetupModel::changed);
    connect(FriendList::instance(), &FriendList::changed, this, &DuelSetupModel::changed);
    connect(AppL10n::instance(), &AppL10n::changed, this, &DuelSetupModel::changed);
}

void DuelSetupModel::setFromDialog(bool on)
{
    if (on == m_fromDialog)
        return;
    m_fromDialog = on;
    // Switching the dialog on starts it from the defaults but keeps the opponent chosen so far.
    // Switching it off leaves the present choices as they are.
    if (on)
        resetDialog(opponent());
    Q_EMIT changed();
}

// The dialog opens ready to start: category mode with the entry for all questions, the full number
// of loaded questions and 30 seconds each. With 120 questions loaded, m_count becomes 120.
void DuelSetupModel::resetDialog(const QString &opponent)
{
    m_opponent = opponent;
    m_mode = QuizMode::category;
    m_category = QString::fromLatin1(Duel::kAllQuestions);
    m_exam.reset();
    m_count = int(QuizProvider::instance()->questions().size());
    m_seconds = 30;
    Q_EMIT changed();
}

void DuelSetupModel::setOpponent(const QString &nickname)
{
    m_opponent = nickname;
    Q_EMIT changed();
}

QString DuelSetupModel::mode() const
{
    return m_mode == QuizMode::category ? QStringLiteral("category") : QStringLiteral("exam");
}

// Counts the pool that the present mode, category and exam yield, so it changes with each of them
// and with the loaded questions.
int DuelSetupModel::maxQuestions() const
{
    return int(Duel::pool(QuizProvider::instance()->questions(), m_mode, m_category, m_exam, m_fromDialog).size());
}

// The number to display, capped by the pool without altering m_count: a stored 40 shows as 25 with
// a pool of 25, and as 40 again once the pool has grown back. An empty pool shows 0.
int DuelSetupModel::countValue() const
{
    const int max = maxQuestions();
    return max == 0 ? 0 : std::min(max, m_count);
}

// Offers accepted friends only. The value is the nickname, which setOpponent stores, while the
// text may differ from it.
QVariantList DuelSetupModel::opponentOptions() const
{
    QVariantList out;
    for (const Friend &f : FriendList::instance()->acceptedFriends())
        out << QVariantMap{{QStringLiteral("value"), f.nickname}, {QStringLiteral("text"), f.selectionLabel()}};
    return out;
}

QVariantList DuelSetupModel::categoryOptions() const
{
    const QString lang = SocialUi::language();
    // The entry for all questions comes first; its value is the same constant resetDialog stores,
    // so the dialog's default matches an option.
    QVariantList out{QVariantMap{{QStringLiteral("value"), QString::fromLatin1(Duel::kAllQuestions)},
                                 {QStringLiteral("text"), Duel::allQuestionsLabel().in(lang)}}};

    for (const QString &c : QuizProvider::instance()->categories()) {
        // The dialog shows the name as stored and the page a translated label. The value is the
        // stored name in both cases, so a choice survives a change of language.
        const QString text = m_fromDialog ? c : AppL10n::instance()->categoryLabel(lang, c);
        out << QVariantMap{{QStringLiteral("value"), c}, {QStringLiteral("text"), text}};
    }
    return out;
}

QVariantList DuelSetupModel::examOptions() const
{
    const QString lang = SocialUi::language();
    QVariantList out;
    for (const QString &e : QuizProvider::instance()->exams()) {
        const QString text = m_fromDialog ? e : AppL10n::instance()->examLabel(lang, e);
        out << QVariantMap{{QStringLiteral("value"), e}, {QStringLiteral("text"), text}};
    }
    return out;
}

// poolOptions, poolValue, poolLabel, poolPrompt and choosePool all switch on the mode, which lets
// one selector serve categories and exams. They must agree, or the selector would show one kind
// and store the other.
QVariantList DuelSetupModel::poolOptions() const
{
    return m_mode == QuizMode::category ? categoryOptions() : examOptions();
}

QString DuelSetupModel::poolValue() const
{
    return m_mode == QuizMode::category ? category() : exam();
}

QString DuelSetupModel::poolLabel() const
{
    const LocalizedText label = m_mode == QuizMode::category
                                    ? LocalizedText{QStringLiteral("Kategorie"), QStringLiteral("Category"), QStringLiteral("Categoría")}
                                    : LocalizedText{QStringLiteral("Prüfung"), QStringLiteral("Exam"), QStringLiteral("Examen")};
    return label.in(SocialUi::language());
}

QString DuelSetupModel::poolPrompt() const
{
    const LocalizedText prompt = m_mode == QuizMode::category
                                     ? LocalizedText{QStringLiteral("Kategorie wählen"), QStringLiteral("Select category"),
                                                     QStringLiteral("Seleccionar categoría")}
                                     : LocalizedText{QStringLiteral("Prüfung wählen"), QStringLiteral("Select exam"),
                                                     QStringLiteral("Seleccionar examen")};
    return prompt.in(SocialUi::language());
}

void DuelSetupModel::choosePool(const QString &value)
{
    if (m_mode == QuizMode::category)
        setCategory(value);
    else
        setExam(value);
}

// With fillMax the count jumps to the whole pool; without it the count can only shrink. From a
// count of 10, a pool of 40 gives 40 with fillMax and 10 without, while a pool of 6 gives 6 either
// way.
void DuelSetupModel::refill(bool fillMax)
{
    const int max = maxQuestions();
    if (fillMax || max < m_count)
        m_count = max;
    Q_EMIT changed();
}

void DuelSetupModel::setMode(const QString &mode)
{
    // Any text other than "exam" selects the category mode.
    m_mode = mode == QLatin1String("exam") ? QuizMode::exam : QuizMode::category;
    // The page drops both choices, so the user has to pick again in the new mode; the dialog keeps
    // them. This precedes refill because the pool size depends on them.
    if (!m_fromDialog) {
        m_category.reset();
        m_exam.reset();
    }
    refill(true);
}

void DuelSetupModel::setCategory(const QString &value)
{
    m_category = value;
    refill(true);
}

void DuelSetupModel::setExam(const QString &value)
{
    m_exam = value;
    refill(true);
}

void DuelSetupModel::setCount(int count)
{
    m_count = count;
    Q_EMIT changed();
}

void DuelSetupModel::setSeconds(double value)
{
    // Rounds first and then limits to 5 to 60 seconds: 29.6 becomes 30, 4.4 becomes 5 and 75
    // becomes 60.
    m_seconds = std::clamp(int(std::lround(value)), 5, 60);
    Q_EMIT changed();
}

void DuelSetupModel::start()
{
    if (m_starting)
        return;
    runStart();
}

QCoro::Task<void> DuelSetupModel::runStart()
{
    QPointer<DuelSetupModel> self(this);
    // The choices are copied before the first suspension, so edits made while the duel is being
    // prepared do not reach it.
    Duel::StartInput in;
    in.opponent = opponent();
    in.mode = m_mode;
    in.category = m_category;
    in.exam = m_exam;
    in.questionCount = m_count;
    in.secondsPerQuestion = m_seconds;
    in.fromDialog = m_fromDialog;
    // The duel page refuses a second start while one runs; the dialog has no such guard.
    const bool guarded = !m_fromDialog;
    // Both surfaces need an opponent that is not blank; the page also needs a choice for the
    // current mode. Input that fails this still goes to Duel::start, but without raising
    // m_starting.
    const bool valid = !in.opponent.trimmed().isEmpty()
                    && (m_fromDialog || (m_mode == QuizMode::category ? bool(m_category) : bool(m_exam)));
    // Raised before anything is awaited, so a second start() already finds it set.
    if (guarded && valid) {
        m_starting = true;
        Q_EMIT changed();
    }
    // Both callbacks hold a QPointer, as they can be called after the model has gone: stillOpen
    // then reports false and beforePlay does nothing.
    std::function<bool()> stillOpen = [self] { return !self.isNull(); };
    std::function<void()> beforePlay = [self] {
        if (self)
            Q_EMIT self->closeRequested();
    };
    // The player, the callbacks and the input are named locals of the coroutine, so they live in
    // its frame until the start has finished.
    Duel::Player player = Duel::quizScreenPlayer();
    QCoro::Task<Duel::StartReport> starting = Duel::start(in, player, stillOpen, beforePlay);
    const Duel::StartReport report = co_await std::move(starting);
    // The surface may have closed in answer to closeRequested and taken the model with it. There
    // is then no flag left to clear, and the report's message is not shown.
    if (!self)
        co_return;
    // The German text serves as the mark: if it is empty, there is nothing to report.
    if (!report.message.de.isEmpty())
        SocialUi::toast(report.message);
    // Tests the values fixed before the await, not m_fromDialog as it is now; otherwise a switch
    // to the dialog in the meantime would leave m_starting set and block later starts.
    if (guarded && valid) {
        m_starting = false;
        Q_EMIT changed();
    }
}
