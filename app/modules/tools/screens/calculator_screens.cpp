/*
 * Drives three calculator screens: key presses go to a pocket calculator, one typed number is
 * shown in three bases, and subnet inputs become a table of results. The last two keep the typed
 * text as their state and derive what they show from it on each read. Their text fields report
 * changes back to the model, so the model's own writes run with m_writing set, which keeps them
 * from being taken for typing. Corrections to a field being typed in are put off through later().
 */
#include "calculator_screens.h"

#include "l10n/localized_text.h"
#include "widgets/screen_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>

// --- pocket calculator

CalculatorScreenModel::CalculatorScreenModel(QObject *parent) : CalculatorScreenBase(parent) {}

QString CalculatorScreenModel::display() const
{
    return m_calc.display(LocalizedText{"Fehler", "Error", "Error"}.in(language()));
}

QStringList CalculatorScreenModel::keys() const
{
    // Row by row, four keys to a row. The strings are both the labels and the codes given to
    // press(), so the signs must match those in keyGroup() exactly: "−" and "×" are not "-" and
    // "x".
    return {"C", "⌫", "%", "÷", "7", "8", "9", "×", "4", "5", "6", "−", "1", "2", "3", "+", "±", "0", ",", "="};
}

QString CalculatorScreenModel::keyGroup(const QString &key) const
{
    static const QStringList operators{"+", "−", "×", "÷", "="};
    static const QStringList functions{"C", "⌫", "%", "±"};
    if (operators.contains(key))
        return QStringLiteral("operator");
    if (functions.contains(key))
        return QStringLiteral("function");
    return QStringLiteral("digit");
}

void CalculatorScreenModel::press(const QString &key)
{
    m_calc.press(key);
    Q_EMIT changed();
}

// --- number systems

NumberSystemCalculatorScreenModel::NumberSystemCalculatorScreenModel(QObject *parent) : CalculatorScreenBase(parent)
{
    for (int b = 0; b < 3; ++b) {
        m_fields[b] = new TextController(this);
        // b is captured by value so that each field reports its own index. The flag is read when
        // the signal arrives, so writes made by sync() are passed over.
        connect(m_fields[b], &TextController::changed, this, [this, b] {
            if (!m_writing)
                onTyped(b);
        });
    }
}

std::optional<BigUInt> NumberSystemCalculatorScreenModel::value() const
{
    if (m_typed.isEmpty())
        return std::nullopt;
    if (m_base == 0) {
        // Typed text holds digits only, so there is no sign to lose by taking just the magnitude.
        const auto d = NumberSystem::parseDecimal(m_typed);
        return d ? std::optional<BigUInt>(d->magnitude) : std::nullopt;
    }
    return m_base == 1 ? NumberSystem::parseBinary(m_typed) : NumberSystem::parseHex(m_typed);
}

QString NumberSystemCalculatorScreenModel::displayText(int base) const
{
    // The field being typed in is formatted from its own digits, not from the parsed value, so it
    // does not go through a conversion. The other two are converted from value() and are empty
    // when there is none.
    if (base == m_base) {
        return base == 0   ? NumberSystem::formatDecimalDigits(m_typed)
               : base == 1 ? NumberSystem::formatBinaryDigits(m_typed)
                           : NumberSystem::formatHexDigits(m_typed);
    }
    const auto v = value();
    if (!v)
        return {};
    return base == 0 ? NumberSystem::formatDecimal(*v) : base == 1 ? NumberSystem::formatBinary(*v) : NumberSystem::formatHex(*v);
}

void NumberSystemCalculatorScreenModel::onTyped(int base)
{
    // Copied before anything else: selectBase() below runs sync(), which writes the old number
    // back into this very field. If the fields show 255 and FF and the user makes the latter FFF,
    // the field briefly returns to FF while this copy keeps FFF for m_typed.
    const QString text = m_fields[base]->text();
    if (text == displayText(base))
        return;  // only the selection moved
    if (base != m_base)
        selectBase(base);
    static const QRegularExpression notDigit[3] = {QRegularExpression(QStringLiteral("[^0-9]")),
                                                   QRegularExpression(QStringLiteral("[^01]")),
                                                   QRegularExpression(QStringLiteral("[^0-9A-Fa-f]"))};
    // Grouping characters put in by the formatting go out here along with stray input, so m_typed
    // holds bare digits. Digits past the limit are cut from the end.
    QString digits = QString(text).remove(notDigit[base]).toUpper();
    m_typed = digits.left(kMaxDigits[base]);
    Q_EMIT changed();
    later([this] { sync(); });
}

void NumberSystemCalculatorScreenModel::selectBase(int base)
{
    if (base < 0 || base > 2 || base == m_base)
        return;
    // Read before m_base changes, because value() interprets m_typed by m_base. "10" typed as
    // decimal becomes "1010" in binary; with the order reversed it would be read as binary and
    // turn into 2.
    const auto v = value();
    m_base = base;
    m_typed = v ? v->toString(base == 0 ? 10 : base == 1 ? 2 : 16) : QString();
    sync();
}

void NumberSystemCalculatorScreenModel::sync()
{
    m_writing = true;
    for (int b = 0; b < 3; ++b) {
        const QString text = displayText(b);
        // A field that already shows the right text is left alone, which keeps its caret where it
        // is; a rewritten one gets the caret at its end.
        if (m_fields[b]->text() != text)
            m_fields[b]->setValue({text, int(text.size()), int(text.size())});
    }
    m_writing = false;
    Q_EMIT changed();
}

void NumberSystemCalculatorScreenModel::clear()
{
    // The selected base stays.
    m_typed.clear();
    sync();
}

// --- subnetter

namespace {

// The values an octet of a contiguous mask can take: ones from the left, then zeros.
// setMaskOctet() accepts no others.
const int kOctetValues[] = {255, 254, 252, 248, 240, 224, 192, 128, 0};

QString dash(const QString &s)
{
    return s.isEmpty() ? QStringLiteral("—") : s;
}

QString dotted(const std::optional<IPv4> &ip)
{
    return ip ? ip->dotted() : QString();
}

} // namespace

SubnetterScreenModel::SubnetterScreenModel(QObject *parent)
    : CalculatorScreenBase(parent), m_address(new TextController(this)), m_prefix(new TextController(this))
{
    connect(m_address, &TextController::changed, this, [this] {
        // The controller also signals when only the caret moves. Comparing with the text last seen
        // keeps such a signal from being handled as typing.
        if (!m_writing && m_address->text() != m_seenAddress)
            onAddressTyped();
    });
    connect(m_prefix, &TextController::changed, this, [this] {
        if (!m_writing && m_prefix->text() != m_seenPrefix)
            onPrefixTyped();
    });
}

// A slash is removed like other foreign characters, so m_addressText carries no prefix suffix and
// the prefix field is the place for it.
QString SubnetterScreenModel::sanitizeIp(const QString &text, bool v6)
{
    if (v6)
        return text.toLower().remove(QRegularExpression(QStringLiteral("[^0-9a-f:]")));
    // A comma is taken as a dot, for keypads that offer only the comma.
    QString t = QString(text).replace(u',', u'.').remove(QRegularExpression(QStringLiteral("[^0-9.]")));
    if (t.startsWith(u'.'))
        t.remove(0, 1);
    t.replace(QStringLiteral(".."), QStringLiteral("."));
    while (t.count(u'.') > 3)
        t.chop(1);
    return t;
}

QString SubnetterScreenModel::sanitizePrefix(const QString &text, bool v6)
{
    QString digits = QString(text).remove(QRegularExpression(QStringLiteral("[^0-9]"))).left(v6 ? 3 : 2);
    // Dropping one digit is enough to get into range: "33" becomes "3" for IPv4, and even "999"
    // becomes "99" for IPv6.
    if (!digits.isEmpty() && digits.toInt() > (v6 ? 128 : 32))
        digits.chop(1);
    return digits.isEmpty() ? QString() : u'/' + digits;
}

void SubnetterScreenModel::onAddressTyped()
{
    const EditableTextValue typed = m_address->value();
    m_addressText = sanitizeIp(typed.text, m_v6);
    // Set to the raw text, so a caret move before the deferred correction is not handled as
    // another change.
    m_seenAddress = typed.text;
    if (m_addressText != typed.text) {
        // The caret the keystroke left, read once the field has placed it.
        later([this] {
            // Field and m_addressText are read when this runs, not captured, so a further
            // keystroke in between is kept. The caret is limited to the cleaned text, which may be
            // shorter.
            const EditableTextValue now = m_address->value();
            const int caret = now.hasValidSelection() ? now.selectionStart : int(now.text.size());
            write(m_address, m_addressText, std::min<int>(caret, int(m_addressText.size())));
            m_seenAddress = m_address->text();
        });
    }
    Q_EMIT changed();
}

void SubnetterScreenModel::onPrefixTyped()
{
    const EditableTextValue typed = m_prefix->value();
    m_prefixText = sanitizePrefix(typed.text, m_v6);
    // In IPv4 mode the octets follow the typed prefix, so mask and prefix agree; an emptied prefix
    // empties them too.
    if (!m_v6)
        applyPrefixToMask();
    const QString shown = prefixShown();
    m_seenPrefix = typed.text;
    if (shown != typed.text) {
        later([this] {
            const EditableTextValue now = m_prefix->value();
            const QString shown = prefixShown();
            int caret = now.hasValidSelection() ? now.selectionStart : int(now.text.size());
            // The added slash moves the text one place to the right. Typing "2" into an empty
            // field leaves the caret at 1; in "/2" it has to be at 2 to stay behind the digit.
            if (shown.startsWith(u'/') && !now.text.startsWith(u'/'))
                ++caret;
            write(m_prefix, shown, std::min<int>(caret, int(shown.size())));
            m_seenPrefix = m_prefix->text();
        });
    }
    Q_EMIT changed();
}

void SubnetterScreenModel::applyPrefixToMask()
{
    const auto p = SubnetCalc::parsePrefix(m_prefixText, 32);
    if (!p) {
        m_octets = {-1, -1, -1, -1};
        return;
    }
    const uint32_t mask = SubnetCalc::maskFromPrefix(*p).value();
    for (int i = 0; i < 4; ++i)
        m_octets[i] = int((mask >> (24 - 8 * i)) & 0xFF);
}

QString SubnetterScreenModel::maskText() const
{
    QStringList parts;
    for (int o : m_octets) {
        // One unset octet makes the whole mask empty, so computeV4() treats it as not given
        // instead of reporting an invalid mask.
        if (o < 0)
            return {};
        parts.append(QString::number(o));
    }
    return parts.join(u'.');
}

QString SubnetterScreenModel::prefixShown() const
{
    if (m_prefixText.isEmpty() || m_prefixText.startsWith(u'/'))
        return m_prefixText;
    return u'/' + m_prefixText;
}

QStringList SubnetterScreenModel::maskOctets() const
{
    QStringList out;
    for (int o : m_octets)
        out.append(o < 0 ? QString() : QString::number(o));
    return out;
}

QStringList SubnetterScreenModel::octetChoices() const
{
    // The leading empty entry lets the user unset an octet.
    QStringList out{QString()};
    for (int v : kOctetValues)
        out.append(QString::number(v));
    return out;
}

void SubnetterScreenModel::setMaskOctet(int index, const QString &value)
{
    if (index < 0 || index > 3)
        return;
    if (value.isEmpty()) {
        // The prefix text is not touched here. With the mask incomplete it alone decides the
        // subnet size.
        for (int i = index; i < 4; ++i)
            m_octets[i] = -1;
    } else {
        bool ok = false;
        const int v = value.toInt(&ok);
        if (!ok || std::find(std::begin(kOctetValues), std::end(kOctetValues), v) == std::end(kOctetValues))
            return;
        for (int i = 0; i < index; ++i)
            m_octets[i] = 255;
        m_octets[index] = v;
        if (v != 255) {
            for (int i = index + 1; i < 4; ++i)
                m_octets[i] = 0;
        }
        const QString mask = maskText();
        if (!mask.isEmpty()) {
            // The prefix is passed empty on purpose: the old one would count as typed and beat the
            // new mask.
            if (const auto p = SubnetCalc::computeV4(QString(), mask, QString()).cidrPrefix)
                m_prefixText = u'/' + QString::number(*p);
        }
    }
    sync();
}

void SubnetterScreenModel::write(TextController *field, const QString &text, std::optional<int> caret)
{
    const EditableTextValue old = field->value();
    // Without a given caret the field's present one is kept, or the end of the old text if it has
    // no valid selection. Clamping keeps it inside a shorter new text.
    int at = caret.value_or(old.hasValidSelection() ? old.selectionStart : int(old.text.size()));
    at = std::clamp(at, 0, int(text.size()));
    if (old.text == text && old.selectionStart == at && old.selectionEnd == at)
        return;
    m_writing = true;
    field->setValue({text, at, at});
    m_writing = false;
}

void SubnetterScreenModel::sync()
{
    write(m_address, m_addressText);
    write(m_prefix, prefixShown());
    // Read back after writing, so the constructor's comparisons start from what the fields now
    // show.
    m_seenAddress = m_address->text();
    m_seenPrefix = m_prefix->text();
    Q_EMIT changed();
}

void SubnetterScreenModel::setMode(const QString &mode)
{
    // Any string other than "v6" means IPv4. Choosing the current mode again keeps the input; a
    // real change clears it, as the text was cleaned by the other family's rules.
    const bool v6 = mode == u"v6";
    if (v6 == m_v6)
        return;
    m_v6 = v6;
    clear();
}

void SubnetterScreenModel::clear()
{
    m_addressText.clear();
    m_prefixText.clear();
    m_octets = {-1, -1, -1, -1};
    sync();
}

QString SubnetterScreenModel::error() const
{
    return m_v6 ? SubnetCalc::computeV6(m_addressText, m_prefixText).errorMessage
                : SubnetCalc::computeV4(m_addressText, maskText(), m_prefixText).errorMessage;
}

QVariantList SubnetterScreenModel::rows() const
{
    const QString l = language();
    QVariantList rows;
    auto row = [&](const LocalizedText &label, const QString &value) {
        // Whether a row can be copied is decided on the raw value, before dash() puts the
        // placeholder in.
        rows.append(QVariantMap{{QStringLiteral("label"), label.in(l)}, {QStringLiteral("value"), dash(value)},
                                {QStringLiteral("copyable"), !value.isEmpty()}});
    };
    const LocalizedText cidr{"CIDR", "CIDR", "CIDR"};
    const LocalizedText prefix{"Präfix", "Prefix", "Prefijo"};
    if (!m_v6) {
        const SubnetV4Result r = SubnetCalc::computeV4(m_addressText, maskText(), m_prefixText);
        const QString p = r.cidrPrefix ? u'/' + QString::number(*r.cidrPrefix) : QString();
        // With no valid address the row shows just the prefix, such as "/24". On an error the
        // result's fields are empty, so the rows remain but show dashes.
        row(cidr, r.ipAddress && r.cidrPrefix ? r.ipAddress->dotted() + p : p);
        row(prefix, p);
        row({"Subnetzmaske", "Subnet mask", "Máscara de subred"}, dotted(r.subnetMask));
        row({"Wildcard", "Wildcard", "Wildcard"}, dotted(r.wildcardMask));
        row({"Netz-ID", "Network ID", "ID de red"}, dotted(r.networkAddress));
        row({"Broadcast", "Broadcast", "Broadcast"}, dotted(r.broadcastAddress));
        row({"Erster Host", "First host", "Primer host"}, dotted(r.firstHost));
        row({"Letzter Host", "Last host", "Último host"}, dotted(r.lastHost));
        row({"Adressen gesamt", "Total addresses", "Direcciones totales"},
            r.totalAddresses ? SubnetCalc::formatInt(*r.totalAddresses) : QString());
        row({"Nutzbare Hosts", "Usable hosts", "Hosts utilizables"},
            r.usableHosts ? SubnetCalc::formatInt(*r.usableHosts) : QString());
        return rows;
    }
    const SubnetV6Result r = SubnetCalc::computeV6(m_addressText, m_prefixText);
    const QString p = r.cidrPrefix ? u'/' + QString::number(*r.cidrPrefix) : QString();
    row(cidr, !r.ipCompressed.isEmpty() && r.cidrPrefix ? r.ipCompressed + p : p);
    row(prefix, p);
    row({"IP (komprimiert)", "IP (compressed)", "IP (comprimida)"}, r.ipCompressed);
    row({"IP (expandiert)", "IP (expanded)", "IP (expandida)"}, r.ipExpanded);
    row({"Netz-ID (komprimiert)", "Network ID (compressed)", "ID de red (comprimida)"}, r.networkCompressed);
    row({"Netz-ID (expandiert)", "Network ID (expanded)", "ID de red (expandida)"}, r.networkExpanded);
    row({"Letzte Adresse (kompr.)", "Last address (compr.)", "Última dirección (comp.)"}, r.lastCompressed);
    row({"Letzte Adresse (exp.)", "Last address (exp.)", "Última dirección (exp.)"}, r.lastExpanded);
    row({"Adressen im Subnetz", "Addresses in subnet", "Direcciones en la subred"},
        r.addressCount ? SubnetCalc::formatBigCount(*r.addressCount) : QString());
    return rows;
}

void SubnetterScreenModel::copy(const QString &value)
{
    if (value.isEmpty() || value == u"—")
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(value);
    ScreenSupport::toast(LocalizedText{"Kopiert", "Copied", "Copiado"});
}
