/*
 * Runs the fault-finding exercise: it holds one generated question and the learner's two choices,
 * a device and a kind of fault, and offers them to QML. generateTask() replaces the question and
 * clears both choices; the select methods, restoreAnswer() and applySolution() fill them, and
 * checkAnswer() and answerState() read them. The getters compute their values on each call from
 * these optionals, so a method that changes one must emit questionChanged or selectionChanged
 * afterwards, or QML keeps the old values. Without a question the getters for its content return
 * empty results.
 */
#include "network_fault_exercise_screen.h"

#include "l10n/localized_text.h"
#include "exam/instructor_difficulty.h"
#include "providers/app_l10n.h"
#include "widgets/interactive_viewer.h"

#include <QLineF>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// Asked anew on each call, so a getter that runs again after a language switch returns the new
// language.
QString lang() { return AppL10n::instance()->language(); }

// Where a cable meets a node, from the node's corner.
const QPointF kCableAnchor(62, 28);

// The return after the switch is reached only by a value outside the enumeration.
XpGrade gradeOf(NetworkFaultDifficulty d)
{
    switch (d) {
    case NetworkFaultDifficulty::easy: return XpGrade::easy;
    case NetworkFaultDifficulty::medium: return XpGrade::medium;
    case NetworkFaultDifficulty::hard: return XpGrade::hard;
    }
    return XpGrade::medium;
}

// The German text comes from NetworkFaultX, which also supplies it for the given answer in
// checkAnswer(); the other two languages are kept here, so a new kind needs a case in this switch
// or its label stays empty.
LocalizedText kindLabel(NetworkFaultKind kind)
{
    const QString de = NetworkFaultX::germanLabel(kind);
    switch (kind) {
    case NetworkFaultKind::wrongMask: return {de, QStringLiteral("Wrong subnet mask"), QStringLiteral("Máscara de subred incorrecta")};
    case NetworkFaultKind::missingLink: return {de, QStringLiteral("Missing cable"), QStringLiteral("Falta un cable")};
    case NetworkFaultKind::firewallBlocksIcmp:
        return {de, QStringLiteral("Firewall blocks ICMP"), QStringLiteral("El firewall bloquea ICMP")};
    case NetworkFaultKind::dhcpNoServer: return {de, QStringLiteral("No DHCP server"), QStringLiteral("Sin servidor DHCP")};
    case NetworkFaultKind::wrongDnsRecord: return {de, QStringLiteral("Wrong DNS record"), QStringLiteral("Registro DNS incorrecto")};
    case NetworkFaultKind::wrongGateway: return {de, QStringLiteral("Wrong gateway"), QStringLiteral("Gateway incorrecto")};
    }
    return {};
}

} // namespace

NetworkFaultExerciseScreenModel::NetworkFaultExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("networkFault"), ExerciseScoreKind::networkFault}, parent),
      m_transform(new TransformationController(this))
{
    // Properties such as showPicker, interactionAllowed and detailLines also depend on state of
    // the base class, so its one signal is passed on as both of the signals that QML listens to.
    connect(this, &ExerciseScreenModel::changed, this, &NetworkFaultExerciseScreenModel::questionChanged);
    connect(this, &ExerciseScreenModel::changed, this, &NetworkFaultExerciseScreenModel::selectionChanged);
    // Titles and kind labels are translated inside their getters; this makes QML read them again
    // after a language switch.
    connect(AppL10n::instance(), &AppL10n::changed, this, &NetworkFaultExerciseScreenModel::questionChanged);
}

NetworkFaultExerciseScreenModel::~NetworkFaultExerciseScreenModel() = default;

void NetworkFaultExerciseScreenModel::setExamDifficulty(const QVariant &difficulty)
{
    // Read when the screen starts; later changes do not redraw the question.
    if (difficulty == m_examDifficulty)
        return;
    m_examDifficulty = difficulty;
    Q_EMIT questionChanged();
}

QString NetworkFaultExerciseScreenModel::difficultyTitle() const
{
    if (!m_difficulty)
        return {};
    switch (*m_difficulty) {
    case NetworkFaultDifficulty::easy: return LocalizedText{"Leicht", "Easy", "Fácil"}.in(lang());
    case NetworkFaultDifficulty::medium: return LocalizedText{"Mittel", "Medium", "Medio"}.in(lang());
    case NetworkFaultDifficulty::hard: return LocalizedText{"Schwer", "Hard", "Difícil"}.in(lang());
    }
    return {};
}

qreal NetworkFaultExerciseScreenModel::panelHeight() const
{
    // Before a difficulty is chosen the panel has the same height as for medium.
    if (!m_difficulty)
        return 300;
    return *m_difficulty == NetworkFaultDifficulty::easy ? 280 : *m_difficulty == NetworkFaultDifficulty::medium ? 300 : 340;
}

QVariantList NetworkFaultExerciseScreenModel::devices() const
{
    QVariantList out;
    if (!m_question)
        return out;
    const NetworkSaveDocument &doc = m_question->document;
    for (const NetDevice &d : doc.devices) {
        // A device without a position is still listed, at the origin, whereas cableLines() drops a
        // cable if either end has none.
        const QPointF at = doc.position(d.id).value_or(QPointF());
        out.append(QVariantMap{{QStringLiteral("id"), d.id},
                               {QStringLiteral("type"), enumName(d.type)},
                               {QStringLiteral("label"), NetworkFaultReadout::ipAsName(d)},
                               {QStringLiteral("name"), d.name},
                               {QStringLiteral("x"), at.x()},
                               {QStringLiteral("y"), at.y()}});
    }
    return out;
}

QVariantList NetworkFaultExerciseScreenModel::cableLines() const
{
    QVariantList out;
    if (!m_question)
        return out;
    const NetworkSaveDocument &doc = m_question->document;
    for (const NetLink &l : doc.links) {
        const std::optional<QPointF> a = doc.position(l.aId);
        const std::optional<QPointF> b = doc.position(l.bId);
        // The anchor moves both ends from the node's corner: a node at (100, 50) has its cable end
        // at (162, 78).
        if (a && b)
            out.append(QVariant::fromValue(QLineF(*a + kCableAnchor, *b + kCableAnchor)));
    }
    return out;
}

// Needs no question: the list is the same for each one and only the labels change with the
// language.
QVariantList NetworkFaultExerciseScreenModel::kinds() const
{
    QVariantList out;
    for (NetworkFaultKind k : NetworkFaultX::allKinds())
        out.append(QVariantMap{{QStringLiteral("name"), NetworkFaultX::name(k)},
                               {QStringLiteral("label"), kindLabel(k).in(lang())}});
    return out;
}

QString NetworkFaultExerciseScreenModel::selectedLabel() const
{
    // The lookup runs only with both a question and a selection. An id that the document does not
    // contain gives null, and so an empty label.
    const NetDevice *d = m_question && m_selectedId ? m_question->document.devices.find(*m_selectedId) : nullptr;
    return d ? NetworkFaultReadout::ipAsName(*d) : QString();
}

QVariantList NetworkFaultExerciseScreenModel::detailLines() const
{
    QVariantList out;
    const NetDevice *d = m_question && m_selectedId ? m_question->document.devices.find(*m_selectedId) : nullptr;
    if (!d)
        return out;
    // The wrong marks depend on faultShown(), so the same device can read differently before and
    // after the solution is shown.
    for (const NetworkFaultReadout::DetailLine &line : NetworkFaultReadout::deviceDetailLines(*m_question, *d, faultShown()))
        out.append(QVariantMap{{QStringLiteral("text"), line.text}, {QStringLiteral("wrong"), line.wrong}});
    return out;
}

int NetworkFaultExerciseScreenModel::readoutLineCount() const
{
    if (!m_question)
        return 0;
    // Measured with the fault shown whatever the current state, so the reserved room does not
    // change when the solution appears. The type is qsizetype because std::max needs both
    // arguments to have the same type as size().
    qsizetype most = 0;
    for (const NetDevice &d : m_question->document.devices)
        most = std::max(most, NetworkFaultReadout::deviceDetailLines(*m_question, d, true).size());
    return int(most);
}

void NetworkFaultExerciseScreenModel::startDifficulty(int difficulty)
{
    // The range is checked before the number is cast to the enumeration below; 3 or -1 is ignored.
    // Outside practice the difficulty comes from the exam instead.
    if (mode() != Practice || difficulty < 0 || difficulty > 2)
        return;
    // Must be set before next(), since generateTask() in practice drops the question when no
    // difficulty is chosen.
    m_difficulty = NetworkFaultDifficulty(difficulty);
    next();
    Q_EMIT questionChanged();
}

void NetworkFaultExerciseScreenModel::backToDifficulty()
{
    if (mode() != Practice)
        return;
    // The counters stay; the next difficulty starts a fresh question.
    m_difficulty.reset();
    // Without difficulty and question showPicker() is true again. Everything is cleared before the
    // first signal, so that no binding reads a mix of old and new state.
    m_question.reset();
    m_selectedId.reset();
    m_selectedKind.reset();
    Q_EMIT questionChanged();
    Q_EMIT selectionChanged();
}

void NetworkFaultExerciseScreenModel::selectDevice(const QString &id)
{
    if (!m_question || !m_question->document.devices.contains(id))
        return;
    // Any device can be read at any time; only an open answer changes with it.
    const bool allowed = interactionAllowed();
    // Permission was read before this assignment, so nothing that reacts to the signal below can
    // alter whether the tap counts as an edit.
    m_selectedId = id;
    Q_EMIT selectionChanged();
    if (allowed)
        inputsEdited();
}

void NetworkFaultExerciseScreenModel::selectKind(const QString &name)
{
    const std::optional<NetworkFaultKind> kind = NetworkFaultX::kindFromName(name);
    // Stricter than selectDevice(): once the answer is closed the kind cannot change at all, and
    // an unknown name is ignored.
    if (!interactionAllowed() || !kind)
        return;
    m_selectedKind = kind;
    Q_EMIT selectionChanged();
    inputsEdited();
}

void NetworkFaultExerciseScreenModel::fitCanvas(qreal panelWidth)
{
    if (!m_question)
        return;
    const qreal canvasWidth = canvasSize().width();
    // Widths are compared in tenths of a unit: 360.00 and 360.04 both give 3600 and count as the
    // same fit, 360.06 gives 3601. Repeated calls at an unchanged width therefore keep the
    // learner's own zoom.
    const std::pair<qint64, qint64> key{qRound64(panelWidth * 10), qRound64(canvasWidth * 10)};
    if (m_lastFitKey == key)
        return;
    m_lastFitKey = key;
    // A panel of 360 over a canvas of 900 gives scale 0.4; a panel of 200 would give 0.22 and is
    // held at 0.35. A canvas narrower than the panel is not enlarged beyond 1.
    if (panelWidth > 0 && canvasWidth > 0)
        m_transform->setTransform(std::clamp(panelWidth / canvasWidth, 0.35, 1.0), {});
}

void NetworkFaultExerciseScreenModel::generateTask(SeededRandom &random)
{
    // Outside practice the difficulty is settled at the first task and kept for later ones,
    // because m_difficulty is then set.
    if (!m_difficulty && mode() != Practice) {
        bool ok = false;
        const int position = m_examDifficulty.toInt(&ok);
        std::optional<int> index;
        // A string is looked up as a name only, so the text "1" is not taken as position 1. If
        // neither a name nor a number is found, index stays empty and fromExamPosition() decides.
        if (m_examDifficulty.typeId() == QMetaType::QString) {
            if (const auto named = instructorDifficultyFromName(m_examDifficulty.toString()))
                index = int(*named);
        } else if (ok && m_examDifficulty.isValid() && !m_examDifficulty.isNull()) {
            index = position;
        }
        m_difficulty = NetworkFaultX::fromExamPosition(index);
    }
    m_selectedId.reset();
    m_selectedKind.reset();
    // Forgetting the last fit makes the next fitCanvas() call set the transform again, even if the
    // new canvas and the panel have the same widths as before.
    m_lastFitKey.reset();
    // In practice this is the state before a choice in the picker: no question is made, and the
    // picker stays visible.
    if (!m_difficulty) {
        m_question.reset();
    } else {
        m_question = NetworkFaultExerciseGenerator::generate(random, *m_difficulty);
        setGrade(gradeOf(*m_difficulty));
    }
    Q_EMIT questionChanged();
    Q_EMIT selectionChanged();
}

NetworkFaultCheckResult NetworkFaultExerciseScreenModel::checked() const
{
    // Without a question the result counts as wrong, so checkAnswer() needs no check of its own.
    if (!m_question)
        return {false};
    return NetworkFaultExerciseGenerator::check(m_selectedId, m_selectedKind, *m_question);
}

ExerciseVerdict NetworkFaultExerciseScreenModel::checkAnswer() const
{
    const NetworkFaultCheckResult r = checked();
    ExerciseVerdict v;
    v.ok = r.ok;
    // A wrong answer shows nothing on the page: the wrong-answer dialog reports it.
    if (r.ok)
        v.message = correctVerdict();
    // These texts are German whatever the interface language. A choice that was not made is left
    // out, so the result can hold one part, both joined by "; ", or nothing.
    QStringList given;
    if (m_selectedId)
        given.append(QStringLiteral("Gerät ") + *m_selectedId);
    if (m_selectedKind)
        given.append(QStringLiteral("Art ") + NetworkFaultX::germanLabel(*m_selectedKind));
    v.given = given.join(QStringLiteral("; "));
    // There is no partial credit: the right device with the wrong kind gives 0 of 1.
    v.correctParts = r.ok ? 1 : 0;
    v.totalParts = 1;
    v.detail = r;
    return v;
}

nlohmann::ordered_json NetworkFaultExerciseScreenModel::answerState() const
{
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    // Both keys are always written, with JSON null for a choice not made. The kind is stored by
    // its name, not its label, so the state does not depend on the language.
    state["selectedId"] = m_selectedId ? nlohmann::ordered_json(m_selectedId->toStdString()) : nlohmann::ordered_json();
    state["kind"] = m_selectedKind ? nlohmann::ordered_json(NetworkFaultX::name(*m_selectedKind).toStdString())
                                   : nlohmann::ordered_json();
    return state;
}

void NetworkFaultExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    const QVariant id = state.value(QStringLiteral("selectedId"));
    // A missing or null id clears the device. The id is not compared with the document; one that
    // is not found there leaves the label and the detail lines empty.
    m_selectedId = id.isValid() && !id.isNull() ? std::optional<QString>(id.toString()) : std::nullopt;
    // A kind that names no kind leaves the choice as it was.
    const QVariant kind = state.value(QStringLiteral("kind"));
    if (kind.isValid() && !kind.isNull()) {
        if (const std::optional<NetworkFaultKind> k = NetworkFaultX::kindFromName(kind.toString()))
            m_selectedKind = k;
    }
    // Unlike the select methods this does not call inputsEdited(), so restoring an answer is not
    // reported as an edit.
    Q_EMIT selectionChanged();
}

QString NetworkFaultExerciseScreenModel::applySolution()
{
    if (!m_question)
        return {};
    // Takes the first element of the target; value(0) gives a default string rather than failing
    // when the list is empty. The solution overwrites the learner's choices, so the readout moves
    // to the device at fault.
    m_selectedId = m_question->target.elementIds.value(0);
    m_selectedKind = m_question->target.kind;
    Q_EMIT selectionChanged();
    // The screen's own dialog explains the fault; a review only shows the solution.
    if (mode() == Practice)
        Q_EMIT explanationReady(NetworkFaultReadout::explain(*m_question, lang()));
    // The result is empty in every case; in practice the text travels through explanationReady
    // instead.
    return {};
}
