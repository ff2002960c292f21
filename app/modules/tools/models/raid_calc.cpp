/*
 * Computes capacity and speed of RAID arrays and builds and marks exercises about them. A question
 * starts from a complete scenario drawn from a seeded random source; its fields are then split
 * into given and asked ones. Easy and medium questions are redrawn until the given fields fit a
 * single array of the tables, while hard ones give level, disk count and disk sizes and so need no
 * such test. Checking parses each answer and compares it with the stored scenario. Since the
 * sequence of random draws decides the question, a changed table, draw order or acceptance test
 * changes what a seed yields.
 */
#include "modules/tools/models/raid_calc.h"

#include "l10n/localized_text.h"
#include "utils/seeded_random.h"
#include "utils/typed_number.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Keeps an overflowing product from reaching a caller as a wrapped number; nettoGb and both speed
// functions pass the empty result on.
std::optional<qint64> times(qint64 factor, qint64 value)
{
    qint64 out = 0;
    if (__builtin_mul_overflow(factor, value, &out))
        return std::nullopt;
    return out;
}

// How many disks' worth of data the array holds: all for RAID 0, one for RAID 1, one or two less
// than all for the parity levels, half for RAID 10. The count must already be valid for the level,
// which the callers test first; one disk in RAID 6 would give -1.
qint64 capacityFactor(RaidLevel level, qint64 n)
{
    switch (level) {
    case RaidLevel::raid0:
        return n;
    case RaidLevel::raid1:
        return 1;
    case RaidLevel::raid5:
        return n - 1;
    case RaidLevel::raid6:
        return n - 2;
    case RaidLevel::raid10:
        return n / 2;
    }
    return 0;
}

// Mirrored levels can read from all copies at once, so they count every disk; the others read at
// the same factor as they store. Four disks give 4 for RAID 10 but 3 for RAID 5.
qint64 readFactor(RaidLevel level, qint64 n)
{
    switch (level) {
    case RaidLevel::raid1:
    case RaidLevel::raid10:
        return n;
    default:
        return capacityFactor(level, n);
    }
}

} // namespace

const QList<RaidLevel> &RaidLevelX::all()
{
    static const QList<RaidLevel> levels{RaidLevel::raid0, RaidLevel::raid1, RaidLevel::raid5, RaidLevel::raid6,
                                         RaidLevel::raid10};
    return levels;
}

QString RaidLevelX::label(RaidLevel level)
{
    switch (level) {
    case RaidLevel::raid0:
        return QStringLiteral("RAID 0");
    case RaidLevel::raid1:
        return QStringLiteral("RAID 1");
    case RaidLevel::raid5:
        return QStringLiteral("RAID 5");
    case RaidLevel::raid6:
        return QStringLiteral("RAID 6");
    case RaidLevel::raid10:
        return QStringLiteral("RAID 10");
    }
    return {};
}

int RaidLevelX::minDisks(RaidLevel level)
{
    switch (level) {
    case RaidLevel::raid0:
    case RaidLevel::raid1:
        return 2;
    case RaidLevel::raid5:
        return 3;
    case RaidLevel::raid6:
    case RaidLevel::raid10:
        return 4;
    }
    return 2;
}

bool RaidLevelX::isValidDiskCount(RaidLevel level, qint64 disks)
{
    // RAID 10 consists of mirrored pairs, so 4 and 6 disks pass and 5 does not.
    return disks >= minDisks(level) && (level != RaidLevel::raid10 || disks % 2 == 0);
}

std::optional<qint64> RaidCalc::nettoGb(qint64 disks, qint64 smallestGb, RaidLevel level)
{
    if (!RaidLevelX::isValidDiskCount(level, disks) || smallestGb < 1)
        return std::nullopt;
    // Four 500 GB disks give 3 × 500 = 1500 in RAID 5 and 2 × 500 = 1000 in RAID 6.
    return times(capacityFactor(level, disks), smallestGb);
}

// Ascending, and empty when maxDisks is below the level's minimum. The generators draw by position
// in this list, so its order is part of what a seed means. RAID 10 with a maximum of 10 gives 4,
// 6, 8, 10.
QList<int> RaidCalc::diskChoices(RaidLevel level, int maxDisks)
{
    QList<int> out;
    for (int n = RaidLevelX::minDisks(level); n <= maxDisks; ++n) {
        if (RaidLevelX::isValidDiskCount(level, n))
            out.append(n);
    }
    return out;
}

std::optional<qint64> RaidCalc::arrayWriteMBs(qint64 disks, RaidLevel level, qint64 diskMBs)
{
    if (!RaidLevelX::isValidDiskCount(level, disks) || diskMBs < 1)
        return std::nullopt;
    return times(capacityFactor(level, disks), diskMBs);
}

std::optional<qint64> RaidCalc::arrayReadMBs(qint64 disks, RaidLevel level, qint64 diskMBs)
{
    if (!RaidLevelX::isValidDiskCount(level, disks) || diskMBs < 1)
        return std::nullopt;
    return times(readFactor(level, disks), diskMBs);
}

std::optional<RaidLevel> RaidCalc::parseLevel(const QString &text)
{
    // The second trim drops the blank left between the word and the digit: " raid 5 " becomes " 5"
    // after the removal, then "5".
    const QString t = text.trimmed().toUpper().remove(QStringLiteral("RAID")).trimmed();
    if (t == u"0")
        return RaidLevel::raid0;
    if (t == u"1")
        return RaidLevel::raid1;
    if (t == u"5")
        return RaidLevel::raid5;
    if (t == u"6")
        return RaidLevel::raid6;
    if (t == u"10")
        return RaidLevel::raid10;
    return std::nullopt;
}

std::optional<qint64> RaidCalc::parseIntGb(const QString &text, const QString &unit)
{
    return TypedNumber::readWhole(text, 0.001, unit);
}

QString RaidCalc::formatCapacity(qint64 gb)
{
    // The first test also covers 0, which is divisible by 1024 and would otherwise read "0 TB".
    // 1000 and 1536 stay in GB, 2048 becomes "2 TB (2048 GB)".
    if (gb < 1024 || gb % 1024 != 0)
        return QString::number(gb) + QStringLiteral(" GB");
    return QStringLiteral("%1 TB (%2 GB)").arg(gb / 1024).arg(gb);
}

namespace {

// Values are drawn by index, so reordering or extending one of these tables changes the questions
// of existing seeds. The size tables also serve as the search space of uniquelyDetermined.
const QList<RaidLevel> kEasyLevels{RaidLevel::raid0, RaidLevel::raid1, RaidLevel::raid5};
const QList<qint64> kEasySizes{100, 200, 250, 500, 1000};
const QList<RaidLevel> kMediumLevels{RaidLevel::raid5, RaidLevel::raid6, RaidLevel::raid10, RaidLevel::raid0,
                                     RaidLevel::raid1};
// Leaves out RAID 0, whose net equals its gross, and RAID 1, whose net equals the size of one
// disk.
const QList<RaidLevel> kMediumFallbackLevels{RaidLevel::raid5, RaidLevel::raid6, RaidLevel::raid10};
const QList<qint64> kMediumSizes{250, 500, 750, 1000, 2000, 4000};
const QList<qint64> kDiskSpeeds{80, 100, 120, 150, 200, 250};

// Takes one number from the random source per call. The table must not be empty, since no index
// would be valid.
template <class T>
T pick(SeededRandom &random, const QList<T> &table)
{
    return table.at(qsizetype(random.nextInt(table.size())));
}

RaidScenario uniformScenario(SeededRandom &random, const QList<RaidLevel> &levels, int maxDisks,
                             const QList<qint64> &sizes)
{
    // The disk count depends on the level, so the level comes first. Separate statements also fix
    // the order of the draws; as arguments of one call their order would be unspecified.
    const RaidLevel level = pick(random, levels);
    const int disks = pick(random, RaidCalc::diskChoices(level, maxDisks));
    const qint64 size = pick(random, sizes);
    return RaidScenario::uniform(disks, size, level);
}

// The asked capacity fields, after the scenario's draws; the rest of them are given.
RaidQuestion withAskedFields(SeededRandom &random, RaidScenario scenario, RaidDifficulty difficulty)
{
    const double x = random.nextDouble();
    // Easy asks one field for x below 0.7, else two; medium asks two below 0.75, else one. With x
    // = 0.72 both ask two.
    const int asked = difficulty == RaidDifficulty::easy ? (x < 0.7 ? 1 : 2) : (x < 0.75 ? 2 : 1);
    QList<RaidField> order{RaidField::anzahl, RaidField::groesse, RaidField::brutto, RaidField::netto, RaidField::level};
    random.shuffle(order);
    RaidQuestion q;
    q.scenario = std::move(scenario);
    q.difficulty = difficulty;
    q.askedFields = order.mid(0, asked);
    // Given fields come out in field order, whatever the shuffle did. The speeds are skipped
    // because a uniform scenario has none.
    for (RaidField f : RaidFieldX::all()) {
        if (RaidFieldX::isCapacity(f) && !q.askedFields.contains(f))
            q.givenFields.append(f);
    }
    return q;
}

// Draws whole questions and rejects those with more than one solution. RAID 1 with 500 GB disks
// and net 500 given, but count and gross asked, is rejected because any number of disks fits.
// Rejected tries use up random numbers too, so the limit and the test influence the later draws.
// With attempts = 0 the fixed split follows at once.
RaidQuestion generateUniform(SeededRandom &random, RaidDifficulty difficulty, int attempts)
{
    const bool easy = difficulty == RaidDifficulty::easy;
    const QList<RaidLevel> &levels = easy ? kEasyLevels : kMediumLevels;
    const QList<qint64> &sizes = easy ? kEasySizes : kMediumSizes;
    const int maxDisks = easy ? 6 : 12;
    if (attempts < 0)
        attempts = easy ? 80 : 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        RaidQuestion q = withAskedFields(random, uniformScenario(random, levels, maxDisks, sizes), difficulty);
        if (RaidExerciseGenerator::uniquelyDetermined(q.scenario, q.givenFields, maxDisks, sizes))
            return q;
    }
    // Needs no uniqueness test: disk count, size and level are given, and gross and net follow
    // from them.
    RaidQuestion q;
    q.difficulty = difficulty;
    q.scenario = uniformScenario(random, easy ? kEasyLevels : kMediumFallbackLevels, maxDisks, sizes);
    if (easy) {
        q.givenFields = {RaidField::anzahl, RaidField::groesse, RaidField::brutto, RaidField::level};
        q.askedFields = {RaidField::netto};
    } else {
        q.givenFields = {RaidField::anzahl, RaidField::groesse, RaidField::level};
        q.askedFields = {RaidField::brutto, RaidField::netto};
    }
    return q;
}

// Every disk drawn on its own; at least two sizes differ.
QList<qint64> mixedSizes(SeededRandom &random, int disks)
{
    QList<qint64> sizes;
    for (int i = 0; i < disks; ++i)
        sizes.append(pick(random, kMediumSizes));
    // When all sizes came out equal, one random disk is changed: 500, 500, 500 gets a 250
    // somewhere, and 250s get a 500. This needs at least two disks, the smallest minimum of any
    // level. The extra draw happens in this case alone.
    if (std::all_of(sizes.cbegin(), sizes.cend(), [&](qint64 s) { return s == sizes.first(); }))
        sizes[qsizetype(random.nextInt(disks))] = sizes.first() == 250 ? 500 : 250;
    return sizes;
}

// Builds a question with mixed disk sizes and speeds. Net, gross and array speeds all follow from
// the given level, sizes and single-disk speeds, so there is no redrawing. The number of random
// draws varies with the branches taken, so a new draw in between would shift the rest.
RaidQuestion generateHard(SeededRandom &random)
{
    RaidQuestion q;
    q.difficulty = RaidDifficulty::hard;
    RaidScenario &s = q.scenario;
    s.level = pick(random, kMediumLevels);
    const int disks = pick(random, RaidCalc::diskChoices(s.level, 10));
    s.sizesGb = mixedSizes(random, disks);
    // The smallest disk limits the others: 250, 1000 and 500 count as 3 × 250 = 750 gross, and in
    // RAID 5 as 500 net.
    s.bruttoGb = disks * s.groesseGb();
    s.nettoGb = RaidCalc::nettoGb(disks, s.groesseGb(), s.level).value_or(0);
    const qint64 read = pick(random, kDiskSpeeds);
    // The second table draw happens just when the coin flip fails, and it may still hit the same
    // speed.
    const qint64 write = random.nextBool() ? read : pick(random, kDiskSpeeds);
    q.diskReadMBs = read;
    q.diskWriteMBs = write;
    s.readMBs = RaidCalc::arrayReadMBs(disks, s.level, read);
    s.writeMBs = RaidCalc::arrayWriteMBs(disks, s.level, write);

    QList<RaidField> candidates{RaidField::netto, RaidField::lesen, RaidField::schreiben};
    if (random.nextBool())
        candidates.append(RaidField::brutto);
    random.shuffle(candidates);
    q.askedFields = candidates.mid(0, random.nextBool() ? 3 : 2);
    // Guarantees at least one speed among the asked fields. It applies when two fields were taken
    // and they are gross and net, so the question ends up with two or three asked fields either
    // way.
    if (!q.askedFields.contains(RaidField::lesen) && !q.askedFields.contains(RaidField::schreiben))
        q.askedFields.append(random.nextBool() ? RaidField::lesen : RaidField::schreiben);
    q.givenFields = {RaidField::level, RaidField::anzahl, RaidField::groesse};
    // A gross or net value that is not asked is shown as given. A speed that is not asked goes
    // into neither list, so the question does not mention it.
    for (RaidField f : {RaidField::brutto, RaidField::netto}) {
        if (!q.askedFields.contains(f))
            q.givenFields.append(f);
    }
    return q;
}

// Compares an optional with the expected value, so empty or unreadable text counts as wrong
// without a separate test. The unit passed to the parser depends on the field.
bool fieldOk(RaidField field, const QString &text, const RaidScenario &s)
{
    if (field == RaidField::level)
        return RaidCalc::parseLevel(text) == s.level;
    const std::optional<qint64> value = RaidCalc::parseIntGb(text, RaidFieldX::unit(field));
    switch (field) {
    case RaidField::anzahl: return value == qint64(s.anzahl());
    case RaidField::groesse: return value == s.groesseGb();
    case RaidField::brutto: return value == s.bruttoGb;
    case RaidField::netto: return value == s.nettoGb;
    case RaidField::lesen: return value == s.readMBs.value_or(0);
    case RaidField::schreiben: return value == s.writeMBs.value_or(0);
    case RaidField::level: break;
    }
    return false;
}

} // namespace

const QList<RaidField> &RaidFieldX::all()
{
    // Same order as the enum; given and visible fields inherit it from here.
    static const QList<RaidField> fields{RaidField::anzahl, RaidField::groesse, RaidField::brutto, RaidField::netto,
                                         RaidField::level,  RaidField::lesen,   RaidField::schreiben};
    return fields;
}

QString RaidFieldX::name(RaidField field)
{
    // Indexed by the enum value, so the entries must follow the enum's order. The strings are keys
    // of stored answers; renaming one would leave fromName unable to find the old key.
    constexpr const char *names[] = {"anzahl", "groesse", "brutto", "netto", "level", "lesen", "schreiben"};
    return QString::fromLatin1(names[int(field)]);
}

QString RaidFieldX::unit(RaidField field)
{
    switch (field) {
    case RaidField::groesse:
    case RaidField::brutto:
    case RaidField::netto: return QStringLiteral("GB");
    case RaidField::lesen:
    case RaidField::schreiben: return QStringLiteral("MB/s");
    case RaidField::anzahl:
    case RaidField::level: break;
    }
    return {};
}

// The exact inverse of name, case included; an unknown key gives none.
std::optional<RaidField> RaidFieldX::fromName(const QString &name)
{
    for (RaidField f : all()) {
        if (RaidFieldX::name(f) == name)
            return f;
    }
    return std::nullopt;
}

QString RaidFieldX::localizedLabel(RaidField field, const QString &language)
{
    // Indexed by the enum value like the names and the hints: a new field needs an entry at the
    // same position in all three tables.
    static const LocalizedText labels[] = {
        {QStringLiteral("Anzahl Platten"), QStringLiteral("Number of disks"), QStringLiteral("Número de discos")},
        {QStringLiteral("Größe kleinste Platte"), QStringLiteral("Smallest disk size"),
         QStringLiteral("Tamaño del disco más pequeño")},
        {QStringLiteral("Brutto"), QStringLiteral("Gross"), QStringLiteral("Bruto")},
        {QStringLiteral("Netto"), QStringLiteral("Net"), QStringLiteral("Neto")},
        {QStringLiteral("RAID-Level"), QStringLiteral("RAID level"), QStringLiteral("Nivel RAID")},
        {QStringLiteral("Array-Lesegeschwindigkeit"), QStringLiteral("Array read speed"),
         QStringLiteral("Velocidad de lectura del array")},
        {QStringLiteral("Array-Schreibgeschwindigkeit"), QStringLiteral("Array write speed"),
         QStringLiteral("Velocidad de escritura del array")}};
    return labels[int(field)].in(language);
}

QString RaidFieldX::localizedHint(RaidField field, const QString &language)
{
    static const LocalizedText hints[] = {
        {QStringLiteral("z.\u202FB. 4"), QStringLiteral("e.g. 4"), QStringLiteral("p. ej. 4")},
        {QStringLiteral("in GB, z.\u202FB. 500"), QStringLiteral("in GB, e.g. 500"), QStringLiteral("en GB, p. ej. 500")},
        {QStringLiteral("in GB"), QStringLiteral("in GB"), QStringLiteral("en GB")},
        {QStringLiteral("in GB"), QStringLiteral("in GB"), QStringLiteral("en GB")},
        {QStringLiteral("0, 1, 5, 6 oder 10"), QStringLiteral("0, 1, 5, 6 or 10"), QStringLiteral("0, 1, 5, 6 o 10")},
        {QStringLiteral("z. B. 400"), QStringLiteral("e.g. 400"), QStringLiteral("p. ej. 400")},
        {QStringLiteral("z. B. 200"), QStringLiteral("e.g. 200"), QStringLiteral("p. ej. 200")}};
    return hints[int(field)].in(language);
}

qint64 RaidScenario::groesseGb() const
{
    return sizesGb.isEmpty() ? 0 : *std::min_element(sizesGb.cbegin(), sizesGb.cend());
}

// False for an empty list, because the comparison with the first size then never runs.
bool RaidScenario::mixedSizes() const
{
    return std::any_of(sizesGb.cbegin(), sizesGb.cend(), [this](qint64 s) { return s != sizesGb.first(); });
}

RaidScenario RaidScenario::uniform(int disks, qint64 sizeGb, RaidLevel level)
{
    RaidScenario s;
    s.level = level;
    s.sizesGb = QList<qint64>(disks, sizeGb);
    s.bruttoGb = disks * sizeGb;
    // An invalid disk count would be hidden here as a net capacity of 0, so callers take the count
    // from diskChoices.
    s.nettoGb = RaidCalc::nettoGb(disks, sizeGb, level).value_or(0);
    return s;
}

QString RaidScenario::answerRaw(RaidField field) const
{
    switch (field) {
    case RaidField::anzahl: return QString::number(anzahl());
    case RaidField::groesse: return QString::number(groesseGb());
    case RaidField::brutto: return QString::number(bruttoGb);
    case RaidField::netto: return QString::number(nettoGb);
    // Cuts the five characters "RAID " off the label, so "RAID 10" gives "10". A changed label
    // prefix would break the comparison of scenarios.
    case RaidField::level: return RaidLevelX::label(level).mid(5);
    case RaidField::lesen: return QString::number(readMBs.value_or(0));
    case RaidField::schreiben: return QString::number(writeMBs.value_or(0));
    }
    return {};
}

QString RaidScenario::valueOf(RaidField field) const
{
    const auto gb = [](qint64 v) -> QString { return QString::number(v) + QStringLiteral(" GB"); };
    switch (field) {
    case RaidField::anzahl: return answerRaw(field);
    // With mixed sizes the disks are listed in drawn order, while answerRaw gives just the
    // smallest: "500 GB / 250 GB" against "250".
    case RaidField::groesse: {
        if (!mixedSizes())
            return gb(groesseGb());
        QStringList each;
        for (qint64 size : sizesGb)
            each.append(gb(size));
        return each.join(QStringLiteral(" / "));
    }
    case RaidField::brutto:
    case RaidField::netto: return answerRaw(field) + QStringLiteral(" GB");
    case RaidField::level: return RaidLevelX::label(level);
    case RaidField::lesen:
    case RaidField::schreiben: return answerRaw(field) + QStringLiteral(" MB/s");
    }
    return {};
}

QString RaidScenario::localizedValue(const QString &, RaidField field) const
{
    // The units read the same in every language.
    return valueOf(field);
}

QStringList RaidQuestion::extraGivenLines(const QString &language) const
{
    // Easy and medium questions set no disk speeds and so get no extra lines.
    if (!diskReadMBs || !diskWriteMBs)
        return {};
    const auto line = [&](const LocalizedText &text, qint64 speed) -> QString {
        return text.in(language) + QString::number(speed) + QStringLiteral(" MB/s");
    };
    if (*diskReadMBs == *diskWriteMBs)
        return {line({QStringLiteral("Lese-/Schreibgeschwindigkeit einer Platte: "), QStringLiteral("Single-disk read/write speed: "),
                      QStringLiteral("Lectura/escritura de un disco: ")},
                     *diskReadMBs)};
    return {line({QStringLiteral("Lesegeschwindigkeit einer Platte: "), QStringLiteral("Single-disk read speed: "),
                  QStringLiteral("Lectura de un disco: ")},
                 *diskReadMBs),
            line({QStringLiteral("Schreibgeschwindigkeit einer Platte: "), QStringLiteral("Single-disk write speed: "),
                  QStringLiteral("Escritura de un disco: ")},
                 *diskWriteMBs)};
}

// Walking the full field list restores field order, since the asked fields are shuffled and hard
// questions give the level first.
QList<RaidField> RaidQuestion::visibleFields() const
{
    QList<RaidField> out;
    for (RaidField f : RaidFieldX::all()) {
        if (givenFields.contains(f) || askedFields.contains(f))
            out.append(f);
    }
    return out;
}

// Null for a field that was not asked. The pointer leads into this result's own list, so it must
// not outlive the result or a change to the list.
const RaidFieldVerdict *RaidCheckResult::of(RaidField field) const
{
    for (const RaidFieldVerdict &v : fields) {
        if (v.field == field)
            return &v;
    }
    return nullptr;
}

int RaidCheckResult::correctCount() const
{
    return int(std::count_if(fields.cbegin(), fields.cend(), [](const RaidFieldVerdict &v) { return v.ok; }));
}

RaidQuestion RaidExerciseGenerator::generate(SeededRandom &random, RaidDifficulty difficulty, int attempts)
{
    // Hard questions ignore the attempt limit because they are built in one pass.
    return difficulty == RaidDifficulty::hard ? generateHard(random) : generateUniform(random, difficulty, attempts);
}

// Tries all levels, disk counts and table sizes and counts the arrays that agree with the given
// values. Four disks of 500 GB with gross 2000 and net 1000 fit both RAID 6 and RAID 10, so that
// question is refused when the level is asked. Levels outside the difficulty's own table take part
// too.
bool RaidExerciseGenerator::uniquelyDetermined(const RaidScenario &scenario, const QList<RaidField> &given,
                                               int maxDisks, const QList<qint64> &sizes)
{
    std::optional<RaidScenario> match;
    for (RaidLevel level : RaidLevelX::all()) {
        for (int disks : RaidCalc::diskChoices(level, maxDisks)) {
            for (qint64 size : sizes) {
                const RaidScenario candidate = RaidScenario::uniform(disks, size, level);
                const bool fits = std::all_of(given.cbegin(), given.cend(), [&](RaidField f) {
                    return !RaidFieldX::isCapacity(f) || candidate.answerRaw(f) == scenario.answerRaw(f);
                });
                if (!fits)
                    continue;
                // A second fit settles the matter, so the search stops here. With no given fields
                // the first two candidates already fit.
                if (match)
                    return false;
                match = candidate;
            }
        }
    }
    // The single fit must also be the scenario itself; one whose size is not in the table could
    // otherwise be accepted through a different array.
    return match && match->level == scenario.level && match->anzahl() == scenario.anzahl()
           && match->groesseGb() == scenario.groesseGb();
}

RaidCheckResult RaidExerciseGenerator::check(const RaidQuestion &question, const QMap<RaidField, QString> &answers,
                                             const QString &language)
{
    RaidCheckResult r;
    // Starts true and is cleared by the first wrong answer, so a question without asked fields
    // counts as all correct.
    r.allCorrect = true;
    for (RaidField f : question.askedFields) {
        const bool ok = fieldOk(f, answers.value(f), question.scenario);
        // The expected text is recorded for right answers as well, in its shown form with the
        // unit.
        r.fields.append({f, ok, question.scenario.localizedValue(language, f)});
        r.allCorrect = r.allCorrect && ok;
    }
    return r;
}
