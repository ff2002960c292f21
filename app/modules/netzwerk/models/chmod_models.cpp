/*
 * Creates and marks exercises on file permissions held as three digits from 0 to 7. generate draws
 * a mode and the form it is asked in, and check compares either three given digits or a typed
 * text, read by parseOctal, with that mode part by part.
 */
#include "modules/netzwerk/models/chmod_models.h"

namespace {

// Decimal numbers whose digits are read as octal ones: 755 here means the digits 7, 5, 5. Position
// and table length both decide what a draw yields, so reordering or extending the list changes the
// questions of stored seeds.
constexpr int kCommonModes[] = {755, 644, 750, 700, 600, 777, 640, 444, 400, 711,
                                550, 754, 764, 666, 622, 741, 731, 520, 704, 740};
constexpr ChmodAsk kAsks[] = {ChmodAsk::rwx, ChmodAsk::octal, ChmodAsk::words};

ChmodMode fromOctalDigits(int number)
{
    // The padding guarantees three characters for the accesses below; 7 would become "007".
    const QString digits = QString::number(number).rightJustified(3, u'0');
    return {digits.at(0).digitValue(), digits.at(1).digitValue(), digits.at(2).digitValue()};
}

} // namespace

QString ChmodAskX::name(ChmodAsk ask)
{
    switch (ask) {
    case ChmodAsk::rwx: return QStringLiteral("rwx");
    case ChmodAsk::octal: return QStringLiteral("octal");
    case ChmodAsk::words: return QStringLiteral("words");
    }
    return {};
}

QString ChmodMode::symbolicDigit(int digit)
{
    QString out;
    out.append(digit & 4 ? u'r' : u'-');
    out.append(digit & 2 ? u'w' : u'-');
    out.append(digit & 1 ? u'x' : u'-');
    return out;
}

QString ChmodMode::symbolic() const
{
    return symbolicDigit(owner) + symbolicDigit(group) + symbolicDigit(others);
}

QString ChmodMode::octal() const
{
    return QString::number(owner) + QString::number(group) + QString::number(others);
}

ChmodQuestion ChmodExerciseGenerator::generate(SeededRandom &random)
{
    ChmodQuestion q;
    if (random.nextBool()) {
        q.mode = fromOctalDigits(kCommonModes[random.nextInt(std::size(kCommonModes))]);
    } else {
        // Separate statements fix the order of the draws as owner, group, others.
        q.mode.owner = int(random.nextInt(8));
        q.mode.group = int(random.nextInt(8));
        q.mode.others = int(random.nextInt(8));
    }
    q.ask = kAsks[random.nextInt(std::size(kAsks))];
    return q;
}

std::optional<QString> ChmodExerciseGenerator::parseOctal(const QString &text)
{
    // Spaces go first, so that the prefix and length tests see a compact text: "CHMOD 0644"
    // becomes "chmod0644", then "0644", then "644".
    QString t = text.trimmed().toLower().remove(u' ');
    if (t.startsWith(QStringLiteral("chmod")))
        t = t.mid(5);
    // Only a leading zero is dropped from four digits; "1755" keeps its length and is rejected
    // below.
    if (t.size() == 4 && t.startsWith(u'0'))
        t = t.mid(1);
    if (t.size() != 3)
        return std::nullopt;
    for (const QChar c : t) {
        if (c < u'0' || c > u'7')
            return std::nullopt;
    }
    return t;
}

ChmodCheckResult ChmodExerciseGenerator::check(const ChmodQuestion &question, int owner, int group, int others,
                                               const QString &octal)
{
    ChmodCheckResult r;
    r.expectedOctal = question.mode.octal();
    r.expectedSymbolic = question.mode.symbolic();
    if (question.ask == ChmodAsk::rwx) {
        r.ownerOk = owner == question.mode.owner;
        r.groupOk = group == question.mode.group;
        r.othersOk = others == question.mode.others;
    } else if (const std::optional<QString> digits = parseOctal(octal)) {
        r.ownerOk = digits->at(0).digitValue() == question.mode.owner;
        r.groupOk = digits->at(1).digitValue() == question.mode.group;
        r.othersOk = digits->at(2).digitValue() == question.mode.others;
    }
    r.allOk = r.ownerOk && r.groupOk && r.othersOk;
    return r;
}
