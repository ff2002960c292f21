/*
 * Runs the input table shared by the business exercises: it creates a text field for each cell,
 * follows edits, and turns the typed texts into a verdict and a saved answer. A new question leads
 * to rebuildFields, which asks the concrete exercise for its row specs; rows() later joins fresh
 * specs with those fields by key. Checks go through the exercise's checkTable, whose result
 * travels in the verdict's detail and comes back in rows() as marks. Restoring or revealing only
 * sets texts, so the fields have to be built first.
 */
#include "bwl_table_screen.h"

#include "modules/bwl/models/handels_kalkulation.h"
#include "providers/app_l10n.h"

#include <nlohmann/json.hpp>

// Their fields take typed numbers.
static const TypedNumberScreen numberScreenHandelsKalkulationScreen("HandelsKalkulationScreen");
// Spelled like the screen name in the hub's tile for this exercise.
static const TypedNumberScreen numberScreenDeckungsbeitragScreen("DeckungsbeitragScreen");
static const TypedNumberScreen numberScreenAbschreibungScreen("AbschreibungScreen");
static const TypedNumberScreen numberScreenSozialversicherungScreen("SozialversicherungScreen");

QStringList BwlTableScreenModel::headers() const
{
    QStringList h{lang3("Position", "Position", "Posición"), lang3("Betrag (€)", "Amount (€)", "Importe (€)")};
    if (hasPercentColumn())
        h << QStringLiteral("%");
    return h;
}

void BwlTableScreenModel::questionChanged() { rebuildFields(); }

void BwlTableScreenModel::rebuildFields()
{
    // Later: the table's delegates still hold the old fields until the rows are updated.
    for (const Field &f : std::as_const(m_fields)) {
        f.amount->deleteLater();
        if (f.percent)
            f.percent->deleteLater();
    }
    // Cleared before the test for a question, so that returning to the picker leaves no pointers
    // to fields about to be deleted.
    m_fields.clear();
    if (!hasQuestion())
        return;
    for (const RowSpec &spec : rowSpecs()) {
        Field f{spec.key, new TextController(this), nullptr, spec.unit};
        f.amount->setText(spec.amountAsked ? QString() : spec.amountText);
        // Connected only after the first text is set. The watcher starts from that text, so
        // filling in a given value does not count as an edit.
        watchText(f.amount, spec.unit);
        if (!spec.percentCell.isEmpty()) {
            f.percent = new TextController(this);
            f.percent->setText(spec.percentCell == QLatin1String("asked") ? QString() : spec.percentText);
            watchText(f.percent, QStringLiteral("%"));
        }
        m_fields << f;
    }
}

QString BwlTableScreenModel::problemOf(const QString &text, const QString &unit)
{
    return TypedNumber::problem(text, unit).in(AppL10n::instance()->language());
}

void BwlTableScreenModel::watchText(TextController *field, const QString &unit)
{
    // The controller also signals selection and focus changes: only a new text is an edit.
    connect(field, &TextController::changed, this, [this, field, unit, last = field->text()]() mutable {
        if (field->text() == last)
            return;
        // The old message has to be worked out before `last` is replaced. Comparing it with the
        // new one keeps tableChanged from being sent on each keystroke; it goes out only when the
        // message appears, changes or disappears.
        const QString told = problemOf(last, unit);
        last = field->text();
        inputsEdited();
        // The row's message follows the text; row updates keep the field.
        if (problemOf(last, unit) != told)
            Q_EMIT tableChanged();
    });
}

TextController *BwlTableScreenModel::amountField(const QString &key) const
{
    for (const Field &f : m_fields) {
        if (f.key == key)
            return f.amount;
    }
    return nullptr;
}

// Null has two meanings here: the key is unknown, or the row has no percentage cell. Callers have
// to test for it.
TextController *BwlTableScreenModel::percentField(const QString &key) const
{
    for (const Field &f : m_fields) {
        if (f.key == key)
            return f.percent;
    }
    return nullptr;
}


QVariantList BwlTableScreenModel::rows() const
{
    QVariantList out;
    if (!hasQuestion())
        return out;
    // Marks only after a check outside a live exam, from the result on display (a review with
    // the solution marks the stored answer, not the filled-in solution).
    const TableCheck *checked = mode() != Exam && result() ? std::any_cast<TableCheck>(&result()->detail) : nullptr;
    for (const RowSpec &spec : rowSpecs()) {
        QString tint = spec.amountAsked || spec.percentCell == QLatin1String("asked") ? QString() : QStringLiteral("given");
        // The test for an entry matters: value() alone would return false for an unchecked row and
        // mark it wrong. A mark replaces the "given" tint.
        if (checked && checked->rowOk.contains(spec.key))
            tint = checked->rowOk.value(spec.key) ? QStringLiteral("ok") : QStringLiteral("wrong");
        TextController *amount = amountField(spec.key);
        TextController *percent = percentField(spec.key);
        // Only asked cells can show a problem. The row has room for one message, so the amount's
        // comes first and the percentage's is looked at only when the amount has none.
        QString problem = spec.amountAsked && amount ? problemOf(amount->text(), spec.unit) : QString();
        if (problem.isEmpty() && spec.percentCell == QLatin1String("asked") && percent)
            problem = problemOf(percent->text(), QStringLiteral("%"));
        out << QVariantMap{{QStringLiteral("key"), spec.key},
                           {QStringLiteral("op"), spec.op},
                           {QStringLiteral("title"), spec.title},
                           {QStringLiteral("strong"), spec.strong},
                           {QStringLiteral("amountAsked"), spec.amountAsked},
                           {QStringLiteral("amount"), QVariant::fromValue(amount)},
                           {QStringLiteral("percentCell"), spec.percentCell},
                           {QStringLiteral("percent"), QVariant::fromValue(percent)},
                           {QStringLiteral("whole"), spec.whole},
                           {QStringLiteral("suffix"), spec.suffix},
                           {QStringLiteral("tint"), tint},
                           {QStringLiteral("problem"), problem}};
    }
    return out;
}

// Lists only what the learner had to type, amounts first and then percentages, each with the unit
// needed to read it.
QList<TypedNumberText> BwlTableScreenModel::typedNumbers() const
{
    QList<TypedNumberText> texts;
    for (const QString &key : askedKeys()) {
        for (const Field &f : m_fields) {
            if (f.key == key)
                texts << TypedNumberText{f.amount->text(), f.unit};
        }
    }
    for (const QString &key : askedPercentKeys()) {
        if (const TextController *f = percentField(key))
            texts << TypedNumberText{f->text(), QStringLiteral("%")};
    }
    return texts;
}

ExerciseVerdict BwlTableScreenModel::checkAnswer() const
{
    if (!hasQuestion())
        return {};
    const TableCheck c = checkTable();
    ExerciseVerdict v;
    // An exam answer after a reveal is never right.
    const bool revealed = solutionShown() && mode() == Practice;
    v.ok = c.ok && !revealed;
    v.message = solutionShown() ? c.summary + u'\n' + c.expected : c.summary;
    v.given = c.given;
    // After a reveal in practice no part counts, but the total stays: 5 of 5 becomes 0 of 5.
    v.correctParts = revealed ? 0 : c.correct;
    v.totalParts = c.total;
    v.detail = c;
    return v;
}

// Keeps the stored verdict and only appends the expected values. A new check would judge the
// fields, which may hold the filled-in solution by then. Without a stored verdict the fields are
// checked as they are.
std::optional<ExerciseVerdict> BwlTableScreenModel::revealedReviewVerdict(const std::optional<ExerciseVerdict> &stored) const
{
    if (!stored)
        return checkAnswer();
    ExerciseVerdict v = *stored;
    v.message += u'\n' + checkTable().expected;
    return v;
}

// Outside a review only the asked cells are overwritten. tableChanged is sent once at the end,
// after all fields have their final text.
QString BwlTableScreenModel::applySolution()
{
    const bool all = mode() == Review;  // a review shows the whole solution
    const QStringList asked = askedKeys();
    const QStringList askedPercents = askedPercentKeys();
    for (const Field &f : std::as_const(m_fields)) {
        if (all || asked.contains(f.key))
            f.amount->setText(solutionText(f.key));
        if (f.percent && (all || askedPercents.contains(f.key)))
            f.percent->setText(solutionPercent(f.key));
    }
    Q_EMIT tableChanged();
    return {};
}

nlohmann::ordered_json BwlTableScreenModel::fieldTexts(const QStringList &keys, bool percent) const
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const QString &key : keys) {
        TextController *field = percent ? percentField(key) : amountField(key);
        // A key without a field is still written, with an empty text, so the saved object has an
        // entry for each asked key.
        out[key.toStdString()] = field ? field->text().toStdString() : std::string();
    }
    return out;
}

nlohmann::ordered_json BwlTableScreenModel::answerState() const
{
    nlohmann::ordered_json state{{"values", fieldTexts(askedKeys(), false)}};
    if (solutionShown())
        state["revealed"] = true;
    return state;
}

void BwlTableScreenModel::restoreAnswer(const QVariantMap &state) { restoreFields(state.value(QStringLiteral("values")), false); }

// Anything but a map is ignored, which covers a missing group. Keys without a field are skipped, a
// null value empties its field, and fields not named in the map keep their text.
void BwlTableScreenModel::restoreFields(const QVariant &map, bool percent)
{
    if (map.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap values = map.toMap();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (TextController *field = percent ? percentField(it.key()) : amountField(it.key()))
            field->setText(it.value().isNull() ? QString() : it.value().toString());
    }
}

