/*
 * Supplies three fill-in tables (depreciation, contribution margin, trade costing) and the hub
 * that offers them as tiles. Each table model draws its question through a generator, describes
 * the question's rows to the shared table base, and hands the typed texts back to the same
 * generator for checking. The name of a row's enum value is the key that ties these steps
 * together: row specs, input fields, solution texts, saved answers and marks all meet through it.
 * A question has to be drawn before the other steps have anything to work on. Trade costing adds a
 * second, percentage column with its own asked keys and its own group in the saved answer.
 */
#include "bwl_screens.h"

#include <QStringList>
#include <nlohmann/json.hpp>

namespace {


// Strips the units from a formatted value so that the bare number can stand in an input field.
// Only a sign with a plain space before it is removed: "1.200,00 €" becomes "1.200,00", while
// "19%" stays as it is. The text is taken by value, so the caller's string is not changed.
QString withoutUnits(QString text)
{
    return text.remove(QStringLiteral(" \u20ac")).remove(QStringLiteral(" %")).trimmed();
}

// "<title>: <text or —>" per asked field, joined with " · ".
QString givenLine(const QList<QPair<QString, QString>> &fields)
{
    QStringList parts;
    // Input of nothing but spaces counts as empty and shows the dash. Other input is trimmed, so a
    // title "Profit" with the text " 500 " gives "Profit: 500".
    for (const auto &[title, text] : fields)
        parts << title + QStringLiteral(": ") + (text.trimmed().isEmpty() ? QStringLiteral("\u2014") : text.trimmed());
    return BwlMath::joinParts(parts);
}

// Pairs the title of each asked row with its typed text, in the order of `asked`. A row missing
// from `answers` yields an empty text through QMap::value, which givenLine then shows as a dash.
// The suffix goes on the title, so that the two inputs of one trade row stay apart: "Profit" for
// the amount, "Profit %" for the rate.
template <class Row, class TitleOf>
QList<QPair<QString, QString>> givenFields(const QList<Row> &asked, const QMap<Row, QString> &answers, TitleOf titleOf,
                                           const QString &suffix = {})
{
    QList<QPair<QString, QString>> fields;
    for (Row row : asked)
        fields << qMakePair(titleOf(row) + suffix, answers.value(row));
    return fields;
}

} // namespace

// ---- depreciation ------------------------------------------------------------------------------

namespace {

// The initialisers have to keep the member order of BwlExerciseTexts, the texts run German,
// English, Spanish, and the tile descriptions run easy, medium, hard. The formula line with
// numbers: a cost of 10,000, a residual of 1,000 and 5 years give (10,000 − 1,000) / 5 = 1,800 a
// year at a rate of 100 / 5 = 20 %. Declining would be 2 × 20 = 40 %, which the cap holds at 25 %.
const BwlExerciseTexts kAbschreibungTexts{
    .title = {"Abschreibungen", "Depreciation", "Amortizaciones"},
    .intro = {"Aus Anschaffungskosten und Nutzungsdauer (bzw. Leistung) AfA-Betrag, Satz und Buchwert berechnen.",
              "From acquisition cost and useful life (or output) calculate depreciation, rate and book value.",
              "Con coste de adquisición y vida útil (o rendimiento) calcula la amortización, el tipo y el valor contable."},
    .tileDescriptions = {{{"Linear ohne Restwert: Satz, Jahresbetrag, Buchwert",
                           "Straight-line, no residual: rate, annual amount, book value",
                           "Lineal sin residual: tipo, cuota anual, valor contable"},
                          {"Linear mit Restwert: inkl. kumulierte AfA",
                           "Straight-line with residual: incl. cumulative dep.",
                           "Lineal con residual: incl. amortización acumulada"},
                          {"Degressiv oder Leistungsabschreibung",
                           "Declining-balance or units-of-production",
                           "Decreciente o por unidades de obra"}}},
    .icon = QStringLiteral("trending_down"),
    .accent = QColor(0x6A1B9A),
    .formula = {"Linear: AfA = (AK − Restwert) / n · Satz = 100/n % · BW = AK − kumulierte AfA. Degressiv: Satz ≈ 2× linear (max. 25 %) vom Buchwert. Leistung: AfA = (AK − RW) × Leistung/Gesamtleistung.",
                "Straight-line: dep. = (cost − residual) / n · rate = 100/n % · BV = cost − cumulative. Declining: rate ≈ 2× linear (max 25 %) of book value. Units: dep. = (cost − RV) × units/total.",
                "Lineal: cuota = (coste − residual) / n · tipo = 100/n % · VC = coste − acumulada. Decreciente: tipo ≈ 2× lineal (máx. 25 %) del valor contable. Uso: cuota = (coste − RV) × uso/total."}};

} // namespace

// The id string is spelled like the score kind. The base finds the experience activity through the
// name of that kind, so none is passed here.
AbschreibungScreenModel::AbschreibungScreenModel(QObject *parent)
    : BwlTableScreenModel({QStringLiteral("abschreibung"), ExerciseScoreKind::abschreibung}, kAbschreibungTexts, parent)
{
}

// The German title comes from AfaRowX and is not repeated here; only the English and Spanish
// wordings live in this switch. The title is used twice, as the row's label in the table and as
// the field name in the line of given answers.
QString AbschreibungScreenModel::rowTitle(AfaRow row) const
{
    switch (row) {
    case AfaRow::methode: return lang3(AfaRowX::germanTitle(row), "Method", "Método");
    case AfaRow::anschaffungskosten: return lang3(AfaRowX::germanTitle(row), "Acquisition cost", "Coste de adquisición");
    case AfaRow::nutzungsdauer: return lang3(AfaRowX::germanTitle(row), "Useful life", "Vida útil");
    case AfaRow::restwert: return lang3(AfaRowX::germanTitle(row), "Residual value", "Valor residual");
    case AfaRow::afaSatzPercent: return lang3(AfaRowX::germanTitle(row), "Depreciation rate", "Tipo de amortización");
    case AfaRow::jahresbetrag: return lang3(AfaRowX::germanTitle(row), "Annual depreciation", "Cuota anual");
    case AfaRow::betrachtungsjahr: return lang3(AfaRowX::germanTitle(row), "Year considered", "Año considerado");
    case AfaRow::afaImJahr: return lang3(AfaRowX::germanTitle(row), "Depreciation this year", "Amortización del año");
    case AfaRow::kumulierteAfa: return lang3(AfaRowX::germanTitle(row), "Cumulative depreciation", "Amortización acumulada");
    case AfaRow::buchwert: return lang3(AfaRowX::germanTitle(row), "Book value", "Valor contable");
    case AfaRow::gesamtleistung: return lang3(AfaRowX::germanTitle(row), "Total output", "Rendimiento total");
    case AfaRow::leistungImJahr: return lang3(AfaRowX::germanTitle(row), "Output this year", "Rendimiento del año");
    }
    // Reached only by a value without a case, which gets an empty title. The switch has no default
    // branch, so a compiler can still warn when a new row is added to the enum and forgotten here.
    return {};
}

// Replaces the whole question. The input fields still belong to the previous one until the base
// calls questionChanged, which rebuilds them from the new rows.
void AbschreibungScreenModel::drawQuestion(SeededRandom &random, int difficulty, std::optional<qint64> seed)
{
    // The index 0, 1 or 2 is cast to the enum without a check, so the enum's values have to run
    // easy, medium, hard like the picker tiles.
    m_question = AbschreibungGenerator::generate(random, AbschreibungDifficulty(difficulty), seed);
}

// Describes the drawn rows in the generator's order. The base calls this once to build the fields
// and again for each rows() call, then matches the two by key. The result must therefore depend on
// the question and the language, not on what has been typed.
QList<BwlTableScreenModel::RowSpec> AbschreibungScreenModel::rowSpecs() const
{
    QList<RowSpec> specs;
    for (AfaRow row : m_question.rows) {
        RowSpec spec;
        // solutionText gets nothing but this key, so fromName has to be able to turn the name back
        // into the row.
        spec.key = AfaRowX::name(row);
        spec.title = rowTitle(row);
        spec.amountAsked = m_question.asked.contains(row);
        // Here the given values are the strong ones. The trade table uses the same flag for its
        // sum rows instead.
        spec.strong = !spec.amountAsked;
        // Filled for asked rows as well. The base leaves the field empty when amountAsked is set,
        // so the solution does not show up in the input.
        spec.amountText = solutionText(spec.key);
        spec.unit = AfaRowX::unit(row);
        // A rate is read as a decimal and rounded ("58,4" reads 58).
        spec.whole = AfaRowX::isIntegerRow(row) && row != AfaRow::afaSatzPercent;
        // The first matching test decides. A given money amount needs the euro sign here because
        // withoutUnits took it off the text. An asked amount goes without the sign, but its
        // spec.unit is still used when the typed text is examined.
        spec.suffix = row == AfaRow::afaSatzPercent ? QStringLiteral("%")
                      : row == AfaRow::nutzungsdauer ? QStringLiteral("J.")
                      : AfaRowX::isMoneyRow(row)     ? (spec.amountAsked ? QString() : QStringLiteral("\u20ac"))
                                                     : QString();
        if (row == AfaRow::methode)
            spec.op = QStringLiteral("method");  // one full-width line
        specs << spec;
    }
    return specs;
}

// Used for the given cells and again when the solution is filled in. A key that names no row gives
// an empty text.
QString AbschreibungScreenModel::solutionText(const QString &key) const
{
    const std::optional<AfaRow> row = AfaRowX::fromName(key);
    return row ? withoutUnits(AbschreibungGenerator::formatValue(*row, m_question.solution)) : QString();
}

// Keys in the order in which the question asks for them. The base takes from this list which typed
// texts to examine, which to save, and which fields to fill when the solution is shown outside a
// review.
QStringList AbschreibungScreenModel::askedKeys() const { return keysOf(m_question.asked, AfaRowX::name); }

BwlTableScreenModel::TableCheck AbschreibungScreenModel::checkTable() const
{
    // Texts are collected for all rows of the question, given ones included, and the check
    // receives the full map. Only the line of given answers is narrowed to the asked rows.
    const QMap<AfaRow, QString> answers = textsByRow(m_question.rows, AfaRowX::name);
    const auto given = givenFields(m_question.asked, answers, [this](AfaRow row) { return rowTitle(row); });
    const AfaCheckResult r = AbschreibungGenerator::check(m_question, answers);
    // Filled by position: ok, correct, total, summary, expected, given, and last the map of row
    // marks, which starts empty and is filled below. The expected text is made from the question
    // alone, so it stays right whatever the fields hold.
    TableCheck c{r.ok, r.correct, r.total, r.summary, AbschreibungGenerator::expectedSummary(m_question), givenLine(given), {}};
    // Only rows for which the check returns a cell get an entry. rows() tests for the entry, so a
    // row without one keeps its neutral look and is not marked wrong.
    for (const AfaCellResult &cell : r.cells)
        c.rowOk[AfaRowX::name(cell.row)] = cell.ok;
    return c;
}

// ---- contribution margin ----------------------------------------------------------------------

namespace {

// Same order rules as for the depreciation texts. The formula line with numbers: a price of 50,
// variable cost of 30, 1,000 units and fixed costs of 12,000 give db = 20, DB = 20,000 and an
// operating result of 8,000. Break-even is then 12,000 / 20 = 600 units and the ratio 20 / 50 = 40
// %.
const BwlExerciseTexts kDeckungsbeitragTexts{
    .title = {"Deckungsbeitrag", "Contribution margin", "Margen de contribución"},
    .intro = {"Aus Preis, variablen Kosten, Menge und Fixkosten die Deckungsbeiträge und das Betriebsergebnis berechnen.",
              "From price, variable cost, volume and fixed cost calculate contribution margins and operating result.",
              "Con precio, coste variable, cantidad y costes fijos calcula los márgenes y el resultado."},
    .tileDescriptions = {{{"Einstufig: db, DB und Betriebsergebnis",
                           "Single-level: unit CM, total CM, profit",
                           "Un nivel: MC unitario, MC total y resultado"},
                          {"Mehrstufig: Umsatz, Kv, DB I/II, BE",
                           "Multi-level: sales, VC, CM I/II, profit",
                           "Varios niveles: ventas, CV, MC I/II, resultado"},
                          {"Zusätzlich Break-even-Menge und DB-Quote",
                           "Also break-even quantity and CM ratio",
                           "Además umbral de rentabilidad y ratio MC"}}},
    .icon = QStringLiteral("stacked_bar_chart"),
    .accent = QColor(0x1565C0),
    .formula = {"db = p − kv · DB = db × x · BE = DB − Fixkosten · Break-even = Fix / db · Quote = db/p",
                "cm = p − vc · CM = cm × x · profit = CM − fixed · break-even = fixed / cm · ratio = cm/p",
                "mc = p − cv · MC = mc × x · resultado = MC − fijos · umbral = fijos / mc · ratio = mc/p"}};

} // namespace

DeckungsbeitragScreenModel::DeckungsbeitragScreenModel(QObject *parent)
    : BwlTableScreenModel({QStringLiteral("deckungsbeitrag"), ExerciseScoreKind::deckungsbeitrag}, kDeckungsbeitragTexts, parent)
{
}

// The question decides which of these rows appear, but any of them can be drawn, so each needs its
// title. As in the depreciation table, the German wording comes from the row helper.
QString DeckungsbeitragScreenModel::rowTitle(DbRow row) const
{
    switch (row) {
    case DbRow::verkaufspreis: return lang3(DbRowX::germanTitle(row), "Selling price per unit", "Precio de venta unitario");
    case DbRow::variableStueckkosten: return lang3(DbRowX::germanTitle(row), "Variable cost per unit", "Coste variable unitario");
    case DbRow::stueckdeckungsbeitrag:
        return lang3(DbRowX::germanTitle(row), "Contribution margin per unit", "Margen de contribución unitario");
    case DbRow::menge: return lang3(DbRowX::germanTitle(row), "Sales volume", "Cantidad vendida");
    case DbRow::umsatzerloese: return lang3(DbRowX::germanTitle(row), "Sales revenue", "Ingresos por ventas");
    case DbRow::variableKostenGesamt: return lang3(DbRowX::germanTitle(row), "Total variable costs", "Costes variables totales");
    case DbRow::deckungsbeitragI: return lang3(DbRowX::germanTitle(row), "Contribution margin I", "Margen de contribución I");
    case DbRow::fixeKostenGesamt: return lang3(DbRowX::germanTitle(row), "Total fixed costs", "Costes fijos totales");
    case DbRow::erzeugnisfixeKosten: return lang3(DbRowX::germanTitle(row), "Product-level fixed costs", "Costes fijos de producto");
    case DbRow::deckungsbeitragIi: return lang3(DbRowX::germanTitle(row), "Contribution margin II", "Margen de contribución II");
    case DbRow::unternehmensfixeKosten:
        return lang3(DbRowX::germanTitle(row), "Company-level fixed costs", "Costes fijos de empresa");
    case DbRow::betriebsergebnis: return lang3(DbRowX::germanTitle(row), "Operating result", "Resultado de explotación");
    case DbRow::breakEvenMenge: return lang3(DbRowX::germanTitle(row), "Break-even volume", "Umbral de rentabilidad");
    case DbRow::dbQuotePercent: return lang3(DbRowX::germanTitle(row), "CM ratio", "Ratio de MC");
    }
    return {};
}

void DeckungsbeitragScreenModel::drawQuestion(SeededRandom &random, int difficulty, std::optional<qint64> seed)
{
    // The unchecked cast again relies on the enum running easy, medium, hard from 0.
    m_question = DeckungsbeitragGenerator::generate(random, DeckungsbeitragDifficulty(difficulty), seed);
}

// valueOf returns counts, the ratio and money alike as a qint64, so the kind of row decides how
// the number is written. A break-even quantity of 600 has to appear as "600" and must not pass
// through the euro formatter. An unknown key gives an empty text.
QString DeckungsbeitragScreenModel::solutionText(const QString &key) const
{
    const std::optional<DbRow> row = DbRowX::fromName(key);
    if (!row)
        return {};
    const qint64 v = m_question.solution.valueOf(*row);
    // Money uses the formatter of the trade calculation, so both tables write amounts alike.
    return DbRowX::isIntegerRow(*row) ? QString::number(v) : withoutUnits(HandelsKalkulationGenerator::formatEuro(v));
}

// Follows the same pattern as the depreciation rows, with the row's operator sign added. Rows come
// in the question's order, and the name is the key that links a spec to its field.
QList<BwlTableScreenModel::RowSpec> DeckungsbeitragScreenModel::rowSpecs() const
{
    QList<RowSpec> specs;
    for (DbRow row : m_question.rows) {
        RowSpec spec;
        spec.key = DbRowX::name(row);
        spec.op = DbRowX::operatorLabel(row);
        spec.title = rowTitle(row);
        spec.amountAsked = m_question.asked.contains(row);
        spec.strong = !spec.amountAsked;
        spec.amountText = solutionText(spec.key);
        spec.unit = DbRowX::unit(row);
        // The ratio is written without decimals in the solution but is left out of the
        // whole-number cells, just like the depreciation rate.
        spec.whole = DbRowX::isIntegerRow(row) && row != DbRow::dbQuotePercent;
        // The ratio has to be tested before the integer rows, otherwise it would be labelled as
        // pieces. Money rows get no suffix, whether given or asked.
        spec.suffix = row == DbRow::dbQuotePercent ? QStringLiteral("%")
                      : DbRowX::isIntegerRow(row)  ? QStringLiteral("Stk.")
                                                   : QString();
        specs << spec;
    }
    return specs;
}

// Amount keys only: this table has no percentage column, and its ratio is an ordinary row in the
// amount column.
QStringList DeckungsbeitragScreenModel::askedKeys() const { return keysOf(m_question.asked, DbRowX::name); }

// Runs the same steps as the depreciation check: collect the texts, let the generator judge them,
// then carry the result over into the form the base understands. It reads the fields and changes
// nothing, so it can be called repeatedly.
BwlTableScreenModel::TableCheck DeckungsbeitragScreenModel::checkTable() const
{
    const QMap<DbRow, QString> answers = textsByRow(m_question.rows, DbRowX::name);
    const auto given = givenFields(m_question.asked, answers, [this](DbRow row) { return rowTitle(row); });
    const DbCheckResult r = DeckungsbeitragGenerator::check(m_question, answers);
    TableCheck c{r.ok, r.correct, r.total, r.summary, DeckungsbeitragGenerator::expectedSummary(m_question), givenLine(given), {}};
    // Marks are stored under the row's name because rows() looks them up with the spec's key.
    for (const DbCellResult &cell : r.cells)
        c.rowOk[DbRowX::name(cell.row)] = cell.ok;
    return c;
}

// ---- trade calculation ------------------------------------------------------------------------

namespace {

// The formula line is the chain from top to bottom. With numbers: a list price of 100 less 10 % is
// 90, less 2 % cash discount is 88.20, plus 1.80 freight is 90. Adding 20 % overhead gives 108,
// and 10 % profit on that gives 118.80 as the cash sales price. An early mistake therefore carries
// through to the later sums.
const BwlExerciseTexts kHandelsKalkulationTexts{
    .title = {"Handelskalkulation", "Trade costing", "Cálculo comercial"},
    .intro = {"Gegebene Werte stehen fest. Rechne die leeren Felder der Vorwärtskalkulation aus (Cent-genau).",
              "Given values are fixed. Calculate the empty cells of the forward costing chain (cent-accurate).",
              "Los valores dados están fijos. Calcula las celdas vacías (con precisión de céntimos)."},
    .tileDescriptions = {{{"Volle Kette rechnen – nur LEP, Bezug und %-Sätze gegeben",
                           "Full chain – only list price, freight and % rates given",
                           "Cadena completa – solo precio lista, portes y % dados"},
                          {"Volle Kette – nur Startwerte und Prozentsätze gegeben",
                           "Full chain – only start values and percentages given",
                           "Cadena completa – solo valores iniciales y porcentajes"},
                          {"Zusätzlich ein Prozentsatz selbst eintragen",
                           "Also fill one percentage yourself",
                           "Además rellena un porcentaje"}}},
    .icon = QStringLiteral("table_chart"),
    .accent = QColor(0x2E7D32),
    .formula = {"LEP − Rabatt = ZEP − Skonto = BEP + Bezug = Einstand + HK = SK + Gewinn = BVP + Kundenskonto = ZVP",
                "List purchase − discount = target purchase − cash discount = cash purchase + freight = cost price + overhead = full cost + profit = cash sales + customer discount = target sales",
                "Precio lista − descuento = precio objetivo compra − pronto pago = precio contado + portes = precio coste + gastos = coste total + beneficio = precio venta contado + descuento cliente = precio venta objetivo"}};

} // namespace

HandelsKalkulationScreenModel::HandelsKalkulationScreenModel(QObject *parent)
    : BwlTableScreenModel({QStringLiteral("handelsKalkulation"), ExerciseScoreKind::handelsKalkulation},
                          kHandelsKalkulationTexts, parent)
{
}

// One title serves both cells of a row. Where the percentage is meant, checkTable adds " %" to it.
QString HandelsKalkulationScreenModel::rowTitle(HandelsRow row) const
{
    switch (row) {
    case HandelsRow::liefereinkaufspreis:
        return lang3(HandelsRowX::germanTitle(row), "Net list purchase price", "Precio de compra neto de lista");
    case HandelsRow::lieferrabatt: return lang3(HandelsRowX::germanTitle(row), "Supplier discount", "Descuento del proveedor");
    case HandelsRow::zieleinkaufspreis: return lang3(HandelsRowX::germanTitle(row), "Target purchase price", "Precio de compra objetivo");
    case HandelsRow::lieferskonto: return lang3(HandelsRowX::germanTitle(row), "Supplier cash discount", "Pronto pago proveedor");
    case HandelsRow::bareinkaufspreis: return lang3(HandelsRowX::germanTitle(row), "Cash purchase price", "Precio de compra al contado");
    case HandelsRow::bezugskosten: return lang3(HandelsRowX::germanTitle(row), "Reference / freight costs", "Costes de referencia");
    case HandelsRow::einstandspreis: return lang3(HandelsRowX::germanTitle(row), "Cost price", "Precio de coste");
    case HandelsRow::handlungskosten: return lang3(HandelsRowX::germanTitle(row), "Overhead costs", "Gastos de comercialización");
    case HandelsRow::selbstkosten: return lang3(HandelsRowX::germanTitle(row), "Full cost", "Coste total");
    case HandelsRow::gewinn: return lang3(HandelsRowX::germanTitle(row), "Profit", "Beneficio");
    case HandelsRow::barverkaufspreis: return lang3(HandelsRowX::germanTitle(row), "Cash sales price", "Precio de venta al contado");
    case HandelsRow::kundenskonto: return lang3(HandelsRowX::germanTitle(row), "Customer cash discount", "Pronto pago cliente");
    case HandelsRow::zielverkaufspreis: return lang3(HandelsRowX::germanTitle(row), "Target sales price", "Precio de venta objetivo");
    }
    return {};
}

// The new question replaces the asked amounts, the asked percentages and the solution together, so
// both columns always belong to the same draw.
void HandelsKalkulationScreenModel::drawQuestion(SeededRandom &random, int difficulty, std::optional<qint64> seed)
{
    m_question = HandelsKalkulationGenerator::generate(random, HandelsKalkulationDifficulty(difficulty), seed);
}

// Each row of the chain has a money amount, so no test for the kind of row is needed as in the
// contribution margin table.
QString HandelsKalkulationScreenModel::solutionText(const QString &key) const
{
    const std::optional<HandelsRow> row = HandelsRowX::fromName(key);
    return row ? withoutUnits(HandelsKalkulationGenerator::formatEuro(m_question.solution.amountOf(*row))) : QString();
}

// The text is empty in two cases: the key names no row, or the row has no percentage. The row is
// tested first because an empty optional must not be dereferenced. A rate of 12 gives "12",
// without the sign, which stands in the column header.
QString HandelsKalkulationScreenModel::solutionPercent(const QString &key) const
{
    const std::optional<HandelsRow> row = HandelsRowX::fromName(key);
    const std::optional<qint64> p = row ? m_question.solution.percentOf(*row) : std::nullopt;
    return p ? QString::number(*p) : QString();
}

// Lists the full chain for every question, whatever its difficulty. The question only decides
// which cells are left open, unlike in the other two tables, where it also chooses the rows.
QList<BwlTableScreenModel::RowSpec> HandelsKalkulationScreenModel::rowSpecs() const
{
    QList<RowSpec> specs;
    for (HandelsRow row : HandelsRowX::all()) {
        RowSpec spec;
        spec.key = HandelsRowX::name(row);
        spec.op = HandelsRowX::operatorLabel(row);
        spec.title = rowTitle(row);
        spec.strong = HandelsRowX::isSumRow(row);
        spec.amountAsked = m_question.askedAmounts.contains(row);
        spec.amountText = solutionText(spec.key);
        spec.unit = QStringLiteral("\u20ac");
        // percentCell has three states: empty means the row gets no percentage field, "given"
        // means a filled one, and "asked" an empty one for the learner. The base compares these
        // exact words, so they must not change on one side only.
        if (HandelsRowX::isPercentRow(row)) {
            spec.percentCell = m_question.askedPercents.contains(row) ? QStringLiteral("asked") : QStringLiteral("given");
            spec.percentText = solutionPercent(spec.key);
        }
        specs << spec;
    }
    return specs;
}

QStringList HandelsKalkulationScreenModel::askedKeys() const { return keysOf(m_question.askedAmounts, HandelsRowX::name); }

// Kept apart from the amount keys because the same row name can occur in both lists.
QStringList HandelsKalkulationScreenModel::askedPercentKeys() const { return keysOf(m_question.askedPercents, HandelsRowX::name); }

// Reads the two columns into separate maps, since both use the same row as key, and passes them to
// the check together. The flag `true` selects the percentage column.
BwlTableScreenModel::TableCheck HandelsKalkulationScreenModel::checkTable() const
{
    const HandelsAnswers amounts = textsByRow(HandelsRowX::all(), HandelsRowX::name);
    const HandelsAnswers percents = textsByRow(HandelsRowX::all(), HandelsRowX::name, true);
    const auto titleOf = [this](HandelsRow row) { return rowTitle(row); };
    // Amounts come first, then percentages. The suffix is what tells the two apart once they stand
    // in one line.
    const auto given = givenFields(m_question.askedAmounts, amounts, titleOf)
                       + givenFields(m_question.askedPercents, percents, titleOf, QStringLiteral(" %"));
    const HandelsCheckResult r = HandelsKalkulationGenerator::check(m_question, amounts, percents);
    TableCheck c{r.ok, r.correct, r.total, r.summary, HandelsKalkulationGenerator::expectedSummary(m_question), givenLine(given), {}};
    // A row has a single mark for both of its cells, so a right amount beside a wrong percentage
    // still marks the row as wrong.
    for (const HandelsCellResult &cell : r.cells)
        c.rowOk[HandelsRowX::name(cell.row)] = cell.amountOk && cell.percentOk;
    return c;
}

// Saves the two columns as separate groups instead of the base's single "values". In one group,
// the percentage of a row would overwrite its amount because both have the same key. Only asked
// fields are saved, as the given ones come back with the question. "revealed" is written only when
// the solution was shown.
nlohmann::ordered_json HandelsKalkulationScreenModel::answerState() const
{
    nlohmann::ordered_json state{{"amounts", fieldTexts(askedKeys(), false)}, {"percents", fieldTexts(askedPercentKeys(), true)}};
    if (solutionShown())
        state["revealed"] = true;
    return state;
}

// Reads the group names written by answerState, so the two have to change together. The fields
// must already exist for this question. A missing group arrives as an invalid variant, which
// restoreFields ignores, leaving that column as it is.
void HandelsKalkulationScreenModel::restoreAnswer(const QVariantMap &state)
{
    restoreFields(state.value(QStringLiteral("amounts")), false);
    restoreFields(state.value(QStringLiteral("percents")), true);
}

// ---- hub --------------------------------------------------------------------------------------

BwlHubScreenModel::BwlHubScreenModel(QObject *parent) : ModuleHubModel(QStringLiteral("BwlHubScreen"), true, parent) {}

LocalizedText BwlHubScreenModel::titleTexts() const { return {QStringLiteral("BWL"), QStringLiteral("Business admin"), QStringLiteral("ADE")}; }

LocalizedText BwlHubScreenModel::headingTexts() const
{
    return {QStringLiteral("BWL-Übung wählen"), QStringLiteral("Choose a business exercise"), QStringLiteral("Elige un ejercicio de ADE")};
}

LocalizedText BwlHubScreenModel::introTexts() const
{
    return {QStringLiteral("Handelskalkulation, Deckungsbeitrag und Abschreibungen – fehlende Werte aus den Angaben berechnen."),
            QStringLiteral("Classic forward costing from list purchase price to target sales price."),
            QStringLiteral("Cálculo comercial clásico desde el precio de compra hasta el precio de venta objetivo.")};
}

// Builds a single section whose tiles appear in the order trade, margin, depreciation. The
// language is passed on to hubTile, which gets each text in all three languages.
QList<HubSection> BwlHubScreenModel::build(const QString &l) const
{
    const QList<BerufTag> shared{BerufTag::alle, BerufTag::teil1};
    // The icon repeats the one in the exercise's own texts, and the last string is the screen name
    // under which the table file registers typed numbers.
    HubTile trade = hubTile(l, {QStringLiteral("Handelskalkulation"), QStringLiteral("Trade costing"), QStringLiteral("Cálculo comercial")},
                            {QStringLiteral("Tabelle ausfüllen – Beträge und Prozente"), QStringLiteral("Fill the table – amounts and percentages"),
                             QStringLiteral("Completa la tabla – importes y porcentajes")},
                            "table_chart", "HandelsKalkulationScreen");
    HubTile margin = hubTile(l, {QStringLiteral("Deckungsbeitrag"), QStringLiteral("Contribution margin"), QStringLiteral("Margen de contribución")},
                             {QStringLiteral("Stück-DB, DB I/II, Break-even"), QStringLiteral("Unit CM, CM I/II, break-even"),
                              QStringLiteral("MC unitario, MC I/II, umbral")},
                             "stacked_bar_chart", "DeckungsbeitragScreen");
    HubTile depreciation = hubTile(l, {QStringLiteral("Abschreibungen"), QStringLiteral("Depreciation"), QStringLiteral("Amortizaciones")},
                                   {QStringLiteral("Linear, degressiv & Leistung"), QStringLiteral("Straight-line, declining & units"),
                                    QStringLiteral("Lineal, decreciente y por uso")},
                                   "trending_down", "AbschreibungScreen");
    // Iterates over pointers so that the tags land on the tiles themselves and not on copies. This
    // has to happen before the section is put together, because the braces below copy the tiles.
    for (HubTile *t : {&trade, &margin, &depreciation})
        t->tags = shared;
    return {{QString(), {trade, margin, depreciation}}};
}
