/*
 * Supplies the exam simulation page with its texts for the chosen exam and track, and turns a
 * start into a stored test that opens in the runner. start() goes straight to prepareAndStart()
 * when a user is signed in; otherwise it asks for a login and leaves the decision to
 * loginDialogClosed(). m_preparing is set for that whole stretch and blocks a second start. The
 * preparation loads the question bank, generates the exam, stores it and compares the task counts
 * before it opens the runner; a failure on the way ends in a toast.
 */
#include "modules/exam_sim/screens/exam_sim_screen.h"

#include "modules/exam_sim/services/ap1_exam_generator.h"
#include "modules/exam_sim/services/ap2_exam_generator.h"
#include "modules/instructor/services/solo_course_store.h"
#include "modules/instructor/solo_check_navigation.h"
#include "services/cloud/cloud_auth.h"
#include "services/quiz_question_bank.h"
#include "utils/run_detached.h"
#include "widgets/screen_support.h"

#include <QPointer>

namespace {

// An empty uid counts as signed out, just like a missing one.
bool signedIn()
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    return uid && !uid->isEmpty();
}

// A CloudError brings its own message; the text of other exceptions is read as UTF-8.
QString describe(const std::exception &e)
{
    if (const auto *cloudError = dynamic_cast<const veltaro::cloud::CloudError *>(&e))
        return cloudError->message();
    return QString::fromUtf8(e.what());
}

// The refusals of the start, worded as state errors are everywhere in the app.
class StartRefusal : public std::runtime_error {
public:
    // toStdString() writes UTF-8, which describe() reads back, so the umlaut in "unvollständig"
    // survives the trip through what().
    explicit StartRefusal(const QString &what) : std::runtime_error(QStringLiteral("Bad state: %1").arg(what).toStdString()) {}
};

QVariantMap fact(const char *label, const QString &value)
{
    return {{QStringLiteral("label"), QString::fromUtf8(label)}, {QStringLiteral("value"), value}};
}

} // namespace

ExamSimScreenModel::ExamSimScreenModel(QObject *parent) : QObject(parent) {}

void ExamSimScreenModel::setExam(const QString &exam)
{
    // Only the exact text "ap2" selects AP2; anything else, even "AP2" or an empty string, means
    // AP1.
    const ExamSim::Exam next = exam == QLatin1String("ap2") ? ExamSim::Exam::ap2 : ExamSim::Exam::ap1;
    if (next == m_exam)
        return;
    m_exam = next;
    Q_EMIT setupChanged();
}

void ExamSimScreenModel::setTrack(const QString &track)
{
    // As with the exam, there is no error for unknown text: all but "ae" means FiSi.
    const Ap2SimTrack next = track == QLatin1String("ae") ? Ap2SimTrack::ae : Ap2SimTrack::fisi;
    if (next == m_track)
        return;
    m_track = next;
    Q_EMIT setupChanged();
}

void ExamSimScreenModel::setPreparing(bool preparing)
{
    if (m_preparing == preparing)
        return;
    m_preparing = preparing;
    Q_EMIT preparingChanged();
}

QString ExamSimScreenModel::appBarTitle() const
{
    // The exam is asked first, since the track counts for AP2 only; the other texts that depend on
    // the track do the same.
    if (m_exam == ExamSim::Exam::ap1)
        return QStringLiteral("AP1-Prüfungssimulation");
    return m_track == Ap2SimTrack::ae ? QStringLiteral("AP2 AE – Prüfungssimulation") : QStringLiteral("AP2 FiSi – Prüfungssimulation");
}

QString ExamSimScreenModel::heading() const
{
    if (m_exam == ExamSim::Exam::ap1)
        return QStringLiteral("Einrichten eines IT-gestützten Arbeitsplatzes");
    return m_track == Ap2SimTrack::ae
        ? QStringLiteral("Planen eines Softwareproduktes & Entwicklung/Umsetzung von Algorithmen")
        : QStringLiteral("Konzeption/Administration von IT-Systemen & Analyse/Entwicklung von Netzwerken");
}

QString ExamSimScreenModel::lead() const
{
    if (m_exam == ExamSim::Exam::ap1)
        return QStringLiteral("Offizielle Rahmenbedingungen (IHK, AO 2020) – die Simulation läuft wie ein Dozenten-Test mit "
                              "automatischer Auswertung:");
    return QStringLiteral("Offizielle Rahmenbedingungen (IHK, AO 2020). Diese Simulation bildet einen schriftlichen "
                          "90\u2011Minuten\u2011Durchlauf ab – wie die AP1-Simulation mit automatischer Auswertung:");
}

QVariantList ExamSimScreenModel::facts() const
{
    // Only the weighting row differs between the exams; the track changes nothing here.
    const bool ap1 = m_exam == ExamSim::Exam::ap1;
    return {fact("Dauer", QStringLiteral("90 Minuten")),
            fact("Aufgaben", QStringLiteral("4 Handlungsschritte")),
            fact("Punkte", QStringLiteral("100 gesamt (20–30 je Schritt)")),
            fact("Gewichtung", ap1 ? QStringLiteral("20 % der Abschlussprüfung")
                                   : QStringLiteral("je 10 % pro schriftlichem IT-Bereich (zwei Bereiche + WiSo)")),
            fact("Auswertung", QStringLiteral("Automatisch wie im Dozenten-Modus"))};
}

QString ExamSimScreenModel::listHeading() const
{
    if (m_exam == ExamSim::Exam::ap1)
        return QStringLiteral("Fragenkomplexe");
    const QString part = m_track == Ap2SimTrack::ae ? QStringLiteral("Teil 2 AE") : QStringLiteral("Teil 2 FiSi");
    return QStringLiteral("Schriftliche AP2-Bereiche (") + part + u')';
}

QStringList ExamSimScreenModel::listItems() const
{
    QStringList items;
    if (m_exam == ExamSim::Exam::ap1) {
        // The number comes from the complex itself, not from its place in the list.
        for (Ap1Complex complex : Ap1ComplexX::all())
            items.append(QString::number(Ap1ComplexX::number(complex)) + QStringLiteral(". ") + Ap1ComplexX::title(complex));
        return items;
    }
    const QStringList lines = m_track == Ap2SimTrack::ae
        ? QStringList{QStringLiteral("Planen eines Softwareproduktes (90 Min)"),
                      QStringLiteral("Entwicklung und Umsetzung von Algorithmen (90 Min)"),
                      QStringLiteral("Wirtschafts- und Sozialkunde (60 Min, separat)")}
        : QStringList{QStringLiteral("Konzeption und Administration von IT-Systemen (90 Min)"),
                      QStringLiteral("Analyse und Entwicklung von Netzwerken (90 Min)"),
                      QStringLiteral("Wirtschafts- und Sozialkunde (60 Min, separat)")};
    // These lines carry no number of their own, so they are counted from 1: "1. Planen eines
    // Softwareproduktes (90 Min)" comes first for AE.
    for (int i = 0; i < lines.size(); ++i)
        items.append(QString::number(i + 1) + QStringLiteral(". ") + lines.at(i));
    return items;
}

QString ExamSimScreenModel::closing() const
{
    if (m_exam == ExamSim::Exam::ap1)
        return QStringLiteral("Gemeinsame Ausgangssituation, dann vier Handlungsschritte mit klarem Profil: (1) Quiz, UML "
                              "UseCase/Aktivität & Projektmanagement, (2) FiSi-Praxis auf AP1-Niveau, (3) Programmierung & "
                              "Klassendiagramm, (4) bunter Querschnitt. Punkte nach Aufwand (~1 Pkt/Min), Summe 100.");
    return m_track == Ap2SimTrack::ae
        ? QStringLiteral("Mix aus klassischen Heft-Handlungsschritten und Modul-Aufgaben (UML/ER, AE-Prog, Schreibtischtest, "
                         "SQL). WiSo bleibt außerhalb dieser 90\u2011Min-Simulation.")
        : QStringLiteral("Mix aus klassischen Heft-Handlungsschritten und Modul-Aufgaben (Netzwerk, RAID, Backup, SQL, "
                         "FiSi-Prog). WiSo bleibt außerhalb dieser 90\u2011Min-Simulation.");
}

// Brings both blueprint types into one shape, so that storing needs no case per exam. The values
// are filled in by position; both returns must keep the same order. The lambdas hold the local
// generator by reference and must not be used after this call.
ExamSimScreenModel::Generated ExamSimScreenModel::generate(ExamSim::Exam exam, Ap2SimTrack track)
{
    if (exam == ExamSim::Exam::ap1) {
        Ap1ExamGenerator generator;
        const Ap1ExamBlueprint b =
            ExamSim::generateStartable<Ap1ExamBlueprint>(exam, [&generator] { return generator.generate(); });
        return {b.test.tasks, b.test.title, b.situationDe, b.test.timeLimitSec};
    }
    Ap2ExamGenerator generator;
    const Ap2ExamBlueprint b =
        ExamSim::generateStartable<Ap2ExamBlueprint>(exam, [&generator, track] { return generator.generate(track); });
    return {b.test.tasks, b.test.title, b.situationDe, b.test.timeLimitSec};
}

void ExamSimScreenModel::start()
{
    if (m_preparing)
        return;
    // Set before the login is asked for, so further taps are ignored while the dialog is open.
    setPreparing(true);
    if (signedIn()) {
        runDetached(prepareAndStart(), QStringLiteral("exam simulation start"));
        return;
    }
    // Set before the signal: a directly connected slot could call loginDialogClosed() during the
    // emit, and without the flag that call would be ignored.
    m_waitingForLogin = true;
    Q_EMIT loginRequested();
}

void ExamSimScreenModel::loginDialogClosed()
{
    // A close that no start() is waiting for must not begin an exam.
    if (!m_waitingForLogin)
        return;
    m_waitingForLogin = false;
    // Closed without signing in: the page stays as it was, without a message.
    if (!signedIn()) {
        // Without this, every later start() would return at once.
        setPreparing(false);
        return;
    }
    runDetached(prepareAndStart(), QStringLiteral("exam simulation start"));
}

QCoro::Task<void> ExamSimScreenModel::prepareAndStart()
{
    // The model can be destroyed during an await. The pointer then turns null, so it is checked
    // after each one before members are used again.
    QPointer<ExamSimScreenModel> self(this);
    // Copied before the first await, so a later setExam() or setTrack() cannot mix two setups in
    // one run.
    const ExamSim::Exam exam = m_exam;
    const Ap2SimTrack track = m_track;
    const bool ap1 = exam == ExamSim::Exam::ap1;
    try {
        co_await QuizQuestionBank::ensureLoaded();
        if (!self)
            co_return;
        Generated generated;
        try {
            generated = generate(exam, track);
        } catch (const ExamSim::StartError &e) {
            // Wrapped anew so that the message gets the same "Bad state: " prefix as the count
            // check below and reaches the outer handler.
            throw StartRefusal(e.message());
        }
        const int expected = int(generated.tasks.size());
        QCoro::Task<InstructorTest> storing = SoloCourseStore::create(generated.tasks, generated.timeLimitSec,
                                                                      generated.title, generated.situationDe);
        const InstructorTest created = co_await std::move(storing);
        if (!self)
            co_return;
        const int stored = created.taskCount();
        // An exam that was stored only in part is not opened: with 3 of 4 tasks the AP2 text ends
        // in "(3/4)".
        if (stored != expected) {
            throw StartRefusal(ap1 ? QStringLiteral("AP1-Kurs unvollständig (%1/%2) – bitte erneut starten").arg(stored).arg(expected)
                                   : QStringLiteral("AP2-Kurs unvollständig (%1/%2)").arg(stored).arg(expected));
        }
        // In place of this page: leaving the runner returns to the page below.
        SoloCheckNavigation::openRunner(created, SoloCheckNavigation::studentNameFor(created), true);
    } catch (const std::exception &e) {
        // An await can also throw after the page has gone; then there is nothing left to reset or
        // report.
        if (!self)
            co_return;
        ScreenSupport::toast(QStringLiteral("Simulation konnte nicht starten: ") + describe(e));
        // Only a failure frees the page for another try; after a success the runner has taken its
        // place.
        setPreparing(false);
    }
}
