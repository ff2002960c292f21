/*
 * Runs four exercises and the hub page that leads to them: one calculates social-insurance
 * amounts, the others are single-choice cases. The calculation model describes its question as
 * table rows and leaves text fields and reveal to its table base, grading the typed texts in
 * checkTable. The choice models differ in their texts and in draw(), which turns a generated case
 * into a common Choice; drawing, selecting, marking, grading and restoring live in their shared
 * base. In both kinds drawQuestion must run first, since the held question is what rows, options,
 * solutions and checks are read from. Texts come in German, English and Spanish, in that order.
 */
#include "wiso_screens.h"

#include <QStringList>
#include <nlohmann/json.hpp>

namespace {

// Joins the wrong fields in the summary and the typed answers in the verdict of checkTable.
const QString kSeparator = QStringLiteral(" \u00b7 ");

// The rows show the euro sign as a suffix, so leaving it in the amount would show it twice.
// Matches an ordinary space followed by the sign; a text without that pair comes back unchanged.
QString withoutEuro(QString text) { return text.remove(QStringLiteral(" \u20ac")); }

} // namespace

// ---- social insurance -------------------------------------------------------------------------

namespace {

// The three tile descriptions run from the fewest asked amounts to the most. By the formula line,
// a gross of 2000.00 with an employee rate of 20 % in total gives a share of 400.00 and a net of
// 1600.00. The accent is a plain RGB number (red 0x00, green 0x83, blue 0x8F), which QColor takes
// as opaque.
const BwlExerciseTexts kSozialversicherungTexts{
    .title = {"Sozialversicherung", "Social insurance", "Seguridad social"},
    .intro = {"Aus Brutto und den gegebenen AN-Beitragssätzen die geforderten Beträge berechnen (vereinfachte Lehrbuchsätze, Cent-genau).",
              "From gross pay and given employee contribution rates, compute the required amounts (simplified textbook rates, cent-accurate).",
              "A partir del bruto y las cuotas del trabajador, calcula los importes pedidos (tipos simplificados, al céntimo)."},
    .tileDescriptions = {{{"Nur Netto berechnen", "Net pay only", "Solo neto"},
                          {"AN-Anteil und Netto", "Employee share and net", "Cuota del trabajador y neto"},
                          {"AN-Anteil, AG-Anteil und Netto",
                           "Employee share, employer share and net",
                           "Cuotas trabajador/empleador y neto"}}},
    .icon = QStringLiteral("payments"),
    .accent = QColor(0x00838F),
    .formula = {"Anteil = Brutto × Satz · Netto = Brutto − AN-Anteil · Auf Cent runden · UV nicht enthalten",
                "Share = gross × rate · Net = gross − employee share · Round to cents · Accident insurance not included",
                "Cuota = bruto × tipo · Neto = bruto − cuota trabajador · Redondeo al céntimo · Sin seguro de accidentes"}};

} // namespace

SozialversicherungScreenModel::SozialversicherungScreenModel(QObject *parent)
    : BwlTableScreenModel({QStringLiteral("wisoSozialversicherung"), ExerciseScoreKind::wisoSozialversicherung},
                          kSozialversicherungTexts, parent)
{
}

// Names a field in the interface language. Row titles and the list of wrong fields both use it, so
// the summary calls a field what its row calls it.
QString SozialversicherungScreenModel::fieldTitle(WisoSvField field) const
{
    return inLanguage(WisoSvFieldX::title(field));
}

// Replaces the whole question at once. Rows, asked keys, solutions and the check all derive from
// m_question, so none of them keeps state of its own to reset here. The difficulty is cast as it
// stands and must be a value of WisoSvDifficulty.
void SozialversicherungScreenModel::drawQuestion(SeededRandom &random, int difficulty, std::optional<qint64> seed)
{
    m_question = WisoSvGenerator::generate(random, WisoSvDifficulty(difficulty), seed);
}

// Two given rows, gross pay and rates, come first, then one input row per asked field in the
// question's order.
QList<BwlTableScreenModel::RowSpec> SozialversicherungScreenModel::rowSpecs() const
{
    RowSpec gross;
    gross.key = QStringLiteral("brutto");
    gross.title = lang3("Brutto", "Gross", "Bruto");
    gross.strong = true;
    // solutionText also serves the given rows, so a given amount and a revealed one are formatted
    // by the same code.
    gross.amountText = solutionText(gross.key);
    gross.suffix = QStringLiteral("\u20ac");
    RowSpec rates;
    rates.key = QStringLiteral("saetze");
    rates.op = QStringLiteral("method");  // one full-width line, German in every language
    rates.title = QStringLiteral("AN-Sätze");
    rates.amountText = solutionText(rates.key);
    QList<RowSpec> specs{gross, rates};
    for (WisoSvField field : m_question.asked) {
        RowSpec spec;
        // The key is the field's name, which solutionText turns back into the field through
        // fromName. Both directions must agree, or the row has no solution to reveal.
        spec.key = WisoSvFieldX::name(field);
        spec.title = fieldTitle(field);
        spec.amountAsked = true;
        // The suffix is what the row displays, the unit is what the typed text may carry. The
        // gross row sets only the suffix because nothing is typed there.
        spec.suffix = QStringLiteral("\u20ac");
        spec.unit = spec.suffix;
        specs << spec;
    }
    return specs;
}

// Resolves a row key to its text: the two given rows by their fixed keys, all others as field
// names. The fixed keys are tested first, so a field named "brutto" or "saetze" would never be
// reached. An unknown key gives an empty text.
QString SozialversicherungScreenModel::solutionText(const QString &key) const
{
    if (key == QLatin1String("brutto"))
        return withoutEuro(WisoSvGenerator::formatEuro(m_question.bruttoCents));
    if (key == QLatin1String("saetze")) {
        const WisoSvRates &r = m_question.rates;
        using WisoSvGenerator::formatPercentBp;
        // Fixed German wording, in line with the untranslated title of this row. The closing note
        // says the rates hold per employee and that the employer pays the same.
        return QStringLiteral("KV ") + formatPercentBp(r.kvBp) + QStringLiteral(" · RV ") + formatPercentBp(r.rvBp)
               + QStringLiteral(" · AV ") + formatPercentBp(r.avBp) + QStringLiteral(" · PV ")
               + formatPercentBp(r.pvBp) + QStringLiteral(" (je AN; AG gleich)");
    }
    const std::optional<WisoSvField> field = WisoSvFieldX::fromName(key);
    return field ? withoutEuro(WisoSvGenerator::formatEuro(m_question.valueOf(*field))) : QString();
}

// Follows the order of m_question.asked, as the input rows do, and leaves out the given rows.
QStringList SozialversicherungScreenModel::askedKeys() const { return keysOf(m_question.asked, WisoSvFieldX::name); }

// Collects the typed texts, has the generator grade them against the question, then translates the
// result from fields to row keys for the table base.
BwlTableScreenModel::TableCheck SozialversicherungScreenModel::checkTable() const
{
    QMap<WisoSvField, QString> answers;
    QStringList given;
    for (WisoSvField field : m_question.asked) {
        // A field that does not exist counts as an empty text, so the checker gets an entry for
        // every asked field. textsByRow in the base would leave such a row out instead.
        const QString text = amountField(WisoSvFieldX::name(field)) ? amountField(WisoSvFieldX::name(field))->text()
                                                                     : QString();
        answers[field] = text;
        // Written as key:text, with the row key instead of the title, so the record of what was
        // typed does not change with the interface language.
        given << WisoSvFieldX::name(field) + u':' + text;
    }
    const WisoSvCheckResult r = WisoSvGenerator::check(m_question, answers);
    QStringList wrong;
    // Only wrong fields are listed, each with its correct amount. The euro sign stays here, as
    // this text stands outside the table and has no suffix.
    for (const auto &[field, ok] : r.byField) {
        if (!ok)
            wrong << fieldTitle(field) + u' ' + WisoSvGenerator::formatEuro(m_question.valueOf(field));
    }
    const QString summary = r.ok ? lang3("Richtig!", "Correct!", "¡Correcto!")
                                 : lang3("Lösung", "Solution", "Solución") + QStringLiteral(": ") + wrong.join(kSeparator);
    // Filled by position, in the order of TableCheck's members. Summary, expected and given are
    // all strings, so swapping them would still compile. The empty last member is filled just
    // below.
    TableCheck c{r.ok, r.correct, r.total, summary, WisoSvGenerator::expectedSummary(m_question), given.join(kSeparator), {}};
    // Keyed like the rows, so each mark finds its row. Gross and rates never appear here because
    // they are not graded.
    for (const auto &[field, ok] : r.byField)
        c.rowOk[WisoSvFieldX::name(field)] = ok;
    return c;
}

// ---- the choice exercises ---------------------------------------------------------------------

WisoChoiceExerciseScreenModel::WisoChoiceExerciseScreenModel(ExerciseIdentity identity, const BwlExerciseTexts &texts,
                                                             QObject *parent)
    : BwlDifficultyScreenModel(std::move(identity), texts, parent)
{
}

// Final, so a subclass supplies its case through draw() and cannot skip the reset. A choice kept
// from the previous question would point at an option of the new one and let it be checked without
// a tap.
void WisoChoiceExerciseScreenModel::drawQuestion(SeededRandom &random, int difficulty, std::optional<qint64> seed)
{
    m_choice = draw(random, WisoChoiceDifficulty(difficulty), seed);
    m_selected.reset();
}

// Builds the option list afresh on each read from the question, the choice and the result. Example
// with the right option at index 2: choosing 0 marks 0 "wrong" and 2 "solution"; choosing 2 marks
// it "ok" and leaves the others unmarked. Before a result, the chosen option is "open".
QVariantList WisoChoiceExerciseScreenModel::options() const
{
    QVariantList out;
    if (!hasQuestion())
        return out;
    // Marks only from a result on display, which a live exam never has.
    const bool judged = result().has_value() && mode() != Exam;
    for (int i = 0; i < m_choice.options.size(); ++i) {
        // An empty optional equals no index, so without a choice no option is selected.
        const bool selected = m_selected == i;
        QString mark;
        if (selected)
            mark = !judged ? QStringLiteral("open") : result()->ok ? QStringLiteral("ok") : QStringLiteral("wrong");
        else if (judged && !result()->ok && i == m_choice.correctIndex)
            mark = QStringLiteral("solution");
        // The key is the position in the list, the same index that select() expects.
        out << QVariantMap{{QStringLiteral("key"), i},
                           {QStringLiteral("text"), m_choice.options.at(i)},
                           {QStringLiteral("selected"), selected},
                           {QStringLiteral("mark"), mark}};
    }
    return out;
}

// Stays empty without a question, without a result, after a right answer and in an exam, so a live
// exam never gives the solution away.
QString WisoChoiceExerciseScreenModel::solutionLine() const
{
    if (!hasQuestion() || !result() || result()->ok || mode() == Exam)
        return {};
    return lang3("Lösung", "Solution", "Solución") + QStringLiteral(": ") + m_choice.expected;
}

// Ignores a tap when the task is closed, when the index is outside the list (with four options, 0
// to 3 are accepted) or when the option is already chosen. A repeated tap therefore neither
// reports an edit nor refreshes the view.
void WisoChoiceExerciseScreenModel::select(int index)
{
    if (!choosable() || index < 0 || index >= m_choice.options.size() || m_selected == index)
        return;
    // Stored before inputsEdited() and the signal, so whatever they trigger already sees the new
    // choice.
    m_selected = index;
    inputsEdited();
    Q_EMIT tableChanged();
}

// Without a question the default verdict goes back. Otherwise the choice is graded, and a revealed
// solution then overrides the outcome, except in review mode.
ExerciseVerdict WisoChoiceExerciseScreenModel::checkAnswer() const
{
    ExerciseVerdict v;
    if (!hasQuestion())
        return v;
    const WisoChoiceCheckResult r = wisoCheckChoice(m_choice.correctIndex, m_selected);
    // A revealed answer is never right, in practice and in its exam answer.
    const bool revealed = solutionShown() && mode() != Review;
    // applySolution puts the right index into m_selected, so the choice alone could pass for a
    // solved task. The reveal has to be ruled out separately.
    v.ok = r.ok && !revealed;
    // The solution stands apart in its own line (solutionLine); a revealed one is no verdict.
    v.message = v.ok       ? lang3("Richtig!", "Correct!", "¡Correcto!")
                : revealed ? QString()
                           : lang3("Leider falsch.", "Unfortunately wrong.", "Incorrecto.");
    // Tests whether a choice is present, not its number, so index 0 counts. The range matters
    // because restoreAnswer accepts any integer, and at() must not be called beyond the list.
    const bool inRange = m_selected && *m_selected >= 0 && *m_selected < m_choice.options.size();
    v.given = inRange ? m_choice.options.at(*m_selected) : QStringLiteral("\u2014");
    // The total is kept after a reveal, so the task still counts, with no part correct.
    v.correctParts = revealed ? 0 : r.correctParts;
    v.totalParts = r.totalParts;
    return v;
}

// Without a choice "selected" is written as null, which restoreAnswer reads back as no choice.
// "revealed" appears only after a reveal, for example {"selected":2,"revealed":true}.
nlohmann::ordered_json WisoChoiceExerciseScreenModel::answerState() const
{
    nlohmann::ordered_json state{{"selected", m_selected ? nlohmann::ordered_json(*m_selected) : nlohmann::ordered_json()}};
    if (solutionShown())
        state["revealed"] = true;
    return state;
}

void WisoChoiceExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    // Stored as a number, or as its text by older answers; anything else is no choice.
    const QVariant stored = state.value(QStringLiteral("selected"));
    bool ok = false;
    // Text is trimmed before conversion: " 2 " gives 2, while an empty or non-numeric text leaves
    // ok false.
    const int index = stored.typeId() == QMetaType::QString ? stored.toString().trimmed().toInt(&ok) : stored.toInt(&ok);
    // The null test keeps a stored null from being taken for index 0. The index is not compared
    // with the option count here; checkAnswer does that before it reads an option.
    m_selected = ok && !stored.isNull() ? std::optional<int>(index) : std::nullopt;
    // Needed because restoring bypasses select(), which would otherwise announce the change.
    Q_EMIT tableChanged();
}

// Sets the choice directly, since select() refuses once the task is closed. Returns no text; the
// solution shows as the selected option.
QString WisoChoiceExerciseScreenModel::applySolution()
{
    m_selected = m_choice.correctIndex;
    Q_EMIT tableChanged();
    return {};
}

// ---- the three configurations -----------------------------------------------------------------

namespace {

// Sets no formula, unlike the social-insurance texts, as there is nothing to calculate. The icon
// name is repeated on the hub tile in build(), so a change belongs in both places.
const BwlExerciseTexts kRechtsformTexts{
    .title = {"Rechtsform", "Legal form", "Forma jurídica"},
    .intro = {"Kurzer Unternehmensfall: wähle die passende Rechtsform anhand Haftung, Kapital und Organen.",
              "Short company case: pick the matching legal form by liability, capital and organs.",
              "Caso breve de empresa: elige la forma según responsabilidad, capital y órganos."},
    .tileDescriptions = {{{"Typische Standardfälle", "Typical standard cases", "Casos estándar"},
                          {"UG, AG, KG dazu", "Adds UG, AG, KG", "Incluye UG, AG, KG"},
                          {"Feinere Unterscheidungen", "Finer distinctions", "Distinciones más finas"}}},
    .icon = QStringLiteral("apartment"),
    .accent = QColor(0x5D4037)};

} // namespace

RechtsformScreenModel::RechtsformScreenModel(QObject *parent)
    : WisoChoiceExerciseScreenModel({QStringLiteral("wisoRechtsform"), ExerciseScoreKind::wisoRechtsform},
                                    kRechtsformTexts, parent)
{
}

// Maps the generated case onto Choice by position: prompt, options, index, expected. The index
// refers to the options in exactly this order, so reordering them afterwards would make another
// option the right one.
WisoChoiceExerciseScreenModel::Choice RechtsformScreenModel::draw(SeededRandom &random, WisoChoiceDifficulty difficulty,
                                                          std::optional<qint64> seed) const
{
    const WisoRfQuestion q = WisoRfGenerator::generate(random, difficulty, seed);
    return {q.scenario, q.options, q.correctIndex, WisoRfGenerator::expectedSummary(q)};
}

namespace {

const BwlExerciseTexts kGeschaeftsfaehigkeitTexts{
    .title = {"Geschäftsfähigkeit", "Legal capacity", "Capacidad jurídica"},
    .intro = {"Fall: Alter plus Rechtsgeschäft. Entscheide nichtig / schwebend unwirksam / wirksam.",
              "Case: age plus legal act. Decide void / pending ineffective / effective.",
              "Caso: edad más acto jurídico. Decide nulo / pendiente / eficaz."},
    .tileDescriptions = {{{"Klare Fälle (Kind / Volljährig)", "Clear cases (child / adult)", "Casos claros (menor / mayor)"},
                          {"Beschränkt Geschäftsfähige & Taschengeld",
                           "Limited capacity & pocket money",
                           "Capacidad limitada y dinero de bolsillo"},
                          {"Grenzfälle (Bürgschaft, Schenkung)",
                           "Edge cases (surety, gift)",
                           "Casos límite (fianza, donación)"}}},
    .icon = QStringLiteral("gavel"),
    .accent = QColor(0x283593)};

} // namespace

GeschaeftsfaehigkeitScreenModel::GeschaeftsfaehigkeitScreenModel(QObject *parent)
    : WisoChoiceExerciseScreenModel({QStringLiteral("wisoGeschaeftsfaehigkeit"), ExerciseScoreKind::wisoGeschaeftsfaehigkeit},
                                    kGeschaeftsfaehigkeitTexts, parent)
{
}

// Same mapping as for the legal form, except that the prompt is composed by a call to scenario().
WisoChoiceExerciseScreenModel::Choice GeschaeftsfaehigkeitScreenModel::draw(SeededRandom &random,
                                                                    WisoChoiceDifficulty difficulty,
                                                                    std::optional<qint64> seed) const
{
    const WisoGfQuestion q = WisoGfGenerator::generate(random, difficulty, seed);
    return {q.scenario(), q.options, q.correctIndex, WisoGfGenerator::expectedSummary(q)};
}

namespace {

const BwlExerciseTexts kKuendigungsfristTexts{
    .title = {"Kündigungsfrist", "Notice period", "Plazo de preaviso"},
    .intro = {"Aus Betriebszugehörigkeit, Kündigendem und Probezeit die gesetzliche Frist wählen (ohne Tarifvertrag).",
              "From length of service, who resigns and probation, pick the statutory notice period (no collective agreement).",
              "Según antigüedad, quién despide/renuncia y periodo de prueba, elige el plazo legal (sin convenio)."},
    .tileDescriptions = {{{"Probezeit oder kurze Zugehörigkeit", "Probation or short tenure", "Prueba o poca antigüedad"},
                          {"AN/AG und erste Stufen",
                           "Employee/employer and early tiers",
                           "Trabajador/empleador y primeros tramos"},
                          {"AG-Kündigung mit verlängerten Fristen",
                           "Employer notice with extended periods",
                           "Despido del empleador con plazos largos"}}},
    .icon = QStringLiteral("event_busy"),
    .accent = QColor(0xAD1457)};

} // namespace

// The exercise key is "wisoKuendigung", shorter than the class and screen names, so a search for
// the screen name does not find it.
KuendigungsfristScreenModel::KuendigungsfristScreenModel(QObject *parent)
    : WisoChoiceExerciseScreenModel({QStringLiteral("wisoKuendigung"), ExerciseScoreKind::wisoKuendigung},
                                    kKuendigungsfristTexts, parent)
{
}

WisoChoiceExerciseScreenModel::Choice KuendigungsfristScreenModel::draw(SeededRandom &random, WisoChoiceDifficulty difficulty,
                                                                std::optional<qint64> seed) const
{
    const WisoKuendigungQuestion q = WisoKuendigungGenerator::generate(random, difficulty, seed);
    // The expected text is the question's own correct answer, where the other two exercises ask
    // their generator for a summary.
    return {q.scenario(), q.options, q.correctIndex, q.correct};
}

// ---- hub --------------------------------------------------------------------------------------

WisoHubScreenModel::WisoHubScreenModel(QObject *parent) : ModuleHubModel(QStringLiteral("WisoHubScreen"), true, parent) {}

LocalizedText WisoHubScreenModel::titleTexts() const { return {QStringLiteral("WiSo"), QStringLiteral("WiSo"), QStringLiteral("WiSo")}; }

LocalizedText WisoHubScreenModel::headingTexts() const
{
    return {QStringLiteral("WiSo-Übung wählen"), QStringLiteral("Choose a WiSo exercise"),
            QStringLiteral("Elige un ejercicio WiSo")};
}

LocalizedText WisoHubScreenModel::introTexts() const
{
    // The hub itself holds the choice exercises, so the line names them as its own.
    return {QStringLiteral("Interaktive Rechenübung zur Sozialversicherung (AN-/AG-Anteil & Netto) sowie Fälle zu "
                           "Kündigungsfristen, Geschäftsfähigkeit und Rechtsformen."),
            QStringLiteral("Interactive social-insurance calculation (employee/employer share & net) and cases on notice "
                           "periods, legal capacity and company forms."),
            QStringLiteral("Ejercicio interactivo de cotizaciones (cuotas y neto) y casos de preaviso, capacidad jurídica "
                           "y formas de empresa.")};
}

// Creates the four tiles in language l. Each names its target screen as a plain string, so
// renaming a screen has to be followed here by hand; the compiler will not notice.
QList<HubSection> WisoHubScreenModel::build(const QString &l) const
{
    HubTile social = hubTile(l, {QStringLiteral("Sozialversicherung"), QStringLiteral("Social insurance"), QStringLiteral("Seguridad social")},
                             {QStringLiteral("Brutto → AN-/AG-Anteil & Netto"), QStringLiteral("Gross → employee/employer share & net"),
                              QStringLiteral("Bruto → cuotas y neto")},
                             "payments", "SozialversicherungScreen");
    HubTile notice = hubTile(l, {QStringLiteral("Kündigungsfrist"), QStringLiteral("Notice period"), QStringLiteral("Plazo de preaviso")},
                             {QStringLiteral("§ 622 BGB – Fall zuordnen"), QStringLiteral("§ 622 BGB – match the case"),
                              QStringLiteral("§ 622 BGB – emparejar el caso")},
                             "event_busy", "KuendigungsfristScreen");
    HubTile capacity = hubTile(l, {QStringLiteral("Geschäftsfähigkeit"), QStringLiteral("Legal capacity"), QStringLiteral("Capacidad jurídica")},
                               {QStringLiteral("Alter & Geschäft beurteilen"), QStringLiteral("Judge age & transaction"),
                                QStringLiteral("Edad y negocio jurídico")},
                               "gavel", "GeschaeftsfaehigkeitScreen");
    HubTile form = hubTile(l, {QStringLiteral("Rechtsform"), QStringLiteral("Legal form"), QStringLiteral("Forma jurídica")},
                           {QStringLiteral("Fall → e.K., OHG, KG, GmbH…"), QStringLiteral("Case → sole trader, OHG, KG, GmbH…"),
                            QStringLiteral("Caso → autónomo, OHG, KG, GmbH…")},
                           "apartment", "RechtsformScreen");
    // Goes through pointers so that the tags land on the tiles themselves. It must come before the
    // return, which copies the tiles into the section.
    for (HubTile *t : {&social, &notice, &capacity, &form})
        t->tags = {BerufTag::alle, BerufTag::teil1};
    // A single section; the order in this list is the order of the tiles in it.
    return {{QString(), {social, notice, capacity, form}}};
}
