#pragma once

#include "utils/seeded_random.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

enum class IpVersion { v4, v6 };

// blanks: fill in the missing values of one address; split: divide a network into equal parts.
enum class SubnetKind { blanks, split };

// Declared order matters: the value names are stored in exam answers.
enum class SubnetField { ip, prefix, mask, network, broadcast };

namespace SubnetFieldX {
// "ip", "prefix", ...: the key of the field in stored answers.
QString name(SubnetField field);
std::optional<SubnetField> fromName(const QString &name);
// The German label, whatever the language (the instructor task texts use it).
QString label(SubnetField field);
QString localizedLabel(const QString &language, SubnetField field, IpVersion version);
QString localizedHint(const QString &language, SubnetField field, IpVersion version);
} // namespace SubnetFieldX

struct SubnetQuestion {
    IpVersion version = IpVersion::v4;
    SubnetKind kind = SubnetKind::blanks;
    QMap<SubnetField, QString> values;
    // Insertion order is significant: inputs and stored answers follow the order of `ask`.
    QList<SubnetField> given;
    QList<SubnetField> ask;
    QString splitBase;
    int splitCount = 0;
    QString splitNewPrefix;
    QStringList splitNetworks;
    QStringList splitLastAddresses;

    // The version's fields in display order that are given or asked; none for a split task.
    QList<SubnetField> visibleFields() const;
    bool operator==(const SubnetQuestion &) const = default;
};

struct SubnetCheckResult {
    bool ok = false;
    // Fill-in task: one entry per asked field, in the order of `ask`.
    QList<std::pair<SubnetField, bool>> fields;
    QList<std::pair<SubnetField, QString>> expected;
    // Split task only.
    std::optional<bool> splitPrefixOk;
    std::optional<QList<bool>> splitNetsOk;
    std::optional<QList<bool>> splitEndsOk;
    std::optional<QString> expectedSplitPrefix;
    std::optional<QStringList> expectedSplitNets;
    std::optional<QStringList> expectedSplitEnds;

    // The mark of one asked field; none when the field was not asked.
    std::optional<bool> fieldOk(SubnetField field) const;
    QString expectedOf(SubnetField field) const;
    int correctParts() const;
    int totalParts() const;
};

// The generator's draws, their order and bounds are frozen: exams regenerate questions from
// stored seeds, in the screen and in the scorer alike.
class SubnettingGenerator {
public:
    static SubnetQuestion generate(SeededRandom &random, std::optional<IpVersion> version = std::nullopt);

    static SubnetCheckResult check(const SubnetQuestion &question, const QMap<SubnetField, QString> &answers,
                                   const QString &splitPrefix = {}, const QStringList &splitNets = {},
                                   const QStringList &splitEnds = {});

    // The full form of an IPv6 text (eight groups of four lower-case digits), or none. A
    // trailing "/n" is ignored; over-long groups keep their digits and so never match.
    static std::optional<QString> expandV6(const QString &text);
    static QString compressV6(const QString &full);
    static bool equals(IpVersion version, SubnetField field, const QString &answer, const QString &expected);
};

// The answer fields' input filter: blanks go, "," becomes ".", only 0-9 a-f A-F . : / stay;
// the selection moves with the kept characters.
struct NetAddressEdit {
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;
};
NetAddressEdit filterNetAddressInput(const QString &text, int selectionStart, int selectionEnd);
