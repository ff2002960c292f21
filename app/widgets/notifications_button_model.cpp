/*
 * Keeps live lists of the user's notifications and open challenges, turns them into cards for the
 * inbox and runs what the card buttons ask for. follow swaps the two listeners whenever the
 * sign-in changes, and their snapshots feed both the badge and the cards. A press waits for the
 * result import, then builds the cards and emits openInbox. A button hands its card back as a map,
 * from which cardActions derives the action again. The actions run as coroutines that hold a
 * QPointer and test it after the wait before they touch the model.
 */
#include "widgets/notifications_button_model.h"

#include "app_navigator.h"
#include "providers/app_l10n.h"
#include "services/cloud/cloud_auth.h"
#include "services/social/duel_records.h"
#include "services/social/friend_list.h"
#include "services/social/notification_inbox.h"
#include "services/social/social_common.h"
#include "widgets/screen_support.h"

#include <QColor>
#include <QPointer>


namespace {

const QColor kBrandBlue(0x00, 0x91, 0xFC);
const QColor kDarkGreen(0x2E, 0x7D, 0x32);
const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kOrange(0xFF, 0x98, 0x00);
const QColor kBlue(0x21, 0x96, 0xF3);
const QColor kGrey(0x9E, 0x9E, 0x9E);

// The trailing space matters, because the error text is appended directly.
LocalizedText errorPrefix()
{
    return {QStringLiteral("Fehler: "), QStringLiteral("Error: "), QStringLiteral("Error: ")};
}

QString language()
{
    return AppL10n::instance()->language();
}

using ScreenSupport::toast;

// Derives the actions from the card's own keys, so the buttons shown and the action run by a click
// follow the same rule. A missing key reads as an empty string and falls through to the delete
// case.
NotificationsButtonModel::CardActions actionsOf(const QVariantMap &card)
{
    return NotificationsButtonModel::cardActions(card.value(QStringLiteral("kind")).toString(),
                                                 card.value(QStringLiteral("buttons")).toString());
}

// The button keys of the card that follow from its actions.
QVariantMap withButtons(QVariantMap card)
{
    using Action = NotificationsButtonModel::CardAction;
    const NotificationsButtonModel::CardActions actions = actionsOf(card);
    card.insert(QStringLiteral("showsAccept"), actions.accept != Action::none);
    card.insert(QStringLiteral("showsReject"), actions.reject != Action::none);
    card.insert(QStringLiteral("showsOpen"), actions.open != Action::none);
    // Set even when the card has no open button; showsOpen decides whether the button appears.
    card.insert(QStringLiteral("openIcon"), actions.open == Action::openCorrection ? QStringLiteral("fact_check")
                                                                                   : QStringLiteral("login"));
    return card;
}

} // namespace

// The kind is tested first, so a challenge never depends on its buttons text. A notification with
// "delete", or with a text not listed here, gets deleteNotification in the reject slot: the card
// then shows its reject button alone, and that button deletes.
NotificationsButtonModel::CardActions NotificationsButtonModel::cardActions(const QString &kind, const QString &buttons)
{
    if (kind == QLatin1String("challenge"))
        return {CardAction::acceptChallenge, CardAction::declineChallenge, CardAction::none};
    if (buttons == QLatin1String("friend"))
        return {CardAction::acceptFriend, CardAction::rejectFriend, CardAction::none};
    if (buttons == QLatin1String("openExam"))
        return {CardAction::none, CardAction::none, CardAction::openExam};
    if (buttons == QLatin1String("openCorrection"))
        return {CardAction::none, CardAction::none, CardAction::openCorrection};
    return {CardAction::none, CardAction::deleteNotification, CardAction::none};
}

void NotificationsButtonModel::accept(const QVariantMap &card)
{
    run(actionsOf(card).accept, card);
}

void NotificationsButtonModel::reject(const QVariantMap &card)
{
    run(actionsOf(card).reject, card);
}

void NotificationsButtonModel::open(const QVariantMap &card)
{
    run(actionsOf(card).open, card);
}

// A key the card lacks arrives as an empty string. Challenge cards carry no senderId or testId,
// and their actions use the id alone.
void NotificationsButtonModel::run(CardAction action, const QVariantMap &card)
{
    const QString id = card.value(QStringLiteral("id")).toString();
    const QString senderId = card.value(QStringLiteral("senderId")).toString();
    switch (action) {
    case CardAction::none: return;
    case CardAction::acceptFriend: acceptFriend(id, senderId); return;
    case CardAction::rejectFriend: rejectFriend(id, senderId); return;
    case CardAction::deleteNotification: deleteNotification(id); return;
    // Both open actions delete the notification first and differ just in the page they push, which
    // the last argument selects.
    case CardAction::openExam:
    case CardAction::openCorrection:
        openExam(id, card.value(QStringLiteral("testId")).toString(), action == CardAction::openCorrection);
        return;
    case CardAction::acceptChallenge: acceptChallenge(id); return;
    case CardAction::declineChallenge: declineChallenge(id); return;
    }
}

NotificationsButtonModel::NotificationsButtonModel(QObject *parent) : QObject(parent)
{
    FriendList::ensureInstalled();
    QPointer<NotificationsButtonModel> self(this);
    // The callback may outlive the model, hence the guarded pointer. A sign-out passes nullopt,
    // which makes follow empty the lists.
    m_authSub = CloudAuth::instance().onStateChanged([self](const std::optional<cloud::User> &user) {
        if (self)
            self->follow(user ? std::optional<QString>(user->uid) : std::nullopt);
    });
    // Starts with the user who is signed in now instead of waiting for the next state change.
    follow(social::currentUid());
}

NotificationsButtonModel::~NotificationsButtonModel() = default;

// Replaces the followed user. The old subscriptions and snapshots go first, so one user's
// documents do not count in the next user's badge. A missing or empty uid stops there, with both
// lists empty and signedIn false.
void NotificationsButtonModel::follow(const std::optional<QString> &uid)
{
    m_notificationsSub.reset();
    m_challengesSub.reset();
    m_notifications.clear();
    m_challenges.clear();
    m_signedIn = uid.has_value() && !uid->isEmpty();
    // Without an installed store the user still counts as signed in, but the lists stay empty and
    // the badge is 0.
    if (m_signedIn && CloudStore::isInstalled()) {
        QPointer<NotificationsButtonModel> self(this);
        m_notificationsSub = CloudStore::instance().listen(NotificationInbox::notificationsQuery(*uid),
                                                           [self](const cloud::QuerySnapshot &s) {
                                                               if (!self)
                                                                   return;
                                                               // Each snapshot replaces the whole list, so nothing
                                                               // has to be merged or removed by hand.
                                                               self->m_notifications = s.docs;
                                                               Q_EMIT self->changed();
                                                           });
        m_challengesSub = CloudStore::instance().listen(NotificationInbox::openChallengesQuery(*uid),
                                                        [self](const cloud::QuerySnapshot &s) {
                                                            if (!self)
                                                                return;
                                                            self->m_challenges = s.docs;
                                                            Q_EMIT self->changed();
                                                        });
    }
    // Sent even when no listener was set up, since signedIn and the badge may both have changed
    // above.
    Q_EMIT changed();
}

int NotificationsButtonModel::badgeCount() const
{
    // The visibility filter applies to notifications only; every open challenge counts. With 5
    // notifications, 3 of them visible, and 2 challenges the badge shows 5.
    return int(NotificationInbox::visible(m_notifications).size() + m_challenges.size());
}

// Builds the card from the sender's name and fixed texts; the body states the pending status
// without reading it from the document. The kind set here is what gives the card its accept and
// decline actions.
QVariantMap NotificationsButtonModel::challengeCard(const cloud::DocSnapshot &doc, const QString &lang)
{
    const QString name = social::text(doc.data, "challengerName");
    return withButtons({{QStringLiteral("id"), doc.id},
            {QStringLiteral("kind"), QStringLiteral("challenge")},
            {QStringLiteral("title"), QString(LocalizedText{QStringLiteral("PvP Challenge von "), QStringLiteral("PvP challenge from "),
                                          QStringLiteral("Reto PvP de ")}.in(lang) + name)},
            {QStringLiteral("body"), QString(LocalizedText{QStringLiteral("Status: "), QStringLiteral("Status: "), QStringLiteral("Estado: ")}.in(lang)
                                         + LocalizedText{QStringLiteral("Ausstehend"), QStringLiteral("Pending"), QStringLiteral("Pendiente")}.in(lang))},
            {QStringLiteral("icon"), QStringLiteral("sports_esports")},
            {QStringLiteral("iconColor"), QVariant::fromValue(kBrandBlue)},
            {QStringLiteral("titleColor"), QString()},
            {QStringLiteral("buttons"), QStringLiteral("challenge")}});
}

// The values set before the branches are the ones an unlisted type keeps: bell icon, no icon
// colour, normal title and the delete button. A branch overrides just what differs, so
// friend_accepted changes icon and colour but keeps "delete". Title and body come from the
// document as they are.
QVariantMap NotificationsButtonModel::notificationCard(const cloud::DocSnapshot &doc, const QString &)
{
    const QString type = social::text(doc.data, "type");
    QString icon = QStringLiteral("notifications");
    QVariant iconColor;  // none: muted
    QString buttons = QStringLiteral("delete");
    QVariant titleColor = QString();
    if (type == QLatin1String("friend_request")) {
        icon = QStringLiteral("person_add");
        iconColor = QVariant::fromValue(kBlue);
        buttons = QStringLiteral("friend");
    } else if (type == QLatin1String("friend_request_sent")) {
        icon = QStringLiteral("send");
        iconColor = QVariant::fromValue(kOrange);
    } else if (type == QLatin1String("friend_accepted")) {
        icon = QStringLiteral("check_circle");
        iconColor = QVariant::fromValue(kGreen);
    } else if (type == QLatin1String("friend_rejected")) {
        icon = QStringLiteral("cancel");
        iconColor = QVariant::fromValue(kRed);
    } else if (type == QLatin1String("pvp_result")) {
        icon = QStringLiteral("sports_esports");
        iconColor = QVariant::fromValue(kBrandBlue);
        const QString result = social::text(doc.data, "result");
        // The title colour shows the outcome: "win" is green, "lose" red and "draw" grey. A
        // missing or different result gives black, which is a real colour and not the empty string
        // that means normal.
        titleColor = QVariant::fromValue(result == QLatin1String("win")    ? kGreen
                                         : result == QLatin1String("lose") ? kRed
                                         : result == QLatin1String("draw") ? kGrey
                                                                            : QColor(Qt::black));
    } else if (type == QLatin1String("instructor_test")) {
        icon = QStringLiteral("group_outlined");
        iconColor = QVariant::fromValue(kBrandBlue);
        buttons = QStringLiteral("openExam");
    } else if (type == QLatin1String("instructor_correction")) {
        icon = QStringLiteral("fact_check_outlined");
        iconColor = QVariant::fromValue(kDarkGreen);
        buttons = QStringLiteral("openCorrection");
    }
    // withButtons comes last because it needs the finished kind and buttons to work out which
    // buttons show.
    return withButtons({{QStringLiteral("id"), doc.id},
            {QStringLiteral("kind"), QStringLiteral("notification")},
            {QStringLiteral("type"), type},
            {QStringLiteral("title"), social::text(doc.data, "title")},
            {QStringLiteral("body"), social::text(doc.data, "body")},
            {QStringLiteral("senderId"), social::text(doc.data, "senderId")},
            {QStringLiteral("testId"), social::text(doc.data, "testId")},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("iconColor"), iconColor},
            {QStringLiteral("titleColor"), titleColor},
            {QStringLiteral("buttons"), buttons}});
}

void NotificationsButtonModel::press()
{
    // A second press during the import is dropped, so one press leads to one openInbox.
    if (!m_signedIn || m_busy)
        return;
    runPress();
}

QCoro::Task<void> NotificationsButtonModel::runPress()
{
    QPointer<NotificationsButtonModel> self(this);
    m_busy = true;
    // Announces busy before the wait, so the bell can show it while the import runs.
    Q_EMIT changed();
    co_await NotificationInbox::syncPvpResultsFromNotifications();
    if (!self)
        co_return;
    m_busy = false;
    const QString lang = language();
    QVariantList cards;
    // Built after the wait, because the listeners may have replaced the lists in the meantime.
    // Challenges come before the notifications, and the notifications pass the same filter as in
    // the badge.
    for (const cloud::DocSnapshot &d : m_challenges)
        cards << challengeCard(d, lang);
    for (const cloud::DocSnapshot &d : NotificationInbox::visible(m_notifications))
        cards << notificationCard(d, lang);
    Q_EMIT changed();
    // Emitted after changed, so bindings already see busy as false when the inbox opens.
    Q_EMIT openInbox(cards);
}

// Shared course of the simple actions: wait for op, then show the success text and close the
// inbox. The strings are taken by value because the coroutine goes on after the caller's
// temporaries are gone. A failure returns early, so the inbox stays open and the user can try
// again.
QCoro::Task<void> NotificationsButtonModel::runAction(QCoro::Task<void> op, QString success, bool closes, QString failurePrefix)
{
    QPointer<NotificationsButtonModel> self(this);
    try {
        // A Task can be moved but not copied, so it is handed over to the await.
        co_await std::move(op);
    } catch (const std::exception &e) {
        // The test is for a null string, not an empty one: a default QString() keeps the failure
        // silent, while an empty but non-null prefix would still show the error text.
        if (self && !failurePrefix.isNull())
            toast(failurePrefix + social::errorText(e));
        co_return;
    }
    if (!self)
        co_return;
    // An empty success text means no toast; closing the inbox is decided separately by closes.
    if (!success.isEmpty())
        toast(success);
    if (closes)
        Q_EMIT closeInbox();
}

void NotificationsButtonModel::acceptFriend(const QString &notificationId, const QString &senderId)
{
    // The language is read when the action starts, so the success and error texts match even if it
    // changes during the wait.
    const QString lang = language();
    runAction(NotificationInbox::acceptFriendRequest(notificationId, senderId),
              LocalizedText{QStringLiteral("Freundschaftsanfrage angenommen!"), QStringLiteral("Friend request accepted!"),
                  QStringLiteral("¡Solicitud de amistad aceptada!")}.in(lang),
              true, errorPrefix().in(lang));
}

void NotificationsButtonModel::rejectFriend(const QString &notificationId, const QString &senderId)
{
    const QString lang = language();
    runAction(NotificationInbox::rejectFriendRequest(notificationId, senderId),
              LocalizedText{QStringLiteral("Freundschaftsanfrage abgelehnt."), QStringLiteral("Friend request declined."),
                  QStringLiteral("Solicitud de amistad rechazada.")}.in(lang),
              true, errorPrefix().in(lang));
}

void NotificationsButtonModel::deleteNotification(const QString &notificationId)
{
    const QString lang = language();
    // The null prefix at the end makes a failed deletion silent, unlike the friend and challenge
    // actions.
    runAction(NotificationInbox::deleteNotification(notificationId),
              LocalizedText{QStringLiteral("Benachrichtigung gelöscht."), QStringLiteral("Notification deleted."),
                  QStringLiteral("Notificación eliminada.")}.in(lang),
              true, QString());
}

void NotificationsButtonModel::openExam(const QString &notificationId, const QString &testId, bool correction)
{
    runOpenExam(notificationId, testId, correction);
}

// The ids are copied into the coroutine, since the caller's references may be gone after the first
// wait. The order is delete, close, push: if the deletion fails, the inbox stays open, no page
// opens and no message appears.
QCoro::Task<void> NotificationsButtonModel::runOpenExam(QString notificationId, QString testId, bool correction)
{
    QPointer<NotificationsButtonModel> self(this);
    try {
        co_await NotificationInbox::deleteNotification(notificationId);
    } catch (const std::exception &) {
        co_return;
    }
    if (!self)
        co_return;
    // The inbox closes before the new page is pushed. It also closes for an empty testId, where
    // the notification is gone but there is no page to open.
    Q_EMIT closeInbox();
    if (testId.isEmpty())
        co_return;
    // A correction goes to the student's correction page with solo switched off; an exam goes to
    // the hub, which gets the testId alone.
    if (correction)
        AppNavigator::instance()->push(QStringLiteral("InstructorStudentCorrectionScreen"),
                                       {{QStringLiteral("testId"), testId}, {QStringLiteral("solo"), false}});
    else
        AppNavigator::instance()->push(QStringLiteral("InstructorHubScreen"), {{QStringLiteral("testId"), testId}});
}

void NotificationsButtonModel::acceptChallenge(const QString &challengeId)
{
    runChallenge(challengeId);
}

// Does not use runAction, because the inbox has to close in the middle of the operation, when the
// quiz starts, and because the result is a dialog and not a toast.
QCoro::Task<void> NotificationsButtonModel::runChallenge(QString challengeId)
{
    QPointer<NotificationsButtonModel> self(this);
    try {
        // The quiz page opens above the pages, so the inbox goes just before it; a duel that
        // cannot be played leaves the inbox open.
        Duel::Player player = [self](Duel::Play play) -> QCoro::Task<std::optional<QuizResult>> {
            // The test covers the signal alone; the quiz is played even when the model is gone.
            if (self)
                Q_EMIT self->closeInbox();
            // Held in a local for the same reason, since the quiz coroutine may still need the
            // function object while it is awaited.
            Duel::Player quiz = Duel::quizScreenPlayer();
            co_return co_await quiz(std::move(play));
        };
        QCoro::Task<std::optional<Duel::Outcome>> accepting = Duel::accept(challengeId, player);
        const std::optional<Duel::Outcome> outcome = co_await std::move(accepting);
        // No outcome means there is no result to show, so the coroutine ends without a dialog or a
        // message.
        if (self && outcome)
            Q_EMIT duelResult(outcome->defenderTitle, outcome->defenderBody);
    } catch (const std::exception &e) {
        // An error can also arrive after the quiz has closed the inbox, so it is shown as a toast
        // and not inside the inbox.
        if (self)
            toast(LocalizedText{QStringLiteral("Fehler beim Annehmen: "), QStringLiteral("Error accepting: "),
                                QStringLiteral("Error al aceptar: ")}.in(language())
                            + social::errorText(e));
    }
}

void NotificationsButtonModel::declineChallenge(const QString &challengeId)
{
    const QString lang = language();
    // Unlike accepting, declining needs no quiz, so the common course fits: toast and close on
    // success, error toast with the inbox open on failure.
    runAction(NotificationInbox::declineChallenge(challengeId),
              LocalizedText{QStringLiteral("Herausforderung abgelehnt."), QStringLiteral("Challenge declined."),
                  QStringLiteral("Desafío rechazado.")}.in(lang),
              true, errorPrefix().in(lang));
}

void NotificationsButtonModel::clearAll()
{
    const QString lang = language();
    // Takes no ids from the cards, so the call does not depend on what the open inbox currently
    // lists.
    runAction(NotificationInbox::clearAll(),
              LocalizedText{QStringLiteral("Alle Benachrichtigungen gelöscht."), QStringLiteral("All notifications deleted."),
                  QStringLiteral("Todas las notificaciones eliminadas.")}.in(lang),
              true, errorPrefix().in(lang));
}

void NotificationsButtonModel::finishDuel()
{
    // Only a message is left to show: runChallenge waits for the duel to end before it emits
    // duelResult.
    toast(LocalizedText{QStringLiteral("PvP Challenge erfolgreich beendet!"), QStringLiteral("PvP challenge finished successfully!"),
                        QStringLiteral("¡Reto PvP finalizado con éxito!")});
}
