// Fix-the-error tasks: the rules look for the repaired construct (and for the fault still being
// there) in the comment-stripped, blank-collapsed source.

#include "services/checker_support.h"

#include <cmath>

namespace CheckerSupport {

namespace {

qint64 integer(const QVariant &v) { return v.toLongLong(); }
double real(const QVariant &v) { return v.toDouble(); }
// An index past the end gives an invalid QVariant, which integer() and real() then read as 0.
QVariant at(const QVariant &list, int i) { return list.toList().value(i); }

// One task: the source rules, the reference that computes the expected value, and how the two
// results are compared. The rows in members() are brace-initialised, so the field order here must
// match them.
struct FixMember {
    const char *id;
    std::function<QStringList(const QString &prepared)> issues;
    Reference reference;
    Comparison compare;
};

// The decimal message depends on the binary test, so "mib / 1000" yields both messages, while a
// source that also divides by 1024 yields none.
QStringList mibGib(const QString &s)
{
    Issues i;
    const bool binary = cs(s, uR"(/\s*1024(?:\.0+)?|\*\s*\(\s*1\s*/\s*1024)"_s);
    i.unless(binary, u"Binäre Umrechnung fehlt (" ZB u" mib / 1024)."_s);
    i.when(cs(s, uR"(/\s*1000(?:\.0+)?\b)"_s) && !binary, u"Noch Dezimaldivision durch 1000 – bitte 1024 verwenden."_s);
    return i.list;
}

QStringList webPort(const QString &s)
{
    Issues i;
    i.unless(cs(s, uR"(==\s*80|80\s*==)"_s) && cs(s, uR"(==\s*443|443\s*==)"_s), u"Vergleich mit Port 80 und 443 fehlt."_s);
    // Fails when there is no OR at all, or when && joins the two port comparisons even though an
    // OR stands elsewhere.
    i.when(!ci(s, uR"(\|\||\bOR\b|\boder\b)"_s) || cs(s, uR"(==\s*80\s*&&\s*.*==\s*443|==\s*443\s*&&\s*.*==\s*80)"_s),
           u"ODER-Verknüpfung fehlt (|| statt &&)."_s);
    return i.list;
}

QStringList ttl(const QString &s)
{
    Issues i;
    i.unless(cs(s, uR"(>=\s*1|1\s*<=|>\s*0|0\s*<)"_s) && cs(s, uR"(<=\s*255|255\s*>=)"_s),
             u"Bereich 1–255 fehlt (" ZB u" ttl >= 1 && ttl <= 255)."_s);
    // "ttl <= 254" gets two messages, as it also misses the upper bound of the range rule.
    i.when(cs(s, uR"(<=\s*254\b)"_s), u"Obergrenze 254 ist falsch – bitte 255."_s);
    return i.list;
}

QStringList dnsPort(const QString &s)
{
    Issues i;
    const bool port53 = cs(s, uR"(==\s*53|53\s*==)"_s);
    i.unless(port53, u"Vergleich mit Port 53 fehlt."_s);
    // The hint about the old port is given only while 53 is still missing, so a leftover 35 beside
    // a correct comparison is tolerated.
    i.when(cs(s, uR"(==\s*35|35\s*==)"_s) && !port53, u"Noch Port 35 – bitte auf 53 ändern."_s);
    return i.list;
}

QStringList privateClassA(const QString &s)
{
    Issues i;
    // The boundary after 10 keeps "== 100" from passing as octet 10.
    const bool octet10 = cs(s, uR"(==\s*10\b|10\s*==)"_s);
    i.unless(octet10, u"Vergleich mit Oktett 10 fehlt."_s);
    i.when(cs(s, uR"(==\s*192\b|192\s*==)"_s) && !octet10, u"Noch Oktett 192 – Klasse A ist 10."_s);
    return i.list;
}

QStringList cableLength(const QString &s)
{
    Issues i;
    // Without the boundary after 100, the faulty "<= 1000" would pass as the repaired upper limit.
    i.unless(cs(s, uR"(>=\s*1|1\s*<=|>\s*0)"_s) && cs(s, uR"(<=\s*100\b|100\s*>=)"_s), u"Bereich 1–100 m fehlt."_s);
    i.when(cs(s, uR"(<=\s*1000\b)"_s), u"Obergrenze 1000 ist falsch – maximal 100 m."_s);
    return i.list;
}

QStringList diskPercent(const QString &s)
{
    Issues i;
    i.unless(ci(s, uR"(belegt\s*/\s*\$?gesamt\s*\*\s*100|100\s*\*\s*\$?belegt\s*/\s*\$?gesamt|/\s*\$?gesamt\s*\*\s*100|\*\s*100\.0?\s*/)"_s),
             u"Formel fehlt (belegt / gesamt * 100)."_s);
    // Only the guard's condition is looked for here; what it returns is settled by comparison with
    // the reference, which gives 0.
    i.unless(ci(s, uR"(gesamt\s*<=\s*0|gesamt\s*<\s*=\s*0|gesamt\s*==\s*0|gesamt\s*<=\s*0\.0)"_s),
             u"Absicherung für gesamt <= 0 fehlt."_s);
    return i.list;
}

QStringList bandwidth(const QString &s)
{
    Issues i;
    i.unless(cs(s, uR"(\*\s*8\b|8\s*\*)"_s), u"Byte→Bit-Faktor (* 8) fehlt."_s);
    // The divisor may be written plainly, with digit separators or as 1e6; multiplying by the
    // reciprocal also counts.
    i.unless(ci(s, uR"(/\s*1_?000_?000|/\s*1000000|/\s*1e6|\*\s*0\.00000?1)"_s), u"Division durch 1_000_000 (Megabit) fehlt."_s);
    return i.list;
}

QStringList vlanId(const QString &s)
{
    Issues i;
    i.unless(cs(s, uR"(>=\s*1|1\s*<=)"_s) && cs(s, uR"(<=\s*4094|4094\s*>=)"_s), u"Bereich 1–4094 fehlt."_s);
    // "<= 4095" is reported in any case, but ">= 0" only while ">= 1" is absent.
    i.when(cs(s, uR"(<=\s*4095\b)"_s) || (cs(s, uR"(>=\s*0\b)"_s) && !cs(s, uR"(>=\s*1\b)"_s)),
           u"0 und 4095 sind reserviert – bitte 1–4094."_s);
    return i.list;
}

QStringList transferTime(const QString &s)
{
    Issues i;
    // Marks the repaired order "* 8 /" and switches off the multiplication hint below, whose
    // patterns are broad.
    const bool timesEightThenDivide = cs(s, uR"(\*\s*8\s*/)"_s);
    // The factor and the division may also stand apart: "8 * groesse / rate" passes because it has
    // both "8 *" and a slash.
    i.when(!cs(s, uR"(\*\s*8\s*/|/\s*\(\s*.*/\s*8)"_s) && (!cs(s, uR"(\*\s*8\b|8\s*\*)"_s) || !s.contains(QLatin1Char('/'))),
           u"Formel fehlt (dateigroesseByte * 8 / bandbreiteBitProSekunde)."_s);
    // "groesse * 8 * bandbreite" matches the first alternative and is reported.
    i.when(ci(s, uR"(\*\s*8\s*\*\s*|8\s*\*\s*\w*[Bb]andbreite|\*\s*\w*[Bb]andbreiteBit)"_s) && !timesEightThenDivide,
           u"Noch Multiplikation mit der Bandbreite – bitte teilen."_s);
    i.unless(ci(s, uR"(bandbreite.*=?\s*<=\s*0|<=\s*0)"_s), u"Absicherung für Bandbreite <= 0 fehlt."_s);
    return i.list;
}

QStringList hostBits(const QString &s)
{
    Issues i;
    // "30 - praefix" already satisfies the first test through "- praefix", so the separate search
    // for "30 -" is what rejects it.
    i.when(!ci(s, uR"(32\s*-\s*|-\s*praefix)"_s) || cs(s, uR"(30\s*-)"_s),
           u"Formel 32 \u2212 praefix fehlt (nicht 30 \u2212 praefix)."_s);
    i.unless(ci(s, uR"(<\s*0|>\s*32|praefix\s*<\s*0|praefix\s*>\s*32)"_s), u"Gültigkeitsprüfung 0–32 fehlt."_s);
    return i.list;
}

QStringList raid5(const QString &s)
{
    Issues i;
    i.unless(cs(s, uR"(-\s*1\b|\(\s*\w+\s*-\s*1\s*\))"_s), u"Paritätsplatte fehlt (anzahlPlatten - 1)."_s);
    i.unless(ci(s, uR"(<\s*3|anzahlPlatten\s*<\s*3)"_s), u"Prüfung auf mind. 3 Platten fehlt."_s);
    return i.list;
}

QStringList ipToInt(const QString &s)
{
    Issues i;
    // All three upper octets need their shift or the equal multiplication; the lowest one needs
    // none and is not checked.
    i.unless(cs(s, uR"(<<\s*24|\*\s*16777216|<<\s*0x18)"_s) && cs(s, uR"(<<\s*16|\*\s*65536)"_s) && cs(s, uR"(<<\s*8|\*\s*256)"_s),
             u"Bitshifts fehlen (" ZB u" (a << 24) | (b << 16) | (c << 8) | d)."_s);
    return i.list;
}

QStringList slaMinutes(const QString &s)
{
    Issues i;
    // The boundaries make the number match as a whole, so 52560 does not pass.
    i.unless(cs(s, uR"(\b525600\b)"_s), u"Jahresminuten 525600 fehlen (nicht 52560)."_s);
    i.unless(cs(s, uR"(1\s*-\s*.*/\s*100|\(\s*1\s*-)"_s), u"Formel (1 - verfuegbarkeitProzent / 100) fehlt."_s);
    return i.list;
}

QStringList raid1(const QString &s)
{
    Issues i;
    i.unless(cs(s, uR"(<\s*2)"_s), u"Prüfung auf mind. 2 Platten fehlt."_s);
    // Reported if the disk count is multiplied or returned, as in "return anzahlPlatten *
    // plattenGroesse", or if no return begins with the disk size.
    i.when(ci(s, uR"(anzahlPlatten\s*\*|return\s+\w+\s*\*\s*platten|return\s+\$?anzahl)"_s)
               || !ci(s, uR"(return\s+plattenGroesse|return\s+\$plattenGroesse|return size\b)"_s),
           u"Bei RAID 1 ist die Nutzkapazität nur plattenGroesse (nicht × Anzahl)."_s);
    return i.list;
}

QStringList mtuPayload(const QString &s)
{
    Issues i;
    // An addition of MTU and IP header is reported even if a subtraction appears elsewhere.
    i.when(!ci(s, uR"(mtu\s*-\s*|-\s*ipHeader|-\s*\$?ipHeader|-\s*transport)"_s) || ci(s, uR"(mtu\s*\+\s*ip|mtu\s*\+\s*\$?ip)"_s),
           u"Header müssen von der MTU abgezogen werden (nicht addiert)."_s);
    return i.list;
}

QStringList wildcard(const QString &s)
{
    Issues i;
    i.when(!cs(s, uR"(255\s*-)"_s) || cs(s, uR"(255\s*\+)"_s), u"Formel 255 \u2212 maskenOktett fehlt."_s);
    i.unless(ci(s, uR"(<\s*0|>\s*255|maskenOktett\s*<\s*0|maskenOktett\s*>\s*255)"_s), u"Gültigkeitsprüfung 0–255 fehlt."_s);
    return i.list;
}

const Comparison exact = sameInt;

// Yes/no tasks compare with sameBool, whole numbers with exact, and fractional results with a
// tolerance, since an equivalent formula may round differently in its last digits.
QList<FixMember> members()
{
    return {
        {"fisi_easy_fix_mib_gib", mibGib, [](const QVariant &in) { return QVariant(real(in) / 1024.0); }, near(1e-9)},
        {"fisi_easy_fix_web_port", webPort,
         [](const QVariant &in) { return QVariant(integer(in) == 80 || integer(in) == 443); }, sameBool},
        {"fisi_easy_fix_ttl", ttl, [](const QVariant &in) { return QVariant(integer(in) >= 1 && integer(in) <= 255); }, sameBool},
        {"fisi_easy_fix_dns_port", dnsPort, [](const QVariant &in) { return QVariant(integer(in) == 53); }, sameBool},
        {"fisi_easy_fix_private_class_a", privateClassA, [](const QVariant &in) { return QVariant(integer(in) == 10); }, sameBool},
        {"fisi_easy_fix_cable_length", cableLength,
         [](const QVariant &in) { return QVariant(integer(in) >= 1 && integer(in) <= 100); }, sameBool},
        {"fisi_medium_fix_disk_percent", diskPercent,
         [](const QVariant &in) {
             const double used = real(at(in, 0)), total = real(at(in, 1));
             // A total of zero or less gives 0 instead of a division, in line with the guard that
             // diskPercent() demands.
             return QVariant(total > 0 ? used / total * 100.0 : 0.0);
         },
         near(1e-9)},
        {"fisi_medium_fix_bandwidth", bandwidth, [](const QVariant &in) { return QVariant(real(in) * 8.0 / 1000000.0); }, near(1e-9)},
        {"fisi_medium_fix_vlan_id", vlanId, [](const QVariant &in) { return QVariant(integer(in) >= 1 && integer(in) <= 4094); }, sameBool},
        {"fisi_medium_fix_transfer_time", transferTime,
         [](const QVariant &in) {
             const double size = real(at(in, 0)), rate = real(at(in, 1));
             return QVariant(rate > 0 ? size * 8.0 / rate : 0.0);
         },
         near(1e-9)},
        {"fisi_medium_fix_host_bits", hostBits,
         [](const QVariant &in) {
             const qint64 p = integer(in);
             // Prefix 24 gives 8 host bits, 0 gives 32, and anything outside 0 to 32 gives -1.
             return QVariant(p < 0 || p > 32 ? qint64(-1) : 32 - p);
         },
         exact},
        {"fisi_hard_fix_raid5", raid5,
         [](const QVariant &in) {
             const qint64 disks = integer(at(in, 0));
             const double size = real(at(in, 1));
             // One disk's worth of space goes to parity: 4 disks of size 2 give 6. Fewer than 3
             // disks or a size of zero or less give 0.
             return QVariant(disks >= 3 && size > 0 ? double(disks - 1) * size : 0.0);
         },
         near(1e-9)},
        {"fisi_hard_fix_ip_to_int", ipToInt,
         [](const QVariant &in) {
             // The octets are shifted as unsigned 32-bit values, so a first octet of 128 or more
             // does not run into a sign bit.
             const quint32 packed = (quint32(integer(at(in, 0))) << 24) | (quint32(integer(at(in, 1))) << 16)
                                    | (quint32(integer(at(in, 2))) << 8) | quint32(integer(at(in, 3)));
             // Widening keeps the value positive: four octets of 255 give 4294967295, not -1.
             return QVariant(qint64(packed));
         },
         exact},
        {"fisi_hard_fix_sla_minutes", slaMinutes,
         [](const QVariant &in) {
             const double p = real(in);
             // 99 percent leaves 1 percent of the year, about 5256 minutes; percentages outside 0
             // to 100 give 0. Results can reach 525600, hence the wider tolerance of 1e-6.
             return QVariant(p < 0 || p > 100 ? 0.0 : (1.0 - p / 100.0) * 525600.0);
         },
         near(1e-6)},
        {"fisi_hard_fix_raid1", raid1,
         [](const QVariant &in) {
             const qint64 disks = integer(at(in, 0));
             const double size = real(at(in, 1));
             // The disk count only decides whether the array is valid; it never scales the result.
             return QVariant(disks >= 2 && size > 0 ? size : 0.0);
         },
         near(1e-9)},
        {"fisi_hard_fix_mtu_payload", mtuPayload,
         [](const QVariant &in) {
             const qint64 mtu = integer(at(in, 0)), ip = integer(at(in, 1)), transport = integer(at(in, 2));
             if (mtu < 0 || ip < 0 || transport < 0)
                 return QVariant(qint64(0));
             // 1500 - 20 - 20 gives 1460. Headers larger than the MTU are clamped to 0 rather than
             // giving a negative payload.
             return QVariant(std::max<qint64>(0, mtu - ip - transport));
         },
         exact},
        {"fisi_hard_fix_wildcard", wildcard,
         [](const QVariant &in) {
             const qint64 m = integer(in);
             // Mask octet 240 gives 15; values outside 0 to 255 give -1, which no valid octet can
             // produce.
             return QVariant(m < 0 || m > 255 ? qint64(-1) : 255 - m);
         },
         exact},
    };
}

} // namespace

void addFixRunners(RunnerTable &table)
{
    for (const FixMember &member : members()) {
        // The lambda captures a copy because the list from members() is gone once the loop ends,
        // while the table keeps the runner.
        table.insert(QString::fromLatin1(member.id), [member](const ProgrammingTask &task, const QString &source) {
            // Comments go first, so a construct that is merely commented out can neither satisfy a
            // rule nor trigger a fault message.
            const QString prepared = ProgrammingChecker::collapse(ProgrammingChecker::stripComments(source));
            return run(task, member.issues(prepared), member.reference, member.compare);
        });
    }
}

} // namespace CheckerSupport
