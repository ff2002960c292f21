/*
 * Describes the ten links of a PC build, five power cables and five data buses, and turns their
 * keys into German, English or Spanish text. Each link carries the slots it depends on, and its
 * live state is worked out from the build passed in, so nothing here has to be updated when a part
 * changes. A caller takes the links from visibleFor, asks isLive for each, and passes its name,
 * explanation and end keys to the three text functions. All the tables are constant and built on
 * first use.
 */
#include "pc_wiring.h"

#include <algorithm>

namespace {

using S = PcSlotKind;

// One row of a text table. The key is an untranslated ASCII word that the link table refers to,
// and the text holds all three languages, so a language switch needs no rebuild of the static
// tables.
struct KeyText {
    const char *key;
    LocalizedText text;
};

// Takes German, English and Spanish in that order; swapped arguments would still compile. The
// literals contain umlauts, arrows and accents, so they are decoded as UTF-8 and not as Latin-1.
LocalizedText t(const char *de, const char *en, const char *es)
{
    return {QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)};
}

// Scans from the top and returns the first match. A key without a row comes back as its own text,
// so a mistyped key shows up on the page instead of leaving a gap.
QString lookup(const QList<KeyText> &table, const QString &key, const QString &language)
{
    for (const KeyText &k : table) {
        if (key == QLatin1String(k.key))
            return k.text.in(language);
    }
    return key;
}

} // namespace

// Holds only if every listed slot is filled; an empty list would count as live. For example,
// "pwr_gpu" lists psu and gpu, so a build with a power supply but no graphics card leaves it dead.
bool PcConnection::isLive(const PcBuild &build) const
{
    return std::all_of(slotKinds.begin(), slotKinds.end(), [&](S slot) { return partIn(build, slot) != nullptr; });
}

namespace PcWiringCatalog {

// The list is a function-local static that is never changed, so pointers to its elements, as
// handed out by visibleFor, stay valid while the program runs.
const QList<PcConnection> &all()
{
    using K = PcLinkKind;
    // The slot list can name more parts than the two ends shown: "pwr_cpu" runs from psu to cpu
    // but also needs the motherboard, because that current passes through the board. "bus_ram2"
    // has its own name key but shares the "dimm" explanation with the first slot.
    static const QList<PcConnection> links{
        {"pwr_atx", K::power, "atx24", "atx24", "psu", "board", {S::psu, S::motherboard}},
        {"pwr_cpu", K::power, "eps8", "eps8", "psu", "cpu", {S::psu, S::motherboard, S::cpu}},
        {"pwr_gpu", K::power, "pciePwr", "pciePwr", "psu", "gpu", {S::psu, S::gpu}},
        {"pwr_storage", K::power, "sataPwr", "sataPwr", "psu", "storage", {S::psu, S::storage}},
        {"pwr_fan", K::power, "fanHdr", "fanHdr", "board", "cooler", {S::motherboard, S::cooler}},
        {"bus_socket", K::bus, "cpuSocket", "cpuSocket", "cpu", "board", {S::cpu, S::motherboard}},
        {"bus_ram1", K::bus, "dimm", "dimm", "ram", "board", {S::ram1, S::motherboard}},
        {"bus_ram2", K::bus, "dimm2", "dimm", "ram2", "board", {S::ram2, S::motherboard}},
        {"bus_pcie", K::bus, "pcie", "pcie", "gpu", "board", {S::gpu, S::motherboard}},
        {"bus_storage", K::bus, "nvmeSata", "nvmeSata", "storage", "board", {S::storage, S::motherboard}},
    };
    return links;
}

QList<const PcConnection *> visibleFor(const PcBuild &build)
{
    QList<const PcConnection *> out;
    // Each link except some power cables ends at the board, so without one the list stays empty.
    // Once a board is in, links that aren't live are returned too, and the caller tells them apart
    // with isLive.
    if (!partIn(build, S::motherboard))
        return out;
    for (const PcConnection &c : all())
        out.append(&c);
    return out;
}

QString linkName(const QString &key, const QString &language)
{
    static const QList<KeyText> names{
        {"atx24", t("ATX 24-Pin", "ATX 24-pin", "ATX 24 pines")},
        {"eps8", t("CPU EPS 8-Pin", "CPU EPS 8-pin", "CPU EPS 8 pines")},
        {"pciePwr", t("PCIe-Strom (GPU)", "PCIe power (GPU)", "Alimentación PCIe (GPU)")},
        {"sataPwr", t("SATA-Strom", "SATA power", "Alimentación SATA")},
        {"fanHdr", t("CPU-Fan-Header", "CPU fan header", "Conector fan CPU")},
        {"cpuSocket", t("CPU-Sockel", "CPU socket", "Zócalo CPU")},
        {"dimm", t("DIMM / Speicherbus", "DIMM / memory bus", "DIMM / bus de memoria")},
        {"dimm2", t("DIMM Slot 2", "DIMM slot 2", "DIMM ranura 2")},
        {"pcie", t("PCIe-Bus (GPU)", "PCIe bus (GPU)", "Bus PCIe (GPU)")},
        {"nvmeSata", t("NVMe / SATA", "NVMe / SATA", "NVMe / SATA")},
    };
    return lookup(names, key, language);
}

// These keys name the ends of a link, not slots: "board" stands for the motherboard slot, and
// "ram" and "ram2" for the two memory slots.
QString linkEndpoint(const QString &key, const QString &language)
{
    static const QList<KeyText> ends{
        {"psu", t("Netzteil", "Power supply", "Fuente de alimentación")},
        {"board", t("Mainboard", "Motherboard", "Placa base")},
        {"cpu", t("CPU", "CPU", "CPU")},
        {"gpu", t("Grafikkarte", "Graphics card", "Tarjeta gráfica")},
        {"storage", t("Speicher", "Storage", "Almacenamiento")},
        {"cooler", t("CPU-Lüfter", "CPU fan", "Ventilador CPU")},
        {"ram", t("RAM-Slot 1", "RAM slot 1", "Ranura RAM 1")},
        {"ram2", t("RAM-Slot 2", "RAM slot 2", "Ranura RAM 2")},
    };
    return lookup(ends, key, language);
}

// Has one row per explanation key in the link table. There is none for "dimm2", so that name key
// passed here would come back as the plain text "dimm2".
QString linkExplain(const QString &key, const QString &language)
{
    static const QList<KeyText> texts{
        {"atx24", t("Hauptstromkabel: Netzteil → Mainboard (24-Pin). Versorgt Board, RAM, Chipsatz und viele Anschlüsse.",
                    "Main power cable: PSU → motherboard (24-pin). Feeds board, RAM, chipset, and many connectors.",
                    "Cable principal: fuente → placa (24 pines). Alimenta placa, RAM, chipset y muchos conectores.")},
        {"eps8", t("Zusätzlicher CPU-Strom vom Netzteil (oft 8-Pin EPS) über das Board zum Prozessor – wichtig bei starker CPU.",
                   "Extra CPU power from the PSU (often 8-pin EPS) via the board to the processor – needed for strong CPUs.",
                   "Energía extra de CPU desde la fuente (a menudo EPS 8 pines) vía la placa al procesador.")},
        {"pciePwr", t("Extra-Stromkabel vom Netzteil direkt zur Grafikkarte (6/8-Pin). Ohne das startet starke GPUs oft nicht.",
                      "Extra power cables from the PSU straight to the GPU (6/8-pin). Strong GPUs often won’t start without them.",
                      "Cables extra de la fuente directo a la GPU (6/8 pines). Sin ellos muchas GPU potentes no arrancan.")},
        {"sataPwr", t("Strom für SSD/HDD vom Netzteil (SATA-Power). Daten laufen separat über SATA/NVMe zum Board.",
                      "Power for SSD/HDD from the PSU (SATA power). Data runs separately via SATA/NVMe to the board.",
                      "Energía para SSD/HDD desde la fuente (SATA power). Los datos van aparte por SATA/NVMe a la placa.")},
        {"fanHdr", t("Lüfter steckt am Fan-Header des Boards: bekommt Strom und PWM-Steuerung vom Mainboard.",
                     "The fan plugs into the board’s fan header: power plus PWM control from the motherboard.",
                     "El ventilador va al conector fan de la placa: corriente y control PWM desde la motherboard.")},
        {"cpuSocket", t("Daten- und Signalverbindung CPU ↔ Board über den Sockel (Pins/Kontakte). Sockel muss passen.",
                        "Data and signal path CPU ↔ board through the socket (pins/contacts). Socket must match.",
                        "Vía de datos y señales CPU ↔ placa por el zócalo. El zócalo debe coincidir.")},
        {"dimm", t("Arbeitsspeicher kommuniziert über den Speicherbus (DIMM-Slots) mit der CPU/Chipset-Logik auf dem Board.",
                   "RAM talks over the memory bus (DIMM slots) with the CPU/chipset logic on the board.",
                   "La RAM habla por el bus de memoria (ranuras DIMM) con la lógica CPU/chipset de la placa.")},
        {"pcie", t("Grafikkarte steckt im PCIe-x16-Slot: schneller Datenbus zum Chipset/CPU für Bilddaten und Befehle.",
                   "The GPU sits in the PCIe x16 slot: a fast data bus to chipset/CPU for frames and commands.",
                   "La GPU va en el slot PCIe x16: bus rápido hacia chipset/CPU para imagen y órdenes.")},
        {"nvmeSata", t("Speicher: NVMe über M.2/PCIe oder SATA-Datenkabel zum Board – so findet das BIOS das Boot-Gerät.",
                       "Storage: NVMe via M.2/PCIe or a SATA data cable to the board – so BIOS finds a boot device.",
                       "Almacenamiento: NVMe por M.2/PCIe o cable de datos SATA a la placa – así la BIOS encuentra el arranque.")},
    };
    return lookup(texts, key, language);
}

} // namespace PcWiringCatalog
