/*
 * Runs the hand-back of graded attempts and the results page's PDF exports as coroutines. The two
 * send operations reduce their attempts to a Delivery; deliver() then asks for the mode, repairs
 * the diagrams and shares the PDF, and notifies in the app. The two export operations call
 * InstructorPdfExports directly. Store access goes through the replaceable services() table, whose
 * default submissions read turns a live watch into a single list. The page can close while a
 * coroutine is suspended, so several awaits are followed by an isShown() check, and messages for a
 * closed page are dropped.
 */
#include "modules/instructor/screens/reports/instructor_corrections.h"

#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/screens/reports/instructor_pdf_exports.h"
#include "widgets/account_dialogs.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <coroutine>
#include <memory>

// GCC 12 flags coroutine frames that hold file-local types; a frame never leaves this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"

namespace {

using Submissions = QList<InstructorSubmission>;

// Resumes the waiting coroutine with the first list a submissions watch delivers.
struct FirstList {
    // The coroutine's FirstList is the owner; the listener holds only a weak_ptr, so a list
    // delivered after the coroutine has ended finds nothing to write to.
    struct Shared {
        std::optional<Submissions> value;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    // If the watch delivers during the call that opens it, the value is there before anything
    // waits: this gives true and the coroutine goes on without suspending. Otherwise
    // await_suspend() leaves the handle for the listener.
    bool await_ready() const { return shared->value.has_value(); }
    void await_suspend(std::coroutine_handle<> h) { shared->waiter = h; }
    Submissions await_resume() { return shared->value.value_or(Submissions()); }
};

// Opens the watch, waits for its first delivery and returns that list. The watch is a local of the
// coroutine, so it lasts until the list has been taken.
QCoro::Task<Submissions> readOnce(InstructorTest exam)
{
    FirstList first;
    std::weak_ptr<FirstList::Shared> weak = first.shared;
    InstructorTestStore::SubmissionsWatch watch =
        InstructorTestStore::watchSubmissions(exam.testId, [weak](const Submissions &list) {
            const auto shared = weak.lock();
            // Only the first list counts. A second one that arrives before the queued resume has
            // run finds the value set and is dropped, so the result cannot change and no second
            // resume is queued.
            if (!shared || shared->value)
                return;
            shared->value = list;
            // Resumed from the event loop: the watch is destroyed by the resumed coroutine, never
            // inside its own listener.
            if (const std::coroutine_handle<> h = std::exchange(shared->waiter, {}))
                QMetaObject::invokeMethod(QCoreApplication::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
        });
    // Without a watch no listener would resume this coroutine, so it answers with an empty list
    // instead of waiting. sendClassCorrections() then says that there is no submission.
    if (!watch)
        co_return Submissions();
    Submissions list = co_await first;
    co_return list;
}

InstructorCorrections::Services defaultServices()
{
    InstructorCorrections::Services s;
    s.readSubmissionsOnce = readOnce;
    s.instructorName = [] { return InstructorTestStore::currentNickname(); };
    s.sendToStudent = [](QString name, InstructorSubmission attempt, InstructorTest exam) {
        return InstructorTestStore::sendCorrectionToStudent(std::move(name), std::move(attempt), std::move(exam));
    };
    s.sendToAllSubmitted = [](QString name, Submissions attempts, InstructorTest exam) {
        return InstructorTestStore::sendCorrectionToAllSubmitted(std::move(name), std::move(attempts), std::move(exam));
    };
    s.repairDiagrams = [](Submissions attempts, InstructorTest exam) {
        return InstructorTestStore::repairDiagramSnapshotsFromSubmissions(std::move(attempts), std::move(exam));
    };
    return s;
}

// A message is dropped, not kept for later, when the item is no longer shown. The bar comes from
// InstructorPdfExports::services(), so replacing that entry redirects the messages of both
// classes.
void snack(const QPointer<QQuickItem> &item, const LocalizedText &text)
{
    if (isShown(item))
        InstructorPdfExports::services().snackBar(item, chooseAccountText(text));
}

void snackSent(const QPointer<QQuickItem> &item)
{
    snack(item, {QStringLiteral("Korrektur gesendet."), QStringLiteral("Correction sent."),
                 QStringLiteral("Corrección enviada.")});
}

void snackFailed(const QPointer<QQuickItem> &item, const QString &error)
{
    snack(item, LocalizedText{QStringLiteral("Senden fehlgeschlagen: "), QStringLiteral("Send failed: "),
                              QStringLiteral("Envío fallido: ")} +
                    error);
}

void snackNoSubmission(const QPointer<QQuickItem> &item)
{
    if (isShown(item))
        InstructorPdfExports::services().snackBar(item, InstructorPdfExports::noSubmissionText());
}

// The page's repair, else the store's; a changed task list becomes the page's exam. None when
// the page has gone meanwhile.
QCoro::Task<std::optional<InstructorTest>> repaired(InstructorCorrections::Page page, Submissions attempts)
{
    // Taken before the await, so the comparison below is against the exam as it was when the
    // repair began, even if the page's exam changes meanwhile.
    const InstructorTest current = page.currentExam();
    QCoro::Task<InstructorTest> repair = page.ensureDiagramsRepaired
                                             ? page.ensureDiagramsRepaired(attempts)
                                             : InstructorCorrections::services().repairDiagrams(attempts, current);
    InstructorTest exam = co_await std::move(repair);
    if (!isShown(page.item))
        co_return std::nullopt;
    // Only a different task list is written back. deliver() asks currentExam() again before it
    // notifies, and this is how the notification can carry the repaired tasks.
    if (exam.tasks != current.tasks && page.setCurrentExam)
        page.setCurrentExam(exam);
    co_return exam;
}

// "both" makes this and wantsApp() true, so deliver() runs its two blocks one after the other. The
// strings are the entry keys of pickSendMode() and have to match them.
bool wantsPdf(const QString &mode)
{
    return mode == u"pdf" || mode == u"both";
}

bool wantsApp(const QString &mode)
{
    return mode == u"app" || mode == u"both";
}

// An exception_ptr cannot be inspected directly, so the exception is thrown again to reach its
// text. Anything that is not a std::exception becomes the fixed English words.
QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// What a send hands over: the attempts, how their PDF is shared and how they are notified.
struct Delivery {
    // Used for the diagram repair; share and notify carry their own copies.
    Submissions attempts;
    std::function<QCoro::Task<bool>(QPointer<QQuickItem>, InstructorTest)> share;
    std::function<QCoro::Task<void>(QString, InstructorTest)> notify;
};

// Asks for the mode, then shares the PDF (after the diagram repair) and notifies in the app, in
// this order; a PDF that could not be written has shown its failure and nothing is sent then.
QCoro::Task<void> deliver(InstructorCorrections::Page page, Delivery delivery)
{
    // The question is asked outside the try, so a failure of the sheet reaches the caller instead
    // of a snack bar. Dismissing the sheet ends the send without a message.
    QCoro::Task<std::optional<QString>> asking = InstructorCorrections::pickSendMode(page.item);
    const std::optional<QString> mode = co_await std::move(asking);
    if (!mode || !isShown(page.item))
        co_return;
    std::exception_ptr failure;
    try {
        if (wantsPdf(*mode)) {
            QCoro::Task<std::optional<InstructorTest>> repair = repaired(page, delivery.attempts);
            const std::optional<InstructorTest> exam = co_await std::move(repair);
            if (!exam)
                co_return;
            QCoro::Task<bool> sharing = delivery.share(page.item, *exam);
            const bool shared = co_await std::move(sharing);
            // Leaves before the closing message: no file was written, and the share step has
            // reported that itself if the page was still shown.
            if (!shared)
                co_return;
        }
        if (wantsApp(*mode)) {
            QCoro::Task<QString> naming = InstructorCorrections::services().instructorName();
            const QString name = co_await std::move(naming);
            // The exam is asked for anew, since a PDF run may have given the page repaired tasks.
            // In "app" mode no repair has run and the page's exam goes out as it is.
            QCoro::Task<void> sending = delivery.notify(name, page.currentExam());
            co_await std::move(sending);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached when the chosen steps have finished or thrown; the early returns above skip it. With
    // "both", a notification that throws after the PDF was written still ends in the failure
    // message.
    if (failure)
        snackFailed(page.item, errorText(failure));
    else
        snackSent(page.item);
}

} // namespace

// Built on first use and kept until the program ends. resetServices() assigns into the same
// object, so a reference taken earlier stays valid and sees the defaults again.
InstructorCorrections::Services &InstructorCorrections::services()
{
    static Services s = defaultServices();
    return s;
}

void InstructorCorrections::resetServices()
{
    services() = defaultServices();
}

QCoro::Task<std::optional<QString>> InstructorCorrections::pickSendMode(QPointer<QQuickItem> page)
{
    const auto entry = [](const char *key, const char *icon, const LocalizedText &title) {
        return QVariantMap{{QStringLiteral("key"), QString::fromLatin1(key)},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)},
                           {QStringLiteral("title"), chooseAccountText(title)},
                           {QStringLiteral("subtitle"), QString()}};
    };
    const QVariantList entries{
        entry("pdf", "picture_as_pdf",
              {QStringLiteral("Nur PDF teilen"), QStringLiteral("Share PDF only"), QStringLiteral("Solo compartir PDF")}),
        entry("app", "notifications_active",
              {QStringLiteral("Nur in der App benachrichtigen"), QStringLiteral("Notify in app only"),
               QStringLiteral("Solo notificar en la app")}),
        entry("both", "send",
              {QStringLiteral("PDF teilen und in App senden"), QStringLiteral("Share PDF and notify in app"),
               QStringLiteral("Compartir PDF y notificar en la app")}),
    };
    const QString title = chooseAccountText(
        {QStringLiteral("Korrektur senden"), QStringLiteral("Send correction"), QStringLiteral("Enviar corrección")});
    const QString subtitle = chooseAccountText({QStringLiteral("PDF teilen und/oder in der App benachrichtigen"),
                                                QStringLiteral("Share PDF and/or notify in the app"),
                                                QStringLiteral("Compartir PDF y/o notificar en la app")});
    QCoro::Task<std::optional<QString>> sheet = InstructorPdfExports::services().pickChoice(page, title, subtitle, entries);
    const std::optional<QString> mode = co_await std::move(sheet);
    co_return mode;
}

// The submitted check comes first, so for an unsubmitted attempt the mode sheet never opens.
QCoro::Task<void> InstructorCorrections::sendStudentCorrection(Page page, InstructorSubmission attempt)
{
    if (!attempt.isSubmitted()) {
        snackNoSubmission(page.item);
        co_return;
    }
    Delivery delivery;
    delivery.attempts = {attempt};
    // The exam arrives already repaired from deliver(); shareStudent() runs the repair of its own
    // services on it once more before building the PDF.
    delivery.share = [attempt](QPointer<QQuickItem> item, InstructorTest exam) {
        return InstructorPdfExports::shareStudent(item, attempt, exam);
    };
    delivery.notify = [attempt](QString name, InstructorTest exam) {
        return services().sendToStudent(name, attempt, exam);
    };
    QCoro::Task<void> sending = deliver(page, std::move(delivery));
    co_await std::move(sending);
}

// Reads the attempts from the store instead of taking them from the page. No try surrounds the
// read, so its failure goes to the caller, unlike in exportClassPdf().
QCoro::Task<void> InstructorCorrections::sendClassCorrections(Page page)
{
    QCoro::Task<Submissions> reading = services().readSubmissionsOnce(page.currentExam());
    const Submissions all = co_await std::move(reading);
    if (!isShown(page.item))
        co_return;
    // Of five attempts with two unsubmitted, three remain, and the same three go to the repair,
    // the PDF and the notification.
    Submissions submitted;
    for (const InstructorSubmission &s : all)
        if (s.isSubmitted())
            submitted.append(s);
    if (submitted.isEmpty()) {
        snackNoSubmission(page.item);
        co_return;
    }
    Delivery delivery;
    delivery.attempts = submitted;
    delivery.share = [submitted](QPointer<QQuickItem> item, InstructorTest exam) {
        return InstructorPdfExports::shareClass(item, submitted, exam);
    };
    delivery.notify = [submitted](QString name, InstructorTest exam) {
        return services().sendToAllSubmitted(name, submitted, exam);
    };
    QCoro::Task<void> sending = deliver(page, std::move(delivery));
    co_await std::move(sending);
}

QCoro::Task<void> InstructorCorrections::exportClassPdf(Page page)
{
    std::exception_ptr failure;
    try {
        QCoro::Task<Submissions> reading = services().readSubmissionsOnce(page.currentExam());
        const Submissions all = co_await std::move(reading);
        if (!isShown(page.item))
            co_return;
        QCoro::Task<std::optional<InstructorTest>> repair = repaired(page, all);
        const std::optional<InstructorTest> exam = co_await std::move(repair);
        if (!exam)
            co_return;
        // The whole list is passed on, unsubmitted attempts included; the export filters them out
        // with submittedSorted().
        QCoro::Task<void> exporting = InstructorPdfExports::exportClassChoose(page.item, all, *exam);
        co_await std::move(exporting);
    } catch (...) {
        failure = std::current_exception();
    }
    // Only a failure is reported here, because writeReport() already shows the outcome of a
    // finished write.
    if (failure)
        snack(page.item, LocalizedText{QStringLiteral("PDF-Export fehlgeschlagen: "), QStringLiteral("PDF export failed: "),
                                       QStringLiteral("Error al exportar PDF: ")} +
                             errorText(failure));
}

// Works with a bare item instead of a Page, so a repair made inside the export reaches the PDF but
// is not written back to the page's exam.
QCoro::Task<void> InstructorCorrections::exportStudentPdf(QPointer<QQuickItem> item, InstructorSubmission attempt,
                                                          InstructorTest exam)
{
    std::exception_ptr failure;
    try {
        QCoro::Task<void> exporting = InstructorPdfExports::exportStudentChoose(item, std::move(attempt), std::move(exam));
        co_await std::move(exporting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        snack(item, LocalizedText{QStringLiteral("PDF-Export fehlgeschlagen: "), QStringLiteral("PDF export failed: "),
                                  QStringLiteral("Error al exportar PDF: ")} +
                        errorText(failure));
}

#pragma GCC diagnostic pop
