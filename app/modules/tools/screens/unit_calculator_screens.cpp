/*
 * Turns the text typed into calculator fields into results, messages and formula lines for four
 * pages. The download, RAID and image pages store only their fields and selections: an edit fires
 * the shared change signal, and the getters parse and compute afresh when they are read. The
 * electrical page works differently, because it writes its result back into one of its own fields;
 * it remembers which fields the user filled, which one it computed, and whether a change comes
 * from its own write. In all of them a blank input is not an error, while unreadable text gives a
 * message.
 */
#include "unit_calculator_screens.h"

#include "l10n/localized_text.h"
#include "modules/tools/models/download_time_calc.h"
#include "modules/tools/models/image_size_calc.h"
#include "providers/app_l10n.h"

namespace {

// Holds all three languages; the getters pick one with in() at the moment of use, so the constant
// itself does not depend on the current language.
const LocalizedText kInvalidNumbers{"Bitte gültige Zahlen eingeben.", "Please enter valid numbers.",
                                    "Introduce números válidos."};

} // namespace

// A language change is passed on as an ordinary change, which makes bindings read the translated
// getters again.
CalculatorScreenBase::CalculatorScreenBase(QObject *parent) : QObject(parent)
{
    connect(AppL10n::instance(), &AppL10n::changed, this, &CalculatorScreenBase::changed);
}

// The initial text is set before the signal is connected, so filling in a default does not
// announce a change from a page that is still being constructed. The page is the parent and
// deletes the field with itself.
TextController *CalculatorScreenBase::addField(const QString &text)
{
    auto *field = new TextController(this);
    field->setText(text);
    connect(field, &TextController::changed, this, &CalculatorScreenBase::changed);
    return field;
}

// The queued call runs from the event loop, after the current signal handler has returned. With
// this page as its context, it is discarded if the page is destroyed first.
void CalculatorScreenBase::later(std::function<void()> fn)
{
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

QString CalculatorScreenBase::language()
{
    return AppL10n::instance()->language();
}

// --- download time

DownloadTimeCalculatorScreenModel::DownloadTimeCalculatorScreenModel(QObject *parent)
    : CalculatorScreenBase(parent), m_size(addField()), m_speed(addField())
{
}

void DownloadTimeCalculatorScreenModel::setSizeExp(int exp)
{
    // The range 0 to 4 matches the five labels from sizeUnits(); the two must be changed together.
    // Choosing the current unit again sends no signal.
    if (exp < 0 || exp > 4 || exp == m_sizeExp)
        return;
    m_sizeExp = exp;
    Q_EMIT changed();
}

void DownloadTimeCalculatorScreenModel::setSpeedExp(int exp)
{
    // Speeds have four units, 0 to 3, one fewer than sizes, in step with the loop in speedUnits().
    if (exp < 0 || exp > 3 || exp == m_speedExp)
        return;
    m_speedExp = exp;
    Q_EMIT changed();
}

QStringList DownloadTimeCalculatorScreenModel::sizeUnits() const
{
    QStringList out;
    for (int i = 0; i <= 4; ++i)
        out.append(DownloadTimeCalc::sizeUnitLabel(i));
    return out;
}

QStringList DownloadTimeCalculatorScreenModel::speedUnits() const
{
    QStringList out;
    for (int i = 0; i <= 3; ++i)
        out.append(DownloadTimeCalc::speedUnitLabel(i));
    return out;
}

// A half-filled form stays silent: a field is faulted only if it holds text that does not parse. A
// speed of zero or less is reported once the size parses too, so size "5" with speed "0" gives the
// message, while speed "0" alone gives none.
QString DownloadTimeCalculatorScreenModel::message() const
{
    const auto size = DownloadTimeCalc::parseNumber(m_size->text());
    const auto speed = DownloadTimeCalc::parseNumber(m_speed->text());
    if ((!m_size->text().trimmed().isEmpty() && !size) || (!m_speed->text().trimmed().isEmpty() && !speed)
        || (size && speed && *speed <= 0))
        return kInvalidNumbers.in(language());
    return {};
}

bool DownloadTimeCalculatorScreenModel::hasResult() const
{
    // Derived from the result text itself, so the flag and the text cannot disagree.
    return !resultTime().isEmpty();
}

QString DownloadTimeCalculatorScreenModel::resultTime() const
{
    const auto size = DownloadTimeCalc::parseNumber(m_size->text());
    const auto speed = DownloadTimeCalc::parseNumber(m_speed->text());
    if (!size || !speed)
        return {};
    // Readable numbers are not enough for a result: compute() may still decline, and then the page
    // shows no time.
    const auto r = DownloadTimeCalc::compute(m_sizeExp, m_speedExp, *size, *speed);
    if (!r)
        return {};
    return QStringLiteral("%1 h  %2 min").arg(r->hours).arg(r->minutes);
}

// Repeats the parsing and the computation of resultTime(), so both lines come from the same inputs
// and are empty in the same cases.
QString DownloadTimeCalculatorScreenModel::exactLine() const
{
    const auto size = DownloadTimeCalc::parseNumber(m_size->text());
    const auto speed = DownloadTimeCalc::parseNumber(m_speed->text());
    if (!size || !speed)
        return {};
    const auto r = DownloadTimeCalc::compute(m_sizeExp, m_speedExp, *size, *speed);
    if (!r)
        return {};
    return LocalizedText{"exakt ≈ ", "exact ≈ ", "exacto ≈ "}.in(language()) + DownloadTimeCalc::formatSeconds(r->seconds)
           + QStringLiteral(" s");
}

void DownloadTimeCalculatorScreenModel::clear()
{
    m_size->clear();
    m_speed->clear();
    // Both units return to the defaults in the header. The signal below is needed for them, since
    // they have no field that would announce the change.
    m_sizeExp = 2;
    m_speedExp = 2;
    Q_EMIT changed();
}

// --- RAID

RaidCalculatorScreenModel::RaidCalculatorScreenModel(QObject *parent)
    : CalculatorScreenBase(parent), m_count(addField(QStringLiteral("4"))), m_size(addField(QStringLiteral("1000")))
{
}

void RaidCalculatorScreenModel::setLevel(int level)
{
    // The argument is a position in RaidLevelX::all(), the same order in which levels() lists the
    // labels.
    if (level < 0 || level >= RaidLevelX::all().size())
        return;
    m_level = RaidLevelX::all()[level];
    Q_EMIT changed();
}

QStringList RaidCalculatorScreenModel::levels() const
{
    QStringList out;
    for (RaidLevel l : RaidLevelX::all())
        out.append(RaidLevelX::label(l));
    return out;
}

void RaidCalculatorScreenModel::setUnit(int unit)
{
    if (unit != 0 && unit != 1)
        return;
    m_unit = unit;
    Q_EMIT changed();
}

// Does the whole calculation for the getters below. It ends in one of three ways: nothing while an
// input is blank, a message alone, or gross and net together. The order of the checks decides
// which message wins: unreadable text comes first, then a disk count the level does not allow,
// then a size of zero or less.
RaidCalculatorScreenModel::Outcome RaidCalculatorScreenModel::evaluate() const
{
    const QString l = language();
    const QString countText = m_count->text().trimmed();
    bool countOk = false;
    const qint64 count = countText.toLongLong(&countOk, 10);
    std::optional<qint64> size = RaidCalc::parseIntGb(m_size->text());
    // Terabytes are converted to gigabytes by 1024, so 2 becomes 2048. A product too large for 64
    // bits empties the size, and the check on non-blank size text below then reports it as
    // invalid.
    if (size && m_unit == 1) {
        qint64 gb = 0;
        size = __builtin_mul_overflow(*size, qint64(1024), &gb) ? std::nullopt : std::optional<qint64>(gb);
    }
    // Blank text also fails to convert, so it is excluded here and ends in the empty outcome
    // further down.
    if (!countText.isEmpty() && !countOk)
        return {kInvalidNumbers.in(l), {}, {}};
    if (!m_size->text().trimmed().isEmpty() && !size)
        return {kInvalidNumbers.in(l), {}, {}};
    if (!countOk || !size)
        return {};
    if (!RaidLevelX::isValidDiskCount(m_level, count)) {
        // RAID 10 needs its own text because a minimum alone would not explain why 5 disks are
        // refused.
        if (m_level == RaidLevel::raid10)
            return {LocalizedText{"RAID 10: gerade Anzahl, mind. 4", "RAID 10: even count, at least 4",
                                  "RAID 10: cantidad par, mín. 4"}
                        .in(l),
                    {}, {}};
        const QString min = QString::number(RaidLevelX::minDisks(m_level));
        return {RaidLevelX::label(m_level)
                    + LocalizedText{": mind. " + min + " Platten", ": at least " + min + " disks",
                                    ": mín. " + min + " discos"}
                          .in(l),
                {}, {}};
    }
    if (*size <= 0)
        return {kInvalidNumbers.in(l), {}, {}};
    // With the defaults of 4 disks and 1000 GB, gross is 4 × 1000 = 4000. If that product
    // overflows or no net value comes back, neither number is returned.
    qint64 gross = 0;
    const auto net = RaidCalc::nettoGb(count, *size, m_level);
    if (__builtin_mul_overflow(count, *size, &gross) || !net)
        return {kInvalidNumbers.in(l), {}, {}};
    return {{}, gross, net};
}

QString RaidCalculatorScreenModel::message() const
{
    return evaluate().message;
}

bool RaidCalculatorScreenModel::hasResult() const
{
    // Gross stands for both numbers, since evaluate() sets the two only in the same return.
    return evaluate().gross.has_value();
}

QString RaidCalculatorScreenModel::gross() const
{
    const Outcome o = evaluate();
    return o.gross ? RaidCalc::formatCapacity(*o.gross) : QString();
}

QString RaidCalculatorScreenModel::net() const
{
    const Outcome o = evaluate();
    return o.net ? RaidCalc::formatCapacity(*o.net) : QString();
}

// Depends on the level and language alone, so the formula is shown even while the inputs are blank
// or wrong. For n = 4 and size 1000, RAID 5 reads as 3 × 1000 = 3000, and RAID 6 and RAID 10 both
// as 2000.
QString RaidCalculatorScreenModel::formula() const
{
    const QString l = language();
    switch (m_level) {
    case RaidLevel::raid0:
        return LocalizedText{"Netto = n × Größe", "Net = n × size", "Neto = n × tamaño"}.in(l);
    case RaidLevel::raid1:
        return LocalizedText{"Netto = Größe (Spiegel)", "Net = size (mirror)", "Neto = tamaño (espejo)"}.in(l);
    case RaidLevel::raid5:
        return LocalizedText{"Netto = (n − 1) × Größe", "Net = (n − 1) × size", "Neto = (n − 1) × tamaño"}.in(l);
    case RaidLevel::raid6:
        return LocalizedText{"Netto = (n − 2) × Größe", "Net = (n − 2) × size", "Neto = (n − 2) × tamaño"}.in(l);
    case RaidLevel::raid10:
        return LocalizedText{"Netto = (n ÷ 2) × Größe", "Net = (n ÷ 2) × size", "Neto = (n ÷ 2) × tamaño"}.in(l);
    }
    return {};
}

// Goes back to the worked example the page opens with, not to blank fields. The values repeat
// those in the constructor and the header, so a new default has to be set in each place.
void RaidCalculatorScreenModel::clear()
{
    m_count->setText(QStringLiteral("4"));
    m_size->setText(QStringLiteral("1000"));
    m_level = RaidLevel::raid5;
    m_unit = 0;
    Q_EMIT changed();
}

// --- image size

ImageSizeCalculatorScreenModel::ImageSizeCalculatorScreenModel(QObject *parent)
    : CalculatorScreenBase(parent), m_length(addField()), m_width(addField()), m_dpi(addField())
{
}

void ImageSizeCalculatorScreenModel::setDepth(int depth)
{
    // Only a depth offered by depths() is accepted; 12, for instance, is ignored and the old depth
    // stays.
    if (!depths().contains(depth) || depth == m_depth)
        return;
    m_depth = depth;
    Q_EMIT changed();
}

void ImageSizeCalculatorScreenModel::setUnitExp(int exp)
{
    if (exp < 0 || exp > 4 || exp == m_unitExp)
        return;
    m_unitExp = exp;
    Q_EMIT changed();
}

QStringList ImageSizeCalculatorScreenModel::unitChoices() const
{
    // The index is the exponent, so entry 2 reads 1024² followed by the label for unit 2. A larger
    // loop bound would need more superscripts here.
    static const QString sup[] = {"⁰", "¹", "²", "³", "⁴"};
    QStringList out;
    for (int i = 0; i <= 4; ++i)
        out.append(QStringLiteral("1024") + sup[i] + QStringLiteral("  →  ") + ImageSizeCalc::unitLabel(i));
    return out;
}

QString ImageSizeCalculatorScreenModel::message() const
{
    for (TextController *f : {m_length, m_width, m_dpi}) {
        if (!f->text().trimmed().isEmpty() && !DownloadTimeCalc::parseNumber(f->text()))
            return kInvalidNumbers.in(language());
    }
    return {};
}

namespace {

// Shared by the three result getters so that they work from identical inputs. The parameters run
// length, width, dpi, but compute() takes depth and unit first, then dpi before the lengths; all
// are plain numbers, so a mix-up would compile.
std::optional<ImageSize> imageResult(const TextController *l, const TextController *w, const TextController *d, int depth,
                                     int exp)
{
    const auto length = DownloadTimeCalc::parseNumber(l->text());
    const auto width = DownloadTimeCalc::parseNumber(w->text());
    const auto dpi = DownloadTimeCalc::parseNumber(d->text());
    if (!length || !width || !dpi)
        return std::nullopt;
    return ImageSizeCalc::compute(depth, exp, *dpi, *length, *width);
}

} // namespace

bool ImageSizeCalculatorScreenModel::hasResult() const
{
    return imageResult(m_length, m_width, m_dpi, m_depth, m_unitExp).has_value();
}

QString ImageSizeCalculatorScreenModel::rounded() const
{
    const auto r = imageResult(m_length, m_width, m_dpi, m_depth, m_unitExp);
    return r ? ImageSizeCalc::groupThousands(r->roundedUp) + u' ' + ImageSizeCalc::unitLabel(m_unitExp) : QString();
}

QString ImageSizeCalculatorScreenModel::exactLine() const
{
    const auto r = imageResult(m_length, m_width, m_dpi, m_depth, m_unitExp);
    if (!r)
        return {};
    return LocalizedText{"exakt ≈ ", "exact ≈ ", "exacto ≈ "}.in(language()) + ImageSizeCalc::formatExact(r->exact) + u' '
           + ImageSizeCalc::unitLabel(m_unitExp);
}

void ImageSizeCalculatorScreenModel::clear()
{
    m_length->clear();
    m_width->clear();
    m_dpi->clear();
    m_depth = 24;
    m_unitExp = 2;
    Q_EMIT changed();
}

// --- electrical values

UriPuiConverterScreenModel::UriPuiConverterScreenModel(QObject *parent) : CalculatorScreenBase(parent)
{
    // These fields bypass addField(), since an edit has to go through onChanged() before the page
    // announces it. The handler stores the new text before it looks at m_writing, so m_texts also
    // follows the page's own writes, while only user edits count as entries.
    for (int k = 0; k < 3; ++k) {
        m_fields[k] = new TextController(this);
        connect(m_fields[k], &TextController::changed, this, [this, k] {
            if (m_fields[k]->text() == m_texts[k])
                return;  // only the selection moved
            m_texts[k] = m_fields[k]->text();
            if (!m_writing)
                onChanged(k);
        });
    }
}

void UriPuiConverterScreenModel::setMode(const QString &mode)
{
    // Any value other than "pui" selects the URI mode.
    const bool pui = mode == u"pui";
    if (pui == m_pui)
        return;
    m_pui = pui;
    // The slots change meaning with the mode: the first is U in one and P in the other. Old
    // numbers would therefore be read as the wrong quantity. clear() also sends the signal.
    clear();
}

QVariantMap UriPuiConverterScreenModel::fields() const
{
    const QString l = language();
    const LocalizedText voltage{"U (Spannung)", "U (voltage)", "U (tensión)"};
    const LocalizedText current{"I (Strom)", "I (current)", "I (corriente)"};
    const LocalizedText resistance{"R (Widerstand)", "R (resistance)", "R (resistencia)"};
    const LocalizedText power{"P (Leistung)", "P (power)", "P (potencia)"};
    auto field = [&](const LocalizedText &label, const char *unit, const char *symbol) {
        return QVariantMap{{QStringLiteral("label"), label.in(l)},
                           {QStringLiteral("unit"), QString::fromUtf8(unit)},
                           {QStringLiteral("symbol"), QString::fromLatin1(symbol)}};
    };
    if (m_pui)
        return {{QStringLiteral("a"), field(power, "W", "P")},
                {QStringLiteral("b"), field(voltage, "V", "U")},
                {QStringLiteral("c"), field(current, "A", "I")}};
    return {{QStringLiteral("a"), field(voltage, "V", "U")},
            {QStringLiteral("b"), field(current, "A", "I")},
            {QStringLiteral("c"), field(resistance, "Ω", "R")}};
}

QString UriPuiConverterScreenModel::formulaLine() const
{
    return m_pui ? QStringLiteral("P = U · I   ·   U = P / I   ·   I = P / U")
                 : QStringLiteral("U = I · R   ·   I = U / R   ·   R = U / I");
}

// Lists the keys in order of entry, so first b, then a gives "b", "a".
QStringList UriPuiConverterScreenModel::enteredKeys() const
{
    QStringList out;
    for (int k : m_entered)
        out.append(QString(QChar(u'a' + k)));
    return out;
}

void UriPuiConverterScreenModel::onChanged(int key)
{
    if (!m_texts[key].trimmed().isEmpty()) {
        if (!m_entered.contains(key))
            m_entered.append(key);
        // A computed field the user types into becomes an input, so recompute() must no longer
        // treat it as a result to blank.
        if (m_computed == key)
            m_computed = -1;
        if (m_entered.size() == 3) {
            // The earliest other entry gives way to the newest one.
            const int drop = m_entered[0] == key ? m_entered[1] : m_entered[0];
            m_entered.removeOne(drop);
            write(drop, QString());
        }
    } else {
        m_entered.removeOne(key);
        if (m_computed == key)
            m_computed = -1;
    }
    recompute();
}

void UriPuiConverterScreenModel::recompute()
{
    const QString l = language();
    if (m_entered.size() == 2) {
        int target = 0;
        // Finds the one slot not entered. Two distinct keys out of three guarantee that the loop
        // stops by 2.
        while (m_entered.contains(target))
            ++target;
        std::array<std::optional<double>, 3> v;
        bool unreadable = false;
        for (int k = 0; k < 3; ++k) {
            if (k == target)
                continue;
            v[k] = DownloadTimeCalc::parseNumber(m_texts[k]);
            unreadable = unreadable || !v[k];
        }
        // Both solvers take the current first, then P or R, then the voltage, which is why the
        // indexes differ by mode. The target's slot is still empty and marks the unknown.
        const auto r = unreadable ? std::nullopt
                       : m_pui    ? UriPuiMath::solvePui(v[2], v[0], v[1])
                                  : UriPuiMath::solveUri(v[1], v[2], v[0]);
        if (!r) {
            m_error = unreadable ? kInvalidNumbers.in(l)
                                 : LocalizedText{"Division durch 0 – bitte Werte prüfen.",
                                                 "Division by 0 – please check the values.",
                                                 "División por 0: comprueba los valores."}
                                       .in(l);
            if (m_computed >= 0)
                write(m_computed, QString());
            m_computed = -1;
        } else {
            const double values[3] = {m_pui ? r->rOrP : r->u, m_pui ? r->u : r->i, m_pui ? r->i : r->rOrP};
            write(target, UriPuiMath::format(values[target]));
            m_computed = target;
            m_error.clear();
        }
    } else {
        // With fewer than two inputs the earlier result has lost its basis, so it is blanked.
        if (m_computed >= 0 && !m_entered.contains(m_computed))
            write(m_computed, QString());
        m_computed = -1;
        m_error.clear();
    }
    Q_EMIT changed();
}

void UriPuiConverterScreenModel::write(int key, const QString &text)
{
    if (m_fields[key]->text() == text)
        return;
    // The flag marks the change as the page's own. Without it the computed value would be taken
    // for a user entry and push out a real one.
    m_writing = true;
    m_fields[key]->setValue({text, int(text.size()), int(text.size())});
    m_writing = false;
}

void UriPuiConverterScreenModel::clear()
{
    // The writes run under the m_writing flag, so blanking the fields does not start a recompute
    // between them.
    for (int k = 0; k < 3; ++k)
        write(k, QString());
    m_entered.clear();
    m_computed = -1;
    m_error.clear();
    Q_EMIT changed();
}
