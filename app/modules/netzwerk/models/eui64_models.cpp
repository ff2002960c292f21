/*
 * Converts between MAC addresses and modified EUI-64 identifiers, reads typed answers in many
 * notations, and generates and marks questions about the conversion. Lists of byte values link the
 * steps: parseFlexible() turns text into six or eight of them, the codec maps one length to the
 * other, and the format functions write them out again. A question stores just the MAC, from which
 * the identifier and the labels are derived on demand. check() accepts an answer if its parsed
 * bytes or its bare digits match, and then adds a partial score.
 */
#include "modules/netzwerk/models/eui64_models.h"

#include "exam/partial_digit_score.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace {

// The first three bytes of the generated MACs; generate() draws the rest. A seed picks a row by
// position, so reordering or resizing the table changes regenerated questions.
const std::array<std::array<int, 3>, 10> kVendors = {{{0x00, 0x1A, 0x2B},
                                                     {0x00, 0x50, 0x56},
                                                     {0x08, 0x00, 0x27},
                                                     {0x00, 0x0C, 0x29},
                                                     {0xAC, 0xDE, 0x48},
                                                     {0xB8, 0x27, 0xEB},
                                                     {0x3C, 0x5A, 0xB4},
                                                     {0x52, 0x54, 0x00},
                                                     {0x00, 0x00, 0x5E},
                                                     {0xAA, 0xBB, 0xCC}}};

bool isHexChar(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

bool isHexToken(const QString &token, int maxLength)
{
    if (token.isEmpty() || token.size() > maxLength)
        return false;
    for (QChar c : token) {
        if (!isHexChar(c))
            return false;
    }
    return true;
}

// Upper-case digits are dropped too, so the text must already be lower case; both callers pass it
// through normalizeInput() first.
QString hexDigitsOnly(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))
            out.append(c);
    }
    return out;
}

Eui64Bytes bytesFromHex(const QString &digits)
{
    Eui64Bytes out;
    // Reads two digits per byte and ignores an odd last digit. The callers pass 12 or 16 digits.
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2)
        out.append(digits.mid(i, 2).toInt(nullptr, 16));
    return out;
}

Eui64Bytes bytesOfHextets(const QList<int> &hextets)
{
    Eui64Bytes out;
    for (int h : hextets) {
        out.append((h >> 8) & 0xFF);
        out.append(h & 0xFF);
    }
    return out;
}

std::optional<QList<int>> hextetsFrom(const QString &part)
{
    QList<int> out;
    // An empty side is a valid, empty list and not an error, because addresses such as ::1 or
    // fe80:: have nothing on one side of the gap.
    if (part.isEmpty())
        return out;
    for (const QString &piece : part.split(u':')) {
        if (!isHexToken(piece, 4))
            return std::nullopt;
        out.append(piece.toInt(nullptr, 16));
    }
    return out;
}

std::optional<Eui64Bytes> parseIpv6(const QString &text)
{
    const QStringList parts = text.split(QStringLiteral("::"));
    // A second :: would leave the length of each gap undetermined, so the text is refused.
    if (parts.size() > 2)
        return std::nullopt;
    const std::optional<QList<int>> left = hextetsFrom(parts.at(0));
    const std::optional<QList<int>> right = hextetsFrom(parts.value(1));
    if (!left || !right)
        return std::nullopt;
    // The gap fills up to eight hextets: fe80::21a:2bff:fe3c:4d5e has one on the left and four on
    // the right, which leaves three zeros. A gap of no hextets is refused.
    const qsizetype zeros = 8 - left->size() - right->size();
    if (zeros < 1)
        return std::nullopt;
    QList<int> all = *left;
    for (qsizetype i = 0; i < zeros; ++i)
        all.append(0);
    all.append(*right);
    return bytesOfHextets(all);
}

bool compactEquals(const QString &answer, const Eui64Bytes &bytes)
{
    QString expected;
    for (int b : bytes)
        expected.append(QString::number(b, 16).rightJustified(2, u'0'));
    return hexDigitsOnly(Eui64Codec::normalizeInput(answer)) == expected;
}

// An identifier converts back to a MAC only when it carries the FF FE filler: any other eight
// bytes name a different interface, not this MAC.
std::optional<Eui64Bytes> asMac(const std::optional<Eui64Bytes> &bytes)
{
    if (!bytes)
        return std::nullopt;
    if (bytes->size() == 6)
        return bytes;
    if (bytes->size() == 8 && bytes->at(3) == 0xFF && bytes->at(4) == 0xFE)
        return Eui64Codec::eui64ToMac(*bytes);
    return std::nullopt;
}

} // namespace

Eui64Bytes Eui64Codec::macToEui64(const Eui64Bytes &mac)
{
    if (mac.size() != 6)
        return {};
    // Flipping bit 0x02 of the first byte inverts the universal/local flag, and FF FE fills the
    // middle: 00:1A:2B:3C:4D:5E becomes 02:1A:2B:FF:FE:3C:4D:5E. It is a flip and not a set, so 52
    // becomes 50.
    return {mac.at(0) ^ 0x02, mac.at(1), mac.at(2), 0xFF, 0xFE, mac.at(3), mac.at(4), mac.at(5)};
}

Eui64Bytes Eui64Codec::eui64ToMac(const Eui64Bytes &eui)
{
    if (eui.size() != 8)
        return {};
    // The same XOR undoes the flip made by macToEui64().
    return {eui.at(0) ^ 0x02, eui.at(1), eui.at(2), eui.at(5), eui.at(6), eui.at(7)};
}

QString Eui64Codec::formatBytes(const Eui64Bytes &bytes)
{
    QStringList parts;
    for (int b : bytes)
        parts.append(QString::number(b & 0xFF, 16).toUpper().rightJustified(2, u'0'));
    return parts.join(u':');
}

QString Eui64Codec::formatHextets(const Eui64Bytes &eui)
{
    QStringList parts;
    for (qsizetype i = 0; i + 1 < eui.size(); i += 2)
        parts.append(QString::number(((eui.at(i) & 0xFF) << 8) | (eui.at(i + 1) & 0xFF), 16).toUpper().rightJustified(4, u'0'));
    // Joins two bytes into one hextet and keeps leading zeros, so 02 and 1A give 021A;
    // compressHextets() would write 21a.
    return parts.join(u':');
}

QString Eui64Codec::linkLocal(const Eui64Bytes &eui)
{
    // The four leading hextets are the link-local /64 prefix, and the eight identifier bytes add
    // four more. The identifier 02:1A:2B:FF:FE:3C:4D:5E gives fe80::21a:2bff:fe3c:4d5e.
    QList<int> hextets = {0xFE80, 0, 0, 0};
    for (qsizetype i = 0; i + 1 < eui.size(); i += 2)
        hextets.append(((eui.at(i) & 0xFF) << 8) | (eui.at(i + 1) & 0xFF));
    return compressHextets(hextets);
}

QString Eui64Codec::compressHextets(const QList<int> &hextets)
{
    int bestStart = -1;
    int bestLen = 0;
    for (int i = 0; i < hextets.size();) {
        if (hextets.at(i) != 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < hextets.size() && hextets.at(j) == 0)
            ++j;
        // The strict comparison keeps the first of several equally long zero runs: 1:0:0:2:0:0:3:4
        // becomes 1::2:0:0:3:4.
        if (j - i > bestLen) {
            bestStart = i;
            bestLen = j - i;
        }
        i = j;
    }
    const auto join = [&](qsizetype from, qsizetype to) {
        QStringList parts;
        for (qsizetype i = from; i < to; ++i)
            parts.append(QString::number(hextets.at(i), 16));
        return parts.join(u':');
    };
    // A single zero stays written as 0. This return also covers the case without zeros, where
    // bestStart is still -1 and must not reach the join below.
    if (bestLen < 2)
        return join(0, hextets.size());
    return join(0, bestStart) + QStringLiteral("::") + join(bestStart + bestLen, hextets.size());
}

QString Eui64Codec::normalizeInput(const QString &text)
{
    QString t = text.trimmed().toLower();
    QString out;
    for (QChar c : t) {
        switch (c.unicode()) {
        // Zero-width characters arrive with pasted text and are not caught by the isSpace() test
        // below. The continue leaves the switch and moves on to the next character.
        case 0x200B:
        case 0x200C:
        case 0x200D:
        case 0xFEFF:
            continue;
        // Full-width punctuation and long dashes are mapped to the ASCII separators that
        // parseFlexible() splits on.
        case 0xFF1A:
            c = u':';
            break;
        case 0xFF0E:
            c = u'.';
            break;
        case 0x2013:
        case 0x2014:
            c = u'-';
            break;
        default:
            break;
        }
        // White space inside the text goes as well, so 00 1a 2b 3c 4d 5e arrives as the single
        // token 001a2b3c4d5e and is later read by its digit count.
        if (c.isSpace())
            continue;
        out.append(c);
    }
    return out;
}

// Strips decoration first and then tries the notations from the most specific to the loosest,
// returning the first that fits. The order matters, because the last step looks at nothing but the
// number of hex digits.
std::optional<Eui64Bytes> Eui64Codec::parseFlexible(const QString &text)
{
    QString t = normalizeInput(text);
    if (t.isEmpty())
        return std::nullopt;
    // A prefix length or zone such as /64 or %eth0 must go before the split, or its characters
    // would be read as part of the address.
    if (const qsizetype slash = t.indexOf(u'/'); slash >= 0)
        t = t.left(slash).trimmed();
    if (const qsizetype zone = t.indexOf(u'%'); zone >= 0)
        t = t.left(zone);
    static const QRegularExpression label(QStringLiteral("^(eui-?64|mac|iid)\\s*:?\\s*"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    // A leading label has to go too: the 64 in eui64 and the letters a and c in mac would
    // otherwise count as hex digits.
    t.remove(label);

    if (t.contains(QStringLiteral("::"))) {
        // Only the lower half of a full address is the interface identifier, so the first eight
        // bytes are dropped.
        if (const std::optional<Eui64Bytes> address = parseIpv6(t); address && address->size() == 16)
            return address->mid(8);
    }

    static const QRegularExpression separators(QStringLiteral("[:.\\-]"));
    const QStringList tokens = t.split(separators, Qt::SkipEmptyParts);
    const auto all = [&](int maxLength, qsizetype exactLength = 0) {
        for (const QString &token : tokens) {
            if (!isHexToken(token, maxLength) || (exactLength && token.size() != exactLength))
                return false;
        }
        return true;
    };
    // Eight tokens can be eight bytes or a full address. If no token is longer than two digits
    // they are bytes, as in 02:1a:2b:ff:fe:3c:4d:5e; otherwise, as in
    // fe80:0:0:0:21a:2bff:fe3c:4d5e, the last four hextets are taken.
    if (tokens.size() == 8 && all(4)) {
        bool short2 = true;
        for (const QString &token : tokens)
            short2 = short2 && token.size() <= 2;
        if (short2) {
            Eui64Bytes out;
            for (const QString &token : tokens)
                out.append(token.toInt(nullptr, 16));
            return out;
        }
        QList<int> hextets;
        for (qsizetype i = 4; i < 8; ++i)
            hextets.append(tokens.at(i).toInt(nullptr, 16));
        return bytesOfHextets(hextets);
    }
    if (tokens.size() == 6 && all(2)) {
        Eui64Bytes out;
        for (const QString &token : tokens)
            out.append(token.toInt(nullptr, 16));
        return out;
    }
    if (tokens.size() == 4 && all(4)) {
        QList<int> hextets;
        for (const QString &token : tokens)
            hextets.append(token.toInt(nullptr, 16));
        return bytesOfHextets(hextets);
    }
    // Dotted groups such as 001a.2b3c.4d5e are joined as text, so each needs exactly four digits;
    // a shorter group would shift all digits after it.
    if (tokens.size() == 3 && all(4, 4))
        return bytesFromHex(tokens.join(QString()));
    const QString digits = hexDigitsOnly(t);
    if (digits.size() == 12 || digits.size() == 16)
        return bytesFromHex(digits);
    return std::nullopt;
}

QString Eui64Question::givenLabel() const
{
    if (ask == Eui64Ask::macToEui)
        return macLabel();
    switch (givenStyle) {
    case Eui64GivenStyle::euiBytes:
        return euiLabel();
    case Eui64GivenStyle::iidHextets:
        return iidLabel();
    case Eui64GivenStyle::linkLocal:
        return linkLocalLabel();
    }
    return euiLabel();
}

Eui64Question Eui64ExerciseGenerator::generate(SeededRandom &random)
{
    Eui64Question q;
    const auto &vendor = kVendors[random.nextInt(10)];
    q.mac = {vendor[0], vendor[1], vendor[2]};
    for (int i = 0; i < 3; ++i)
        q.mac.append(int(random.nextInt(256)));
    q.ask = random.nextBool() ? Eui64Ask::macToEui : Eui64Ask::euiToMac;
    // Drawn for both directions, although givenLabel() uses it only for euiToMac. Making the draw
    // conditional would shift later draws from the same source.
    q.givenStyle = Eui64GivenStyle(random.nextInt(3));
    return q;
}

Eui64CheckResult Eui64ExerciseGenerator::check(const Eui64Question &question, const QString &answer)
{
    Eui64CheckResult result;
    const std::optional<Eui64Bytes> parsed = Eui64Codec::parseFlexible(answer);
    Eui64Bytes expected;
    if (question.ask == Eui64Ask::macToEui) {
        expected = question.eui64();
        // Since parseFlexible() reduces an address to its identifier, a complete link-local
        // address is accepted here as well.
        result.ok = (parsed && *parsed == expected) || compactEquals(answer, expected);
    } else {
        expected = question.mac;
        const std::optional<Eui64Bytes> mac = asMac(parsed);
        result.ok = (mac && *mac == expected) || compactEquals(answer, expected);
    }
    result.expected = Eui64Codec::formatBytes(expected);
    const auto [matching, length] = PartialDigitScore::compare(result.expected, answer);
    result.totalParts = length;
    // The comparison works on the colon-separated text, so an accepted answer in another notation
    // could score too low; it gets the full count instead.
    result.correctParts = result.ok ? length : matching;
    return result;
}
