/*
 * Computes grades and a pass verdict from six typed scores, and keeps them with the chosen track
 * as a draft. An edit reaches onFieldChanged, which copies the text into m_texts, emits changed
 * and restarts the save timer; the getters behind the display lines then parse m_texts and
 * evaluate afresh, so no result is cached. load fills the fields through the same path once the
 * stored draft arrives. Fields, texts and keys are parallel lists addressed by Index, so their
 * order has to agree.
 */
#include "pass_calculator_screen.h"

#include "l10n/app_localizations.h"
#include "providers/app_l10n.h"
#include "services/ihk_grade.h"
#include "utils/run_detached.h"

#include <QPointer>

#include <algorithm>

#include <cmath>

namespace {

// Positions in m_fields, m_texts, keys() and the scores array in apply. Moving an entry here
// without moving it there would attach a score to the wrong exam part.
enum Index { Ap1, Doku, Oral, AreaA, AreaB, Wiso };

QString one(double v)
{
    return QString::number(v, 'f', 1);
}

// The bracketed form is for lines that already separate their parts with a middle dot, as
// totalLine and teil2Line do; ap1GradeLine has no other separator and takes the dot.
QString gradeText(double v, const QString &l, bool parenthesised)
{
    const IhkGrade g = IhkGrade::fromPercent(v);
    return parenthesised ? QStringLiteral("%1 (%2)").arg(g.grade()).arg(g.label(l))
                         : QStringLiteral("%1 · %2").arg(g.grade()).arg(g.label(l));
}

} // namespace

const QStringList &PassCalculatorScreenModel::keys()
{
    // Same order as Index. labels() uses the same strings, so a page can pair a field with its row
    // label.
    static const QStringList k{"ap1", "doku", "oral", "areaA", "areaB", "wiso"};
    return k;
}

PassCalculatorScreenModel::PassCalculatorScreenModel(QObject *parent) : QObject(parent)
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &PassCalculatorScreenModel::persist);
    for (int i = 0; i < 6; ++i) {
        m_fields[i] = new TextController(this);
        connect(m_fields[i], &TextController::changed, this, [this, i] { onFieldChanged(i); });
    }
    // The labels and lines are built in the current language, so switching it makes them stale
    // without any edit.
    connect(AppL10n::instance(), &AppL10n::changed, this, &PassCalculatorScreenModel::changed);
    // Started last, when the fields exist and are connected, because apply writes into them and
    // relies on onFieldChanged to fill m_texts.
    runDetached(load(), QStringLiteral("pass calculator load"));
}

PassCalculatorScreenModel::~PassCalculatorScreenModel()
{
    // The last changes before the page closed are still written.
    if (m_saveTimer.isActive()) {
        // The destructor body runs before the members are destroyed, so currentDraft can still
        // read m_track and m_texts; it needs none of the field controllers.
        m_saveTimer.stop();
        PassCalcStore::saveNow(currentDraft());
    }
}

QCoro::Task<void> PassCalculatorScreenModel::load()
{
    // The page may close while the store is being read, and "this" would then dangle. The QPointer
    // lives in the coroutine frame and turns null in that case, so the model may be touched after
    // the co_await only once it has been tested.
    QPointer<PassCalculatorScreenModel> self(this);
    const PassCalcDraft draft = co_await PassCalcStore::load();
    if (self)
        self->apply(draft);
}

void PassCalculatorScreenModel::apply(const PassCalcDraft &draft)
{
    // Set before the texts, because each setText below can emit changed, and labels() read at that
    // moment should already fit the stored track.
    m_track = draft.track;
    const OptScore scores[] = {draft.ap1, draft.doku, draft.oral, draft.areaA, draft.areaB, draft.wiso};
    for (int i = 0; i < 6; ++i)
        m_fields[i]->setText(fmt(scores[i]));
    // Raised only after the fields are filled, so a page that waits for loaded finds the stored
    // scores in them.
    m_loaded = true;
    Q_EMIT loadedChanged();
    // Needed although the fields report their own changes: a draft without scores alters no text,
    // yet its track may differ from the default.
    Q_EMIT changed();
}

void PassCalculatorScreenModel::onFieldChanged(int index)
{
    const QString text = m_fields[index]->text();
    if (text == m_texts[index])
        return;  // only the selection moved
    // score() reads this copy, so it has to be updated before changed goes out, or listeners would
    // evaluate the previous text.
    m_texts[index] = text;
    Q_EMIT changed();
    scheduleSave();
}

void PassCalculatorScreenModel::setTrack(const QString &track)
{
    // Every string other than "fisi" selects ae, so an unknown track falls back instead of
    // failing.
    const PassCalcTrack t = track == u"fisi" ? PassCalcTrack::fisi : PassCalcTrack::ae;
    if (t == m_track)
        return;
    m_track = t;
    Q_EMIT changed();
    scheduleSave();
}

void PassCalculatorScreenModel::scheduleSave()
{
    // Calling start() on a running timer begins the interval again: edits at 0, 200 and 400 ms
    // cause a single write, at 750 ms.
    m_saveTimer.start();
}

void PassCalculatorScreenModel::persist()
{
    PassCalcStore::saveNow(currentDraft());
}

void PassCalculatorScreenModel::clear()
{
    // Goes through the controllers rather than m_texts, so that onFieldChanged empties the copies
    // and the lines refresh. The track keeps its setting.
    for (TextController *f : m_fields)
        f->clear();
    runDetached(PassCalcStore::clear(), QStringLiteral("pass calculator clear"));
}

PassCalcDraft PassCalculatorScreenModel::currentDraft() const
{
    // Scores go in parsed, so a text that is no number is stored as no score.
    return {m_track, score(Ap1), score(Doku), score(Oral), score(AreaA), score(AreaB), score(Wiso)};
}

OptScore PassCalculatorScreenModel::score(int index) const
{
    return parse(m_texts[index]);
}

PassCalcEvaluation PassCalculatorScreenModel::evaluation() const
{
    // The argument order differs from Index: the two areas come before doku and oral. All
    // arguments have the same type, so a swap would compile unnoticed.
    return PassCalc::evaluate(score(Ap1), score(AreaA), score(AreaB), score(Doku), score(Oral), score(Wiso));
}

OptScore PassCalculatorScreenModel::parse(const QString &text)
{
    const QString t = text.trimmed().replace(u',', u'.');
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return std::clamp(v, 0.0, 100.0);
}

QString PassCalculatorScreenModel::fmt(OptScore score)
{
    if (!score)
        return {};
    if (*score == std::floor(*score))
        return QString::number(qint64(*score));
    return one(*score);
}

QString PassCalculatorScreenModel::fmtPts(double value)
{
    // Rounding comes before the cut, so 49.96 becomes "50.0" and then "50".
    QString s = one(value);
    if (s.endsWith(QStringLiteral(".0")))
        s.chop(2);
    return s;
}

QString PassCalculatorScreenModel::language()
{
    return AppL10n::instance()->language();
}

QVariantMap PassCalculatorScreenModel::fields() const
{
    QVariantMap map;
    // The controllers are created once in the constructor and stay the same for the model's life,
    // which is what allows the property to be CONSTANT.
    for (int i = 0; i < 6; ++i)
        map.insert(keys()[i], QVariant::fromValue(m_fields[i]));
    return map;
}

TextController *PassCalculatorScreenModel::field(const QString &key) const
{
    const int i = int(keys().indexOf(key));
    // indexOf gives -1 for an unknown key, which must not reach the array; callers have to expect
    // a null pointer.
    return i < 0 ? nullptr : m_fields[i];
}

QVariantMap PassCalculatorScreenModel::labels() const
{
    const QString l = language();
    const bool fisi = m_track == PassCalcTrack::fisi;
    const QString nnbsp = QString(QChar(0x202F));
    // The narrow no-break space keeps number and percent sign together at a line end. The weights
    // add up to 20 + 25 + 10 + 10 + 10 + 25 = 100 but are display text only: evaluation() is not
    // given them, so changing one here alters no result.
    auto row = [&](const LocalizedText &title, int weight) {
        return QStringLiteral("%1 (%2%3%)").arg(title.in(l)).arg(weight).arg(nnbsp);
    };
    return {
        {QStringLiteral("ap1"),
         row({"Einrichten eines IT-gestützten Arbeitsplatzes", "Setting up an IT workplace",
              "Configurar un puesto de trabajo TI"},
             20)},
        {QStringLiteral("doku"),
         row(fisi ? LocalizedText{"Projekt Systemintegration – Dokumentation",
                                  "Systems integration project – documentation",
                                  "Proyecto de integración de sistemas – documentación"}
                  : LocalizedText{"Softwareprojekt – Dokumentation", "Software project – documentation",
                                  "Proyecto de software – documentación"},
             25)},
        {QStringLiteral("areaA"),
         row(fisi ? LocalizedText{"Konzeption und Administration von IT-Systemen", "Design and administration of IT systems",
                                  "Concepción y administración de sistemas TI"}
                  : LocalizedText{"Planen eines Softwareproduktes", "Planning a software product",
                                  "Planificar un producto de software"},
             10)},
        {QStringLiteral("areaB"),
         row(fisi ? LocalizedText{"Analyse und Entwicklung von Netzwerken", "Analyzing and developing networks",
                                  "Análisis y desarrollo de redes"}
                  : LocalizedText{"Entwicklung und Umsetzung von Algorithmen", "Developing and implementing algorithms",
                                  "Desarrollo e implementación de algoritmos"},
             10)},
        {QStringLiteral("wiso"),
         row({"Wirtschafts- und Sozialkunde", "Economics and social studies", "Economía y ciencias sociales"}, 10)},
        {QStringLiteral("oral"),
         row({"Präsentation und Fachgespräch", "Presentation and technical interview", "Presentación y entrevista técnica"},
             25)},
    };
}

QString PassCalculatorScreenModel::neededChip() const
{
    const PassCalcEvaluation e = evaluation();
    if (!e.needed)
        return {};
    const QString l = language();
    return LocalizedText{"Teil 2: mind. ", "Part 2: need ≥ ", "Parte 2: mín. "}.in(l) + fmtPts(*e.needed)
           + LocalizedText{" Pkte", " pts", " pts"}.in(l);
}

QString PassCalculatorScreenModel::ap1GradeLine() const
{
    // Needs only this one score, so the line can appear before the other parts are entered.
    const OptScore ap1 = score(Ap1);
    if (!ap1)
        return {};
    const QString l = language();
    return LocalizedText{"Note ", "Grade ", "Nota "}.in(l) + gradeText(*ap1, l, false);
}

QString PassCalculatorScreenModel::totalLine() const
{
    const PassCalcEvaluation e = evaluation();
    if (!e.total)
        return {};
    const QString l = language();
    return LocalizedText{"Gesamt: ", "Overall: ", "Total: "}.in(l) + one(*e.total)
           + LocalizedText{" Pkte · Note ", " pts · grade ", " pts · nota "}.in(l) + gradeText(*e.total, l, true);
}

QString PassCalculatorScreenModel::teil2Line() const
{
    const PassCalcEvaluation e = evaluation();
    if (!e.teil2)
        return {};
    const QString l = language();
    return LocalizedText{"Teil 2: ", "Part 2: ", "Parte 2: "}.in(l) + one(*e.teil2)
           + LocalizedText{" Pkte · Note ", " pts · grade ", " pts · nota "}.in(l) + gradeText(*e.teil2, l, true);
}

QString PassCalculatorScreenModel::ausreichendLine() const
{
    const PassCalcEvaluation e = evaluation();
    if (!e.teil2)
        return {};
    const QString l = language();
    // The count comes from the evaluation, but the 4 and the 3 are fixed in the sentences and do
    // not follow a change of the rule in PassCalc.
    return LocalizedText{"Ausreichend in ", "Sufficient in ", "Suficiente en "}.in(l) + QString::number(e.ausreichendCount)
           + LocalizedText{" von 4 Teil-2-Bereichen (mind. 3 nötig)", " of 4 Part-2 areas (need at least 3)",
                           " de 4 áreas de la Parte 2 (mín. 3)"}
                 .in(l);
}

QString PassCalculatorScreenModel::verdict() const
{
    const PassCalcEvaluation e = evaluation();
    // passed is an optional bool: this tests whether there is a decision at all, and only the last
    // return reads its value. Testing it like a plain bool would report a failed exam as passed.
    if (!e.passed)
        return QStringLiteral("open");
    return *e.passed ? QStringLiteral("passed") : QStringLiteral("failed");
}

QString PassCalculatorScreenModel::verdictText() const
{
    const QString v = verdict();
    // Compares with the exact words verdict() returns. Any other word ends in the text for missing
    // scores, so a new one needs its own branch.
    if (v == u"passed")
        return LocalizedText{"Bestanden (nach IHK-Regeln)", "Passed (per IHK rules)", "Aprobado (según reglas IHK)"}.in(
            language());
    if (v == u"failed")
        return LocalizedText{"Noch nicht bestanden", "Not passed yet", "Aún no aprobado"}.in(language());
    return LocalizedText{"Noch nicht alle Noten eingetragen", "Not all scores entered yet", "Aún faltan notas"}.in(
        language());
}
