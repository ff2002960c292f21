/*
 * Runs a quiz duel between two players through one stored record. The challenger's half draws and
 * arranges the questions, stores their ids and answer orders, plays, and then opens the duel; the
 * opponent's half rebuilds the same questions from the record, plays them and decides the outcome.
 * The status orders the steps: kChallengerPlaying, then kWaitingForOpponent, the one state that
 * can be accepted, then kFinished. Questions, answer orders and chosen answers are matched by
 * position, so none of these lists may be sorted or filtered on its own. Both halves play through
 * a Player, whose empty result means the quiz was left.
 */
#include "services/social/duel_records.h"

#include "services/accounts/nickname_format.h"
#include "services/quiz_persistence.h"
#include "services/quiz_provider.h"
#include "services/social/friend_list.h"
#include "services/social/notification_records.h"
#include "utils/async_util.h"
#include "utils/debug_log.h"
#include "utils/seeded_random.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

// GCC 12 flags coroutine frames that hold file-local types; a frame never leaves this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"

using social::SocialError;

namespace Duel {

namespace {

// The id is appended as it stands, so it must be a plain document id, such as the one addRecord
// returned.
QString challengePath(const QString &id)
{
    return QString::fromLatin1(kCollection) + QLatin1Char('/') + id;
}

// One generator, seeded from the clock at its first use, serves both halves of a duel. Its
// shuffles cannot be repeated on the other device, which is why the drawn ids and answer orders
// travel in the record.
SeededRandom &random()
{
    static SeededRandom r = SeededRandom::fromClock();
    return r;
}

// Keeps the order of the values, since entry i belongs to question i of the duel.
cloud::Value intArray(const QList<int> &values)
{
    cloud::Array a;
    for (int v : values)
        a.emplace_back(v);
    return cloud::Value(std::move(a));
}

// The fallback of -1 keeps an entry's place in the list while giving an index that scoreOf counts
// as wrong; dropping the entry would shift the later answers onto other questions.
QList<int> intList(const cloud::Value &v)
{
    QList<int> out;
    for (const cloud::Value &e : v.toArray())
        out << int(e.toInt(-1));
    return out;
}

// Falls back to the uid when the profile has no nickname or reading it throws, so a missing name
// does not stop a duel. The uid is taken by reference and read again after the wait, so the caller
// must keep it alive until the task ends.
QCoro::Task<QString> challengerNickname(const QString &uid)
{
    try {
        const cloud::DocSnapshot doc = co_await CloudStore::instance().get(QStringLiteral("users/") + uid);
        const QString nickname = social::text(doc.data, "nickname");
        if (!nickname.isEmpty())
            co_return nickname;
    } catch (const std::exception &) {
    }
    co_return uid;
}

// Takes the record by value so that the coroutine frame owns it while the caller waits under a
// time limit.
QCoro::Task<QString> addRecord(cloud::Map record)
{
    co_return co_await CloudStore::instance().add(QString::fromLatin1(kCollection), std::move(record));
}

// For input the user can correct, such as an unknown opponent; it carries no challenge id.
StartReport invalid(LocalizedText message)
{
    return {StartReport::Kind::invalid, std::move(message), {}};
}

// For a start that broke off for another reason, such as a missing sign-in or an exception from
// the store or the player.
StartReport failed(LocalizedText message)
{
    return {StartReport::Kind::failed, std::move(message), {}};
}

} // namespace

// The German wording is kAllQuestions itself, so label and constant stay the same text.
LocalizedText allQuestionsLabel()
{
    return {QString::fromUtf8(kAllQuestions), QStringLiteral("Random (ALL QUESTIONS)"),
            QStringLiteral("Aleatorio (TODAS LAS PREGUNTAS)")};
}

// Accepts the label in each of the three languages, whichever one the stored category was written
// in.
bool isAllQuestions(const QString &category)
{
    const LocalizedText label = allQuestionsLabel();
    return category == label.de || category == label.en || category == label.es;
}

// A missing category yields an empty list. A missing exam yields an empty list too, unless
// unlabelledWithoutExam is set: then the questions without a pruefung are taken. The order of the
// input is kept; shuffling and cutting are left to the caller.
QList<QuestionPtr> pool(const QList<QuestionPtr> &questions, QuizMode mode, const std::optional<QString> &category,
                        const std::optional<QString> &exam, bool unlabelledWithoutExam)
{
    QList<QuestionPtr> out;
    if (mode == QuizMode::category) {
        if (!category)
            return out;
        if (*category == QLatin1String(kAllQuestions))
            return questions;
        for (const QuestionPtr &q : questions) {
            if (q->kategorie == *category)
                out << q;
        }
        return out;
    }
    if (!exam && !unlabelledWithoutExam)
        return out;
    for (const QuestionPtr &q : questions) {
        // With an exam set, a question without a pruefung does not match, because an empty
        // optional is unequal to a value.
        if (exam ? q->pruefung == *exam : !q->pruefung)
            out << q;
    }
    return out;
}

// Entry i of the result is the original position of the answer shown at place i. For three
// answers, [2, 0, 1] shows the third answer first, then the first, then the second. A question
// without answers gives an empty order.
QList<int> generateAnswerOrder(const Question &question, SeededRandom &r)
{
    QList<int> order;
    for (int i = 0; i < question.antworten.size(); ++i)
        order << i;
    r.shuffle(order);
    return order;
}

// Two questions with the orders [2, 0, 1] and [1, 0] become the text "[[2,0,1],[1,0]]". Firestore
// takes no array directly inside another array, so the nested lists are stored as one string.
QString answerOrderText(const QList<QList<int>> &orders)
{
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const QList<int> &order : orders) {
        nlohmann::ordered_json inner = nlohmann::ordered_json::array();
        for (int v : order)
            inner.push_back(v);
        j.push_back(inner);
    }
    return QString::fromStdString(j.dump());
}

// Reads both the JSON text written by answerOrderText and a real nested array. It is all or
// nothing: one malformed entry discards every order, since skipping it would move the later orders
// to the wrong questions. An empty result makes the acceptance shuffle the answers itself and
// count no points for the challenger.
QList<QList<int>> parseAnswerOrder(const cloud::Value &stored)
{
    QList<QList<int>> out;
    try {
        if (stored.isString()) {
            // Text that is not JSON throws here and ends in the empty result below.
            const nlohmann::ordered_json j = nlohmann::ordered_json::parse(stored.toString().toStdString());
            if (!j.is_array())
                return {};
            for (const auto &inner : j) {
                if (!inner.is_array())
                    return {};
                QList<int> order;
                for (const auto &v : inner) {
                    if (!v.is_number_integer())
                        return {};
                    order << v.get<int>();
                }
                out << order;
            }
            return out;
        }
        if (stored.isArray()) {
            for (const cloud::Value &inner : stored.toArray()) {
                if (!inner.isArray())
                    return {};
                QList<int> order;
                for (const cloud::Value &v : inner.toArray()) {
                    if (!v.isInt())
                        return {};
                    order << int(v.toInt());
                }
                out << order;
            }
            return out;
        }
    } catch (const std::exception &) {
    }
    return {};
}

// Positions outside the question's answers are dropped, which can happen when the order was stored
// for a differently sized list. With four answers, [3, 9, 0] gives the fourth and the first.
QList<Answer> applyAnswerOrder(const Question &question, const QList<int> &order)
{
    QList<Answer> out;
    for (int position : order) {
        if (position >= 0 && position < question.antworten.size())
            out << question.antworten.at(position);
    }
    return out;
}

// Builds a new question instead of rearranging the given one, because catalogue questions are
// shared pointers and a changed answer order would show up wherever else they are used. A field
// not copied here keeps its default in the duel.
QuestionPtr duelQuestion(const Question &question, QList<Answer> answers)
{
    auto q = std::make_shared<Question>();
    q->id = question.id;
    q->frage = question.frage;
    q->kategorie = question.kategorie;
    q->loesung = question.loesung;
    q->pruefung = question.pruefung;
    q->bild = question.bild;
    q->antworten = std::move(answers);
    return q;
}

// The answers are indices into the arranged order, not the catalogue order, so the questions must
// already have passed through applyAnswerOrder. Counting stops at the shorter list, and an index
// out of range earns nothing: with the answers [1, -1] and the second answer of the first question
// correct, the score is 1.
int scoreOf(const QList<QuestionPtr> &arranged, const QList<int> &answers)
{
    int score = 0;
    for (qsizetype i = 0; i < arranged.size() && i < answers.size(); ++i) {
        const int k = answers.at(i);
        if (k >= 0 && k < arranged.at(i)->antworten.size() && arranged.at(i)->antworten.at(k).korrekt)
            ++score;
    }
    return score;
}

namespace {

// Holds an empty player until setQuizScreenPlayer has been called.
Player &installedPlayer()
{
    static Player player;
    return player;
}

} // namespace

void setQuizScreenPlayer(Player player)
{
    installedPlayer() = std::move(player);
}

// Without an installed player it returns one that ends at once with no result, which both halves
// treat as a quiz that was left. That stand-by lambda is a coroutine and captures nothing, so it
// does not depend on the lambda object outliving the call.
Player quizScreenPlayer()
{
    if (const Player &player = installedPlayer())
        return player;
    return [](Play) -> QCoro::Task<std::optional<QuizResult>> { co_return std::nullopt; };
}

// Here a is the opponent's score and b the challenger's; the title and body address the opponent.
// With a = 7 and b = 5 the opponent gets "win", the challenger "lose", and the body ends in
// "gewonnen! Score: 7:5".
Outcome decide(int a, int b, const QString &challengerName)
{
    Outcome o;
    o.opponentScore = a;
    o.challengerScore = b;
    // Begins with the exclamation mark because it is appended directly to the end of each sentence
    // below.
    const QString score = QStringLiteral("! Score: ") + QString::number(a) + QLatin1Char(':') + QString::number(b);
    if (a > b) {
        o.opponentResult = QStringLiteral("win");
        o.challengerResult = QStringLiteral("lose");
        o.defenderTitle = QStringLiteral("GEWONNEN!");
        o.defenderBody = QStringLiteral("Du hast gegen ") + challengerName + QStringLiteral(" gewonnen") + score;
    } else if (a < b) {
        o.opponentResult = QStringLiteral("lose");
        o.challengerResult = QStringLiteral("win");
        o.defenderTitle = QStringLiteral("VERLOREN!");
        o.defenderBody = QStringLiteral("Du hast gegen ") + challengerName + QStringLiteral(" verloren") + score;
    } else {
        o.opponentResult = o.challengerResult = QStringLiteral("draw");
        o.defenderTitle = QStringLiteral("UNENTSCHIEDEN!");
        o.defenderBody = QStringLiteral("Unentschieden gegen ") + challengerName + score;
    }
    return o;
}

// --- the challenger's start ------------------------------------------------------------------

QCoro::Task<StartReport> start(StartInput in, Player play, std::function<bool()> stillOpen,
                               std::function<void()> beforePlay)
{
    // A caller that passes no stillOpen counts as open. The lambda refers to the parameter, which
    // lives in the coroutine frame and so survives the waits.
    auto open = [&] { return !stillOpen || stillOpen(); };
    const QString opponent = in.opponent.trimmed();
    // The dialog needs just an opponent here: a missing category shows up later as an empty draw,
    // and a missing exam draws the questions without one. The other entry must have its selection,
    // which is dereferenced when the record is filled.
    if (in.fromDialog) {
        if (opponent.isEmpty())
            co_return invalid({QStringLiteral("Bitte gib einen Gegnernamen ein."), QStringLiteral("Please enter an opponent name."),
                               QStringLiteral("Introduce un nombre de oponente.")});
    } else {
        if (opponent.isEmpty())
            co_return invalid({QStringLiteral("Bitte wähle einen Gegner aus."), QStringLiteral("Please select an opponent."),
                               QStringLiteral("Selecciona un oponente.")});
        if (in.mode == QuizMode::category && !in.category)
            co_return invalid({QStringLiteral("Bitte wähle eine Kategorie."), QStringLiteral("Please select a category."),
                               QStringLiteral("Selecciona una categoría.")});
        if (in.mode == QuizMode::exam && !in.exam)
            co_return invalid({QStringLiteral("Bitte wähle eine Prüfung."), QStringLiteral("Please select an exam."),
                               QStringLiteral("Selecciona un examen.")});
    }
    const LocalizedText errorPrefix{QStringLiteral("Fehler: "), QStringLiteral("Error: "), QStringLiteral("Error: ")};

    QString challengeId;
    QList<QuestionPtr> questions;
    QString challengerName;
    QString opponentUid;
    QString uid;
    // Everything up to the finished question list sits in this block, so an exception from a store
    // read becomes a failed report instead of reaching the caller.
    try {
        const std::optional<QString> signedIn = social::currentUid();
        if (!signedIn)
            co_return failed({QStringLiteral("Du musst eingeloggt sein."), QStringLiteral("You must be signed in."),
                              QStringLiteral("Debes haber iniciado sesión.")});
        uid = *signedIn;

        const LocalizedText unknownOpponent{QStringLiteral("Gegner existiert nicht!"), QStringLiteral("Opponent does not exist!"),
                                  QStringLiteral("¡El oponente no existe!")};
        // Only a well-formed nickname may become a document id.
        const std::optional<QString> key = nicknameDocumentKey(opponent);
        if (!key)
            co_return invalid(unknownOpponent);
        // The nickname's document maps the name to a uid, so one read both proves that the
        // opponent exists and finds the account.
        const cloud::DocSnapshot entry = co_await CloudStore::instance().get(QStringLiteral("nicknames/") + *key);
        if (!entry.exists)
            co_return invalid(unknownOpponent);
        opponentUid = social::text(entry.data, "uid");
        // A duel without an opponent id could never be accepted: both entries refuse it.
        if (opponentUid.isEmpty())
            co_return invalid({QStringLiteral("Gegner konnte nicht gefunden werden."),
                               QStringLiteral("Opponent could not be found."),
                               QStringLiteral("No se pudo encontrar al oponente.")});
        // The document's id is stored as the name, not the text the user typed.
        const QString opponentName = entry.id;

        challengerName = co_await challengerNickname(uid);

        QList<QuestionPtr> drawn = pool(QuizProvider::instance()->questions(), in.mode, in.category, in.exam, in.fromDialog);
        // Shuffling comes before the cut, so the kept questions are a random sample and not the
        // head of the catalogue.
        random().shuffle(drawn);
        // With 30 matches and a count of 10, ten remain; with fewer matches than asked for, all
        // are kept. A count of 0 or below gives an empty list and the report below. The std::max
        // matters because mid reads a length of -1 as everything.
        if (drawn.size() > in.questionCount)
            drawn = drawn.mid(0, std::max(0, in.questionCount));
        if (drawn.isEmpty())
            co_return invalid({QStringLiteral("Keine passenden Fragen gefunden!"), QStringLiteral("No matching questions found!"),
                               QStringLiteral("¡No se encontraron preguntas coincidentes!")});
        // Runs parallel to drawn: orders.at(i) belongs to drawn.at(i), both in the record and in
        // the questions built further down.
        QList<QList<int>> orders;
        for (const QuestionPtr &q : drawn)
            orders << generateAnswerOrder(*q, random());

        QStringList ids;
        for (const QuestionPtr &q : drawn)
            ids << q->id;
        // The count stored is that of the questions really drawn, which can be lower than
        // requested. With the status kChallengerPlaying the opponent cannot accept yet.
        cloud::Map record{{"challengerUid", uid},
                          {"opponentUid", opponentUid},
                          {"challengerName", challengerName},
                          {"opponentName", opponentName},
                          {"questionCount", int(drawn.size())},
                          {"questionIds", cloud::Value::fromStringList(ids)},
                          {"answerOrder", answerOrderText(orders)},
                          {"secondsPerQuestion", in.secondsPerQuestion},
                          {"status", kChallengerPlaying},
                          {"createdAt", cloud::Value::serverTimestamp()}};
        // The checks at the top guarantee these values for this entry. A duel from the dialog
        // stores neither; the opponent rebuilds it from questionIds alone.
        if (!in.fromDialog) {
            if (in.mode == QuizMode::category)
                record["category"] = *in.category;
            else
                record["exam"] = *in.exam;
        }
        // A duel that the store has not taken cannot be played: the opponent would never see it.
        try {
            // The record is moved away here and must not be read afterwards.
            QCoro::Task<QString> adding = addRecord(std::move(record));
            challengeId = co_await withTimeout(std::move(adding), kAddTimeoutMs);
        } catch (const std::exception &e) {
            // A timeout gets a fixed wording; other errors are described by social::errorText.
            const QString reason = dynamic_cast<const TimeoutError *>(&e) ? QStringLiteral("Firestore-Challenge Timeout")
                                                                           : social::errorText(e);
            if (in.fromDialog)
                logDebug(QStringLiteral("Fehler beim Erstellen der PvP-Challenge: ") + reason);
            else
                qDebug().noquote() << QStringLiteral("PvP Challenge erstellen fehlgeschlagen: ") + reason;
            co_return failed(LocalizedText{QStringLiteral("Challenge konnte nicht erstellt werden: "),
                                 QStringLiteral("Challenge could not be created: "),
                                 QStringLiteral("No se pudo crear el reto: ")}
                             + reason);
        }
        if (in.fromDialog)
            logDebug(QStringLiteral("PvP-Challenge erstellt, Benachrichtigung wird nach Quiz-Ende gesendet"));

        // The challenger plays copies arranged by the stored orders, the same arrangement the
        // acceptance rebuilds, so an answer index means the same answer on both sides.
        for (qsizetype i = 0; i < drawn.size(); ++i)
            questions << duelQuestion(*drawn.at(i), applyAnswerOrder(*drawn.at(i), orders.at(i)));
    } catch (const std::exception &e) {
        co_return failed(errorPrefix + social::errorText(e));
    }
    // The waits above may have outlasted the page that began the duel. The record exists by now,
    // so the report carries its id.
    if (!open())
        co_return StartReport{StartReport::Kind::abandoned, {}, challengeId};
    // Runs after the last check that can end the start early, so a caller can close its own page
    // here knowing that play follows.
    if (beforePlay)
        beforePlay();

    // Only the selection that fits the mode is passed on, even if the input holds both.
    Play p;
    p.challengeId = challengeId;
    if (in.mode == QuizMode::category)
        p.category = in.category;
    else
        p.exam = in.exam;
    p.questions = questions;
    p.secondsPerQuestion = in.secondsPerQuestion;
    std::optional<QuizResult> result;
    try {
        QCoro::Task<std::optional<QuizResult>> playing = play(std::move(p));
        result = co_await std::move(playing);
    } catch (const std::exception &e) {
        if (in.fromDialog) {
            logError(QStringLiteral("beim Quiz-Start: ") + social::errorText(e));
            co_return failed(LocalizedText{QStringLiteral("Fehler beim Starten des Quiz: "), QStringLiteral("Error starting quiz: "),
                                 QStringLiteral("Error al iniciar el quiz: ")}
                             + social::errorText(e));
        }
        co_return failed(errorPrefix + social::errorText(e));
    }

    const QString path = challengePath(challengeId);
    // No result means the challenger left the quiz. Neither kCancelled nor the earlier
    // kChallengerPlaying can be accepted, so the opponent cannot enter an unplayed duel. A failed
    // update is ignored, because the report is the same either way.
    if (!result) {
        if (!in.fromDialog) {
            try {
                cloud::Map cancelled{{"status", kCancelled}};
                co_await CloudStore::instance().update(path, std::move(cancelled));
            } catch (const std::exception &) {
            }
        }
        co_return StartReport{StartReport::Kind::abandoned, {}, challengeId};
    }

    bool updated = true;
    try {
        // Answers, score and the new status go out in one update, so whoever sees
        // kWaitingForOpponent also finds the challenger's answers to count.
        cloud::Map fields{{"challengerAnswers", intArray(result->answerIndices)},
                          {"challengerScore", result->score},
                          {"status", kWaitingForOpponent}};
        co_await CloudStore::instance().update(path, std::move(fields));
    } catch (const std::exception &e) {
        updated = false;
        if (in.fromDialog)
            logError(QStringLiteral("beim Firestore-Update: ") + social::errorText(e));
        else
            qDebug().noquote() << QStringLiteral("PvP Score-Update Fehler: ") + social::errorText(e);
    }
    if (updated || !in.fromDialog) {
        // Asked again because the sign-in may have ended while the quiz was running.
        if (social::currentUid()) {
            try {
                // The score is already dealt with at this point, so a push that fails is logged
                // and does not turn the start into a failure.
                co_await NotificationRecords::addPush(
                    NotificationRecords::pvpChallengePush(uid, opponentUid, challengerName, challengeId));
                if (in.fromDialog)
                    logDebug(QStringLiteral("PvP-Push Request erstellt für: ") + opponentUid);
            } catch (const std::exception &e) {
                if (in.fromDialog)
                    logDebug(QStringLiteral("Fehler beim PvP-Push: ") + social::errorText(e));
                else
                    qDebug().noquote() << QStringLiteral("PvP Push Request Fehler: ") + social::errorText(e);
            }
        }
        if (in.fromDialog && updated)
            logDebug(QStringLiteral("PvP-Challenge-Benachrichtigung gesendet an: ") + opponentUid);
    }
    // Both entries report the duel as sent; the one from the dialog carries no message text.
    if (in.fromDialog)
        co_return StartReport{StartReport::Kind::sent, {}, challengeId};
    co_return StartReport{StartReport::Kind::sent,
                          {QStringLiteral("Herausforderung gesendet! Der Gegner wird benachrichtigt."),
                           QStringLiteral("Challenge sent! The opponent will be notified."),
                           QStringLiteral("¡Reto enviado! Se notificará al oponente.")},
                          challengeId};
}

// --- the opponent's acceptance ------------------------------------------------------------

QCoro::Task<std::optional<Outcome>> accept(QString challengeId, Player play)
{
    // Unlike the start, the acceptance signals refusals by throwing SocialError, so the caller
    // must catch; an empty return value is kept for a quiz that was left.
    const std::optional<QString> uid = social::currentUid();
    if (!uid)
        throw SocialError(QStringLiteral("Nicht eingeloggt"));
    // The inbox's snapshot may be stale: decide on the stored document.
    const cloud::DocSnapshot doc = co_await CloudStore::instance().get(challengePath(challengeId));
    // Refers into doc, which stays in the coroutine frame until the end, so it remains valid
    // across the waits below.
    const cloud::Map &d = doc.data;
    // The duel must exist, be addressed to this account and be open. Once kFinished has been
    // stored, a second acceptance is refused here.
    if (!doc.exists || social::text(d, "opponentUid") != *uid
        || social::text(d, "status") != QLatin1String(kWaitingForOpponent))
        throw SocialError(QStringLiteral("Diese Herausforderung wartet nicht auf dich"));
    // Checked before playing because the outcome texts and the saved match need the name; failing
    // afterwards would cost the opponent a played quiz.
    const std::optional<QString> challengerName = social::optionalText(d, "challengerName");
    if (!challengerName)
        throw SocialError(QStringLiteral("Herausforderung ohne Namen des Herausforderers"));
    const std::optional<QString> category = social::optionalText(d, "category");
    const std::optional<QString> exam = social::optionalText(d, "exam");
    const QStringList ids = doc.value(QStringLiteral("questionIds")).toStringList();
    const QList<QList<int>> orders = parseAnswerOrder(doc.value(QStringLiteral("answerOrder")));

    // The challenger's questions may be banned on this device: look in the whole catalogue.
    const QList<QuestionPtr> catalogue = QuizProvider::instance()->allQuestions();
    QList<QuestionPtr> picked;
    if (!ids.isEmpty()) {
        QHash<QString, QuestionPtr> byId;
        for (const QuestionPtr &q : catalogue) {
            // The first question with an id wins; insert alone would replace it with a later
            // duplicate.
            if (!byId.contains(q->id))
                byId.insert(q->id, q);
        }
        // Follows the order of the stored ids, as the answer orders and the challenger's answers
        // are matched by index. A missing question therefore ends the acceptance: skipping the
        // second of three would set the third against the second's order and answer.
        for (const QString &id : ids) {
            const QuestionPtr q = byId.value(id);
            if (!q)
                throw SocialError(QStringLiteral("Die Frage ") + id
                                  + QStringLiteral(" fehlt im Fragenkatalog dieses Geräts. Bitte aktualisiere die App."));
            picked << q;
        }
    } else if (!category) {
        // Records without question ids are rebuilt from their selection, in catalogue order; a
        // category takes precedence over an exam.
        if (!exam)
            throw SocialError(QStringLiteral("Keine Kategorie oder Prüfung in der Challenge gefunden"));
        for (const QuestionPtr &q : catalogue) {
            if (q->pruefung == *exam)
                picked << q;
        }
    } else {
        for (const QuestionPtr &q : catalogue) {
            if (isAllQuestions(*category) || q->kategorie == *category)
                picked << q;
        }
    }
    if (picked.isEmpty())
        throw SocialError(QStringLiteral("Keine passenden Fragen gefunden"));

    QList<QuestionPtr> arranged;
    for (qsizetype i = 0; i < picked.size(); ++i) {
        QList<Answer> answers;
        // Questions beyond the stored orders are still played, with their answers freshly
        // shuffled.
        if (i < orders.size()) {
            answers = applyAnswerOrder(*picked.at(i), orders.at(i));
        } else {
            answers = picked.at(i)->antworten;
            random().shuffle(answers);
        }
        arranged << duelQuestion(*picked.at(i), answers);
    }
    // The challenger's score is counted again on the questions as the challenger saw them; a
    // question without a stored order was not seen in a known order and counts as wrong.
    const QList<int> challengerAnswers = intList(doc.value(QStringLiteral("challengerAnswers")));
    // With five questions and three stored orders, only the first three can score for the
    // challenger; without orders the score is 0.
    const int b = scoreOf(arranged.mid(0, std::min(arranged.size(), orders.size())), challengerAnswers);

    Play p;
    p.challengeId = challengeId;
    p.category = category;
    p.exam = exam;
    p.questions = arranged;
    const cloud::Value &seconds = doc.value(QStringLiteral("secondsPerQuestion"));
    // A missing, non-numeric or non-positive time leaves the default of Play in place.
    if (seconds.isNumber() && seconds.toInt() > 0)
        p.secondsPerQuestion = int(seconds.toInt());
    p.isOpponent = true;
    // The player receives the recounted score, the same number that decides the outcome below.
    p.challengerScore = b;
    QCoro::Task<std::optional<QuizResult>> playing = play(std::move(p));
    const std::optional<QuizResult> result = co_await std::move(playing);
    // Leaving the quiz writes nothing, so this call leaves the duel waiting and it can be accepted
    // again.
    if (!result)
        co_return std::nullopt;

    const int a = result->score;
    // A failed save is only logged: the opponent has played and still gets the outcome, the saved
    // match and the notices to the challenger.
    try {
        cloud::Map fields{{"opponentAnswers", intArray(result->answerIndices)},
                          {"opponentScore", a},
                          {"status", kFinished},
                          {"finishedAt", cloud::Value::serverTimestamp()}};
        co_await CloudStore::instance().update(challengePath(challengeId), std::move(fields));
    } catch (const std::exception &e) {
        logDebug(QStringLiteral("PvP-Ergebnis nicht gespeichert: ") + social::errorText(e));
    }
    const Outcome outcome = decide(a, b, *challengerName);

    // The account is looked up anew after the quiz; if nobody is signed in any more, the outcome
    // is returned without a saved match or notices.
    const std::optional<QString> me = social::currentUid();
    if (me) {
        co_await QuizPersistence::addPvpMatch(challengeId, a, *challengerName, outcome.opponentResult, b, *me);
        const QString challengerUid = social::text(d, "challengerUid");
        if (!challengerUid.isEmpty()) {
            // This is the opponent's own name as the challenger will read it: from the record,
            // else the current nickname, else a general word.
            QString name = social::text(d, "opponentName");
            if (name.isEmpty())
                name = FriendList::instance()->nickname().value_or(QStringLiteral("Gegner"));
            // The notice is written from the challenger's side, so the challenger's score comes
            // first: with a = 7 and b = 5 it carries "lose", 5 and 7.
            try {
                co_await NotificationRecords::add(NotificationRecords::pvpResult(challengerUid, *me, challengeId,
                                                                                 outcome.challengerResult, b, a, name));
            } catch (const std::exception &e) {
                logDebug(QStringLiteral("PvP-Ergebnis-Benachrichtigung fehlgeschlagen: ") + social::errorText(e));
            }
            // Has its own try block, so the push is still attempted when the notification above
            // could not be stored.
            try {
                co_await NotificationRecords::addPush(NotificationRecords::pvpResultPush(
                    *me, challengerUid, challengeId, outcome.challengerResult, b, a, name));
            } catch (const std::exception &e) {
                logDebug(QStringLiteral("PvP-Ergebnis-Push fehlgeschlagen: ") + social::errorText(e));
            }
        }
    }
    co_return outcome;
}

} // namespace Duel

#pragma GCC diagnostic pop
