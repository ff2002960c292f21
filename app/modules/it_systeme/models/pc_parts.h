#pragma once

#include "l10n/localized_text.h"

#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

// The fixed data of the PC builder: slots, sockets, memory types, the two part catalogues
// (generic parts and named models), prices, palette categories and every display text.

enum class PcSlotKind { motherboard, cpu, thermalPaste, ram1, ram2, gpu, storage, cooler, psu };
enum class PcSocket { am4, am5, lga1700 };
enum class PcRamType { ddr4, ddr5 };
enum class IconDataHint { board, cpu, memory, gpu, storage, paste, cooler, psu };
enum class PcPartCategory { motherboard, cpu, ram, gpu, storage, cooler, psu };
enum class PcBuilderMode { simple, models };

inline constexpr int kPcSlotCount = 9;
inline constexpr int kPcCategoryCount = 7;

// One catalogue entry; parts are compared by identity (every part is a catalogue constant).
struct PcPart {
    const char *id;
    const char *l10nKey;
    PcSlotKind slot;
    std::optional<PcSocket> socket;
    std::optional<PcRamType> ramType;
    std::optional<PcRamType> boardRamType;
    std::optional<PcSocket> boardSocket;
    int watt;
    IconDataHint icon;
    int priceEuro;
    LocalizedText name;

    QString idText() const { return QString::fromLatin1(id); }
};

// A build: one part or none per slot, in slot order.
using PcBuild = std::array<const PcPart *, kPcSlotCount>;

inline const PcPart *partIn(const PcBuild &build, PcSlotKind slot) { return build[size_t(slot)]; }

namespace PcSlotKindX {
QString name(PcSlotKind slot);  // "motherboard", ... as exam answers write them
std::optional<PcSlotKind> fromName(const QString &name);
QString label(PcSlotKind slot, const QString &language);
} // namespace PcSlotKindX

namespace PcPartCategoryX {
bool matches(PcPartCategory category, const PcPart &part);
IconDataHint icon(PcPartCategory category);
QString label(PcPartCategory category, const QString &language);
QString heading(PcPartCategory category, const QString &language);
QString explanation(PcPartCategory category, const QString &language);
} // namespace PcPartCategoryX

namespace PcPartsCatalog {
QList<const PcPart *> forPalette(PcBuilderMode mode);
// Both catalogues, for lookups by id.
const PcPart *byId(const QString &id);
int priceEuro(const PcPart &part);
int totalEuro(const PcBuild &build);
std::optional<int> ramGb(const PcPart &part);
int gpuTier(const PcPart *part);
bool isSsd(const PcPart *part);
// The display name by key; an unknown key is its own text.
QString displayName(const QString &l10nKey, const QString &language);
// "<name> · <price> €" while a mission runs, else the name alone.
QString pricedName(const PcPart &part, bool missionActive, const QString &language);
} // namespace PcPartsCatalog
