/*
 * Holds two fixed parts catalogues, a simple one and one with models, together with the texts for
 * slots and categories and the lookups that work on them. Small builder functions fill the
 * positional part records, and each list is created once, on first use, and kept until the program
 * ends. Callers receive pointers into these lists, and a build is a set of such pointers with null
 * for an empty slot. Memory size, graphics tier and drive type are read from a part's id, so an id
 * carries meaning beyond naming the part.
 */
#include "pc_parts.h"

#include <QStringList>

namespace {

using S = PcSlotKind;
using I = IconDataHint;
constexpr auto am4 = PcSocket::am4;
constexpr auto am5 = PcSocket::am5;
constexpr auto lga = PcSocket::lga1700;
constexpr auto ddr4 = PcRamType::ddr4;
constexpr auto ddr5 = PcRamType::ddr5;
// Fills the compatibility fields that do not apply to a kind of part. The checks skip a field
// without a value, so it never causes a mismatch.
constexpr std::nullopt_t none = std::nullopt;

// Takes the texts in the order German, English, Spanish, as LocalizedText stores them. The
// literals hold umlauts and accents, so they are decoded as UTF-8.
LocalizedText t(const char *de, const char *en, const char *es)
{
    return {QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)};
}
// For names that read the same in all three languages, such as "SSD" or a CPU model.
LocalizedText t(const char *all) { return t(all, all, all); }

// The four optional fields are, in order, the part's own socket, its own RAM type, the RAM type
// the board takes and the socket it offers. A board fills only the last two, with RAM before
// socket, which is the reverse of this function's parameters.
PcPart board(const char *id, const char *key, PcSocket socket, PcRamType ram, int watt, int price, LocalizedText name)
{
    return {id, key, S::motherboard, none, none, ram, socket, watt, I::board, price, std::move(name)};
}
// Fills only the part's own socket, which diagnose() compares with the socket of the board.
PcPart cpu(const char *id, const char *key, PcSocket socket, int watt, int price, const char *name)
{
    return {id, key, S::cpu, socket, none, none, none, watt, I::cpu, price, t(name)};
}
// Every module is filed under ram1, although it may also sit in ram2. Code that looks for modules
// in the catalogue by slot therefore has to ask for ram1.
PcPart ram(const char *id, const char *key, PcRamType type, int watt, int price, const char *name)
{
    return {id, key, S::ram1, none, type, none, none, watt, I::memory, price, t(name)};
}
// For parts with no socket or RAM type to match: graphics cards, drives, paste, coolers and PSUs.
// For a PSU, watt is the power it supplies; for the others it is a consumption figure.
PcPart plain(const char *id, const char *key, PcSlotKind slot, int watt, IconDataHint icon, int price, LocalizedText name)
{
    return {id, key, slot, none, none, none, none, watt, icon, price, std::move(name)};
}

const QList<PcPart> &simpleParts()
{
    // The ids here start with "s_", which keeps them apart from the ids of the model list, as
    // byId() searches both. The lookups further down also depend on them: "s_ssd" counts as an SSD
    // because of its text, and "s_gpu" and "s_gpu_high" are listed by name in gpuTier(). Renaming
    // an id can therefore change how a mission is judged.
    static const QList<PcPart> parts{
        board("s_mb_am4", "sMbAm4", am4, ddr4, 35, 80, t("Mainboard AM4 / DDR4", "Motherboard AM4 / DDR4", "Placa AM4 / DDR4")),
        board("s_mb_am5", "sMbAm5", am5, ddr5, 40, 120, t("Mainboard AM5 / DDR5", "Motherboard AM5 / DDR5", "Placa AM5 / DDR5")),
        board("s_mb_1700", "sMbLga1700", lga, ddr4, 40, 100,
              t("Mainboard LGA1700 / DDR4", "Motherboard LGA1700 / DDR4", "Placa LGA1700 / DDR4")),
        cpu("s_cpu_am4", "sCpuAm4", am4, 65, 100, "CPU (AM4)"),
        cpu("s_cpu_am5", "sCpuAm5", am5, 105, 180, "CPU (AM5)"),
        cpu("s_cpu_1700", "sCpuLga1700", lga, 125, 140, "CPU (LGA1700)"),
        ram("s_ram_ddr4", "sRamDdr4", ddr4, 5, 30, "RAM (DDR4)"),
        ram("s_ram_ddr5", "sRamDdr5", ddr5, 5, 40, "RAM (DDR5)"),
        plain("s_gpu", "sGpu", S::gpu, 180, I::gpu, 180, t("Grafikkarte", "Graphics card", "Tarjeta gráfica")),
        plain("s_gpu_high", "sGpuHigh", S::gpu, 320, I::gpu, 450,
              t("Grafikkarte (stark)", "Graphics card (strong)", "Tarjeta gráfica (potente)")),
        plain("s_ssd", "sSsd", S::storage, 5, I::storage, 50, t("SSD")),
        plain("s_hdd", "sHdd", S::storage, 8, I::storage, 40, t("Festplatte (HDD)", "Hard drive (HDD)", "Disco duro (HDD)")),
        plain("s_paste", "sPaste", S::thermalPaste, 0, I::paste, 5, t("Kühlpaste", "Thermal paste", "Pasta térmica")),
        plain("s_cooler", "sCooler", S::cooler, 5, I::cooler, 30, t("CPU-Lüfter", "CPU fan", "Ventilador CPU")),
        plain("s_psu_weak", "sPsuWeak", S::psu, 350, I::psu, 40, t("Netzteil (schwach)", "PSU (weak)", "Fuente (débil)")),
        plain("s_psu_ok", "sPsuOk", S::psu, 650, I::psu, 70, t("Netzteil (mittel)", "PSU (medium)", "Fuente (media)")),
        plain("s_psu_strong", "sPsuStrong", S::psu, 850, I::psu, 110, t("Netzteil (stark)", "PSU (strong)", "Fuente (potente)")),
    };
    return parts;
}

// Builds the label from the rating, so the two cannot drift apart: 350 gives "PSU 350 W" in
// English and "Netzteil 350 W" in German.
PcPart psu(const char *id, const char *key, int watt, int price)
{
    const QString w = QString::number(watt) + QStringLiteral(" W");
    return plain(id, key, S::psu, watt, I::psu, price,
                 {QStringLiteral("Netzteil ") + w, QStringLiteral("PSU ") + w, QStringLiteral("Fuente ") + w});
}

const QList<PcPart> &modelParts()
{
    // Sockets and RAM types are set per board: the two LGA1700 boards differ, one taking DDR4 and
    // the other DDR5, so the socket alone does not decide which memory fits. RAM ids end in the
    // capacity that ramGb() reads, apart from the two that end in 3200 and 6000. A module of
    // another size, or a graphics card with its own tier, needs a matching case in ramGb() or
    // gpuTier().
    static const QList<PcPart> parts{
        board("mb_am4_b550", "mbAm4B550", am4, ddr4, 35, 90,
              t("Mainboard AM4 B550 / DDR4", "Motherboard AM4 B550 / DDR4", "Placa AM4 B550 / DDR4")),
        board("mb_am5_b650", "mbAm5B650", am5, ddr5, 40, 140,
              t("Mainboard AM5 B650 / DDR5", "Motherboard AM5 B650 / DDR5", "Placa AM5 B650 / DDR5")),
        board("mb_am5_x670", "mbAm5X670", am5, ddr5, 45, 220,
              t("Mainboard AM5 X670 / DDR5", "Motherboard AM5 X670 / DDR5", "Placa AM5 X670 / DDR5")),
        board("mb_1700_b660", "mbLga1700B660", lga, ddr4, 40, 110,
              t("Mainboard LGA1700 B660 / DDR4", "Motherboard LGA1700 B660 / DDR4", "Placa LGA1700 B660 / DDR4")),
        board("mb_1700_z790", "mbLga1700Z790", lga, ddr5, 45, 280,
              t("Mainboard LGA1700 Z790 / DDR5", "Motherboard LGA1700 Z790 / DDR5", "Placa LGA1700 Z790 / DDR5")),
        cpu("cpu_r5_5600", "cpuR55600", am4, 65, 110, "Ryzen 5 5600 (AM4)"),
        cpu("cpu_r7_5800x", "cpuR75800x", am4, 105, 190, "Ryzen 7 5800X (AM4)"),
        cpu("cpu_r5_7600", "cpuR57600", am5, 65, 170, "Ryzen 5 7600 (AM5)"),
        cpu("cpu_r7_7800x3d", "cpuR77800x3d", am5, 120, 340, "Ryzen 7 7800X3D (AM5)"),
        cpu("cpu_r9_7950x", "cpuR97950x", am5, 170, 430, "Ryzen 9 7950X (AM5)"),
        cpu("cpu_i3_12100", "cpuI312100", lga, 60, 95, "Core i3-12100 (LGA1700)"),
        cpu("cpu_i5_13400", "cpuI513400", lga, 65, 175, "Core i5-13400 (LGA1700)"),
        cpu("cpu_i7_13700k", "cpuI713700k", lga, 125, 300, "Core i7-13700K (LGA1700)"),
        cpu("cpu_i9_13900k", "cpuI913900k", lga, 150, 430, "Core i9-13900K (LGA1700)"),
        ram("ram_ddr4_8", "ramDdr48", ddr4, 4, 22, "RAM DDR4 8 GB"),
        ram("ram_ddr4_16", "ramDdr416", ddr4, 5, 40, "RAM DDR4 16 GB"),
        ram("ram_ddr4_32", "ramDdr432", ddr4, 6, 75, "RAM DDR4 32 GB"),
        ram("ram_ddr4_3200", "ramDdr43200", ddr4, 5, 45, "RAM DDR4 16 GB 3200"),
        ram("ram_ddr5_8", "ramDdr58", ddr5, 4, 28, "RAM DDR5 8 GB"),
        ram("ram_ddr5_16", "ramDdr516", ddr5, 5, 55, "RAM DDR5 16 GB"),
        ram("ram_ddr5_32", "ramDdr532", ddr5, 6, 95, "RAM DDR5 32 GB"),
        ram("ram_ddr5_6000", "ramDdr56000", ddr5, 5, 70, "RAM DDR5 16 GB 6000"),
        plain("gpu_entry", "gpuEntry", S::gpu, 75, I::gpu, 130, t("GPU Einstieg (~75 W)", "GPU entry (~75 W)", "GPU entrada (~75 W)")),
        plain("gpu_mid", "gpuMid", S::gpu, 180, I::gpu, 260,
              t("GPU Mid-Range (~180 W)", "GPU mid-range (~180 W)", "GPU media (~180 W)")),
        plain("gpu_upper", "gpuUpper", S::gpu, 220, I::gpu, 380,
              t("GPU Upper Mid (~220 W)", "GPU upper mid (~220 W)", "GPU upper mid (~220 W)")),
        plain("gpu_high", "gpuHigh", S::gpu, 320, I::gpu, 520,
              t("GPU High-End (~320 W)", "GPU high-end (~320 W)", "GPU alta (~320 W)")),
        plain("gpu_flagship", "gpuFlagship", S::gpu, 450, I::gpu, 780,
              t("GPU Flagship (~450 W)", "GPU flagship (~450 W)", "GPU tope (~450 W)")),
        plain("ssd_nvme_500", "ssdNvme500", S::storage, 4, I::storage, 45, t("SSD NVMe 500 GB")),
        plain("ssd_nvme_1tb", "ssdNvme1tb", S::storage, 5, I::storage, 70, t("SSD NVMe 1 TB")),
        plain("ssd_nvme_2tb", "ssdNvme2tb", S::storage, 6, I::storage, 120, t("SSD NVMe 2 TB")),
        plain("ssd_sata", "ssdSata", S::storage, 4, I::storage, 35, t("SSD SATA 1 TB")),
        plain("hdd_1tb", "hdd1tb", S::storage, 7, I::storage, 40, t("HDD 1 TB")),
        plain("hdd_2tb", "hdd2tb", S::storage, 8, I::storage, 55, t("HDD 2 TB")),
        plain("hdd_4tb", "hdd4tb", S::storage, 9, I::storage, 80, t("HDD 4 TB")),
        plain("paste_basic", "pasteBasic", S::thermalPaste, 0, I::paste, 5,
              t("Kühlpaste Standard", "Thermal paste standard", "Pasta térmica estándar")),
        plain("paste_pro", "pastePro", S::thermalPaste, 0, I::paste, 15, t("Kühlpaste Pro", "Thermal paste pro", "Pasta térmica pro")),
        plain("cooler_stock", "coolerStock", S::cooler, 3, I::cooler, 20,
              t("CPU-Lüfter (Stock)", "CPU fan (stock)", "Ventilador CPU (stock)")),
        plain("cooler_tower", "coolerTower", S::cooler, 5, I::cooler, 40, t("Tower-Kühler", "Tower cooler", "Disipador de torre")),
        plain("cooler_aio", "coolerAio", S::cooler, 8, I::cooler, 100,
              t("AiO-Wasserkühlung", "AIO liquid cooler", "Refrigeración líquida AiO")),
        psu("psu_350", "psu350", 350, 40),
        psu("psu_450", "psu450", 450, 55),
        psu("psu_550", "psu550", 550, 70),
        psu("psu_650", "psu650", 650, 85),
        psu("psu_750", "psu750", 750, 100),
        psu("psu_850", "psu850", 850, 120),
        psu("psu_1000", "psu1000", 1000, 150),
    };
    return parts;
}

// Each name sits at the integer value of its PcSlotKind, and both name() and fromName() rely on
// that. A new slot needs its name at the same position, and the array must reach kPcSlotCount
// entries for the loop in fromName().
const char *const kSlotNames[] = {"motherboard", "cpu", "thermalPaste", "ram1", "ram2", "gpu", "storage", "cooler", "psu"};

// The texts of one category in three lengths: a short label, a fuller heading and a paragraph of
// explanation.
struct CategoryTexts {
    IconDataHint icon;
    LocalizedText label;
    LocalizedText heading;
    LocalizedText explanation;
};

const std::array<CategoryTexts, kPcCategoryCount> &categoryTexts()
{
    // The rows stand in the order of PcPartCategory, whose value is used as the index. Too many
    // rows would not compile, but a row left out would: the rest of the array is then
    // value-initialised and the categories after the gap show the wrong texts. Adjacent string
    // literals join without a separator, so each piece of a longer text ends with its own space.
    static const std::array<CategoryTexts, kPcCategoryCount> texts{{
        {I::board, t("Mainboards", "Motherboards", "Placas base"), t("Mainboard – Motherboard", "Motherboard", "Placa base – Motherboard"),
         t("Die Hauptplatine ist die zentrale Platine: Alle Komponenten stecken hier drauf und werden über Leiterbahnen "
           "verbunden. Wichtig sind Sockel (AM4/AM5/LGA1700) und RAM-Typ (DDR4 oder DDR5) – die müssen zu CPU und "
           "Arbeitsspeicher passen. Chipsätze (z. B. B650, Z790) unterscheiden sich in Features und Erweiterbarkeit.",
           "The motherboard is the central board: every component plugs in here and is linked by traces. Key specs are "
           "the socket (AM4/AM5/LGA1700) and RAM type (DDR4 or DDR5) – they must match CPU and memory. Chipsets (e.g. "
           "B650, Z790) differ in features and expandability.",
           "La placa base es la placa central: todos los componentes se conectan aquí. Lo clave es el zócalo "
           "(AM4/AM5/LGA1700) y el tipo de RAM (DDR4 o DDR5) – deben coincidir con CPU y memoria. Los chipsets (p. ej. "
           "B650, Z790) varían en funciones y ampliación.")},
        {I::cpu, t("CPUs"), t("CPU – Central Processing Unit"),
         t("Der Prozessor ist das Rechenzentrum des PCs: Er führt Programme aus, rechnet und steuert Abläufe. Die "
           "Leistung hängt von Kernen, Takt und Architektur ab. Entscheidend für den Zusammenbau: Der Sockel muss exakt "
           "zum Mainboard passen (z. B. Ryzen AM5 nur auf AM5-Board, Intel LGA1700 nur auf LGA1700).",
           "The processor is the PC’s compute core: it runs programs, does math, and steers workflows. Performance "
           "depends on cores, clocks, and architecture. For building: the socket must match the board exactly (e.g. "
           "Ryzen AM5 only on AM5, Intel LGA1700 only on LGA1700).",
           "El procesador es el núcleo de cálculo del PC: ejecuta programas y dirige procesos. El rendimiento depende "
           "de núcleos, frecuencia y arquitectura. Al montar: el zócalo debe coincidir exactamente con la placa (Ryzen "
           "AM5 solo en AM5, Intel LGA1700 solo en LGA1700).")},
        {I::memory, t("RAM"), t("RAM – Random Access Memory"),
         t("RAM ist der schnelle Arbeitsspeicher: Hier liegen laufende Programme und aktuelle Daten, solange Strom da "
           "ist. Mehr RAM und höhere Taktraten helfen bei Multitasking und großen Anwendungen. DDR4 und DDR5 sind nicht "
           "mischbar – das Mainboard bestimmt den Typ. Mindestens ein Riegel ist nötig, zwei Riegel ermöglichen oft "
           "Dual-Channel.",
           "RAM is fast working memory: running programs and active data live here while powered. More capacity and "
           "higher speeds help multitasking and big apps. DDR4 and DDR5 don’t mix – the board sets the type. At least "
           "one stick is required; two often enable dual-channel.",
           "La RAM es memoria de trabajo rápida: ahí viven programas y datos activos mientras hay corriente. Más "
           "capacidad y mayor velocidad ayudan al multitarea. DDR4 y DDR5 no se mezclan – la placa fija el tipo. Hace "
           "falta al menos un módulo; dos suelen permitir dual channel.")},
        {I::gpu, t("GPUs"), t("GPU – Graphics Processing Unit"),
         t("Die Grafikkarte berechnet Bilder, 3D und oft auch Video-/KI-Aufgaben. Starke GPUs brauchen viel Strom und "
           "ein ausreichend starkes Netzteil. Optional: Viele CPUs haben integrierte Grafik – dann bootet der PC auch "
           "ohne dedizierte GPU. Für Gaming und Rendering lohnt eine eigene Karte.",
           "The graphics card renders images, 3D, and often video/AI work. Strong GPUs need lots of power and a capable "
           "PSU. Optional: many CPUs have integrated graphics, so the PC can boot without a discrete GPU. Gaming and "
           "rendering benefit from a dedicated card.",
           "La tarjeta gráfica calcula imágenes, 3D y a menudo vídeo/IA. Las GPU potentes necesitan mucha energía y una "
           "fuente adecuada. Opcional: muchas CPUs tienen gráficos integrados y el PC arranca sin GPU dedicada. Para "
           "juegos y renderizado conviene una tarjeta propia.")},
        {I::storage, t("Speicher", "Storage", "Almacenamiento"),
         t("Speicher – SSD / HDD", "Storage – SSD / HDD", "Almacenamiento – SSD / HDD"),
         t("Dauerhaft speichern Betriebssystem, Programme und Dateien. SSDs (besonders NVMe) sind schnell und leise; "
           "HDDs bieten oft mehr Kapazität günstiger, sind aber langsamer. Ohne Speichermedium: Der PC kann einschalten "
           "und POST bestehen, findet aber kein Boot-Gerät – deshalb „geht an, bootet aber nicht“.",
           "This is where the OS, apps, and files live permanently. SSDs (especially NVMe) are fast and quiet; HDDs often "
           "give more space cheaper but are slower. With no drive: the PC can power on and pass POST, but finds no boot "
           "device – “powers on, won’t boot”.",
           "Aquí viven de forma permanente el sistema, programas y archivos. Los SSD (sobre todo NVMe) son rápidos y "
           "silenciosos; los HDD suelen ofrecer más capacidad más barata, pero son más lentos. Sin disco: el PC puede "
           "encender y pasar el POST, pero no encuentra dispositivo de arranque.")},
        {I::cooler, t("Kühlung", "Cooling", "Refrigeración"),
         t("Kühlung – Paste & Lüfter", "Cooling – paste & fan", "Refrigeración – pasta y ventilador"),
         t("CPUs werden heiß. Kühlpaste füllt mikroskopische Unebenheiten zwischen Chip und Kühler und leitet Wärme "
           "weiter. Der Lüfter (Tower oder AiO) führt die Wärme ab. Richtige Reihenfolge: 1) CPU einsetzen 2) Paste "
           "auftragen 3) Kühler/Lüfter montieren. Ohne Kühlung droht Throttling oder Abbruch.",
           "CPUs get hot. Thermal paste fills tiny gaps between chip and cooler to transfer heat. The fan (tower or AIO) "
           "removes that heat. Correct order: 1) seat CPU 2) apply paste 3) mount cooler/fan. Without cooling you get "
           "throttling or shutdown.",
           "Las CPUs se calientan. La pasta térmica rellena huecos microscópicos entre chip y disipador. El ventilador "
           "(torre o AiO) evacua el calor. Orden correcto: 1) CPU 2) pasta 3) ventilador. Sin refrigeración hay "
           "throttling o apagado.")},
        {I::psu, t("Netzteile", "PSUs", "Fuentes"), t("PSU – Power Supply Unit"),
         t("Das Netzteil wandelt Netzstrom in stabile Spannungen für alle Komponenten. Die Watt-Angabe muss den "
           "Verbrauch von Board, CPU, GPU & Co. abdecken – mit Reserve. Zu schwach: Der PC startet nicht oder stürzt "
           "unter Last ab. Starke Grafikkarten brauchen deutlich mehr Leistung.",
           "The power supply turns wall power into stable voltages for every part. Wattage must cover board, CPU, GPU & "
           "co. – with headroom. Too weak: the PC won’t start or crashes under load. High-end GPUs need much more power.",
           "La fuente convierte la corriente de la red en voltajes estables. Los vatios deben cubrir placa, CPU, GPU, "
           "etc., con margen. Si es débil: no arranca o se cae bajo carga. Las GPU potentes necesitan mucha más "
           "potencia.")},
    }};
    return texts;
}

} // namespace

QString PcSlotKindX::name(PcSlotKind slot) { return QString::fromLatin1(kSlotNames[int(slot)]); }

// The inverse of name(): "ram2" gives PcSlotKind::ram2. The comparison is exact, including case,
// and an unknown or empty name gives no value instead of a default slot.
std::optional<PcSlotKind> PcSlotKindX::fromName(const QString &name)
{
    for (int i = 0; i < kPcSlotCount; ++i) {
        if (name == QLatin1String(kSlotNames[i]))
            return PcSlotKind(i);
    }
    return std::nullopt;
}

QString PcSlotKindX::label(PcSlotKind slot, const QString &language)
{
    // A third table in slot order, to be kept in step with kSlotNames. The memory slots have
    // separate labels here, whereas the RAM category covers both.
    static const LocalizedText labels[] = {
        t("Mainboard", "Motherboard", "Placa base"), t("CPU"),
        t("Kühlpaste", "Thermal paste", "Pasta térmica"), t("RAM-Slot 1", "RAM slot 1", "Ranura RAM 1"),
        t("RAM-Slot 2", "RAM slot 2", "Ranura RAM 2"), t("Grafikkarte", "Graphics card", "Tarjeta gráfica"),
        t("Speicher", "Storage", "Almacenamiento"), t("CPU-Lüfter", "CPU fan", "Ventilador CPU"),
        t("Netzteil", "Power supply", "Fuente de alimentación")};
    return labels[int(slot)].in(language);
}

// Maps slots to the categories, which are fewer: RAM covers both memory slots, and the cooler
// category takes thermal paste as well as coolers.
bool PcPartCategoryX::matches(PcPartCategory category, const PcPart &part)
{
    switch (category) {
    case PcPartCategory::motherboard: return part.slot == S::motherboard;
    case PcPartCategory::cpu: return part.slot == S::cpu;
    case PcPartCategory::ram: return part.slot == S::ram1 || part.slot == S::ram2;
    case PcPartCategory::gpu: return part.slot == S::gpu;
    case PcPartCategory::storage: return part.slot == S::storage;
    case PcPartCategory::cooler: return part.slot == S::cooler || part.slot == S::thermalPaste;
    case PcPartCategory::psu: return part.slot == S::psu;
    }
    // The switch has no default label, which lets compilers warn about an enumerator without a
    // case. This return covers a value that no case takes.
    return false;
}

// This accessor and the three below index the table directly by category, so they rely on the row
// order kept in categoryTexts().
IconDataHint PcPartCategoryX::icon(PcPartCategory category) { return categoryTexts()[size_t(category)].icon; }
QString PcPartCategoryX::label(PcPartCategory c, const QString &l) { return categoryTexts()[size_t(c)].label.in(l); }
QString PcPartCategoryX::heading(PcPartCategory c, const QString &l) { return categoryTexts()[size_t(c)].heading.in(l); }
QString PcPartCategoryX::explanation(PcPartCategory c, const QString &l) { return categoryTexts()[size_t(c)].explanation.in(l); }

namespace PcPartsCatalog {

QList<const PcPart *> forPalette(PcBuilderMode mode)
{
    QList<const PcPart *> out;
    // Both functions return a const reference, so the conditional picks one of the static lists
    // without copying it. That is what keeps the collected addresses valid after the loop; had
    // either function returned by value, they would point into a temporary. Callers do not own the
    // parts and must not delete them.
    for (const PcPart &p : mode == PcBuilderMode::simple ? simpleParts() : modelParts())
        out.append(&p);
    return out;
}

// Searches the simple list first, then the models, and compares ids exactly. The result is null
// for an unknown id and otherwise points to the catalogue entry itself, not to a copy.
const PcPart *byId(const QString &id)
{
    for (const QList<PcPart> *list : {&simpleParts(), &modelParts()}) {
        for (const PcPart &p : *list) {
            if (id == QLatin1String(p.id))
                return &p;
        }
    }
    return nullptr;
}

int priceEuro(const PcPart &part)
{
    // A catalogue entry carries its price; the search for a cheapest build prices often.
    for (const QList<PcPart> *list : {&simpleParts(), &modelParts()}) {
        // A part whose address lies among the elements of a list is the entry itself, so its own
        // price is used without comparing any ids.
        if (&part >= list->constData() && &part < list->constData() + list->size())
            return part.priceEuro;
    }
    // A copy of a part lies outside both lists and is looked up by id. The catalogue price then
    // wins over the price in the copy, and a part with an unknown id costs a flat 50 euros.
    const PcPart *known = byId(part.idText());
    return known ? known->priceEuro : 50;
}

// Empty slots add nothing, so an empty build costs 0. The same module in both memory slots is
// counted twice.
int totalEuro(const PcBuild &build)
{
    int sum = 0;
    for (const PcPart *p : build) {
        if (p)
            sum += priceEuro(*p);
    }
    return sum;
}

// Reads the capacity from the id, since the builders above store no such field. A part from
// another slot gives no value, which callers can tell apart from a size.
std::optional<int> ramGb(const PcPart &part)
{
    if (part.slot != S::ram1 && part.slot != S::ram2)
        return std::nullopt;
    const QString id = part.idText();
    const qsizetype underscore = id.lastIndexOf(u'_');
    bool digits = false;
    // Takes the text after the last underscore: "ram_ddr4_16" gives 16, while "s_ram_ddr4" gives
    // "ddr4", which is not a number and leaves digits false. An id without any underscore leaves
    // it false as well.
    const int suffix = underscore >= 0 ? id.mid(underscore + 1).toInt(&digits) : 0;
    // Only these three sizes are accepted, because a numeric ending may be something else:
    // "ram_ddr4_3200" yields 3200, fails here and is given 16 GB by the next check.
    if (digits && (suffix == 8 || suffix == 16 || suffix == 32))
        return suffix;
    if (id.contains(QLatin1String("3200")) || id.contains(QLatin1String("6000")))
        return 16;
    // Modules whose id names no size, such as both in the simple list, count as 8 GB. Two of them
    // reach the 16 GB of a medium mission but not the 32 GB of a hard one.
    return 8;
}

// Ranks cards from 1 to 5, with 0 for an empty slot or a part that is not a card. Both catalogues
// share the scale, so a hard mission, which asks for tier 2, accepts "s_gpu_high" with 4 but not
// "s_gpu" with 1.
int gpuTier(const PcPart *part)
{
    if (!part || part->slot != S::gpu)
        return 0;
    const QString id = part->idText();
    if (id == QLatin1String("gpu_entry") || id == QLatin1String("s_gpu"))
        return 1;
    if (id == QLatin1String("gpu_mid"))
        return 2;
    if (id == QLatin1String("gpu_upper"))
        return 3;
    if (id == QLatin1String("gpu_high") || id == QLatin1String("s_gpu_high"))
        return 4;
    if (id == QLatin1String("gpu_flagship"))
        return 5;
    // A card that is not listed above counts as the lowest tier, so it satisfies no demand beyond
    // 1.
    return 1;
}

// Accepts null and answers false, so a caller can pass the storage slot without checking whether
// it is filled.
bool isSsd(const PcPart *part)
{
    if (!part || part->slot != S::storage)
        return false;
    // Goes by the id, not the display name. Lowercasing makes the search independent of case:
    // "ssd_sata" matches, "hdd_1tb" does not.
    const QString id = part->idText().toLower();
    return id.contains(QLatin1String("ssd")) || id.contains(QLatin1String("nvme"));
}

// Finds a part by its l10nKey, which is a separate field from the id: "gpuMid" here, but "gpu_mid"
// in byId(). An unknown key comes back unchanged, so the caller still has something to show.
QString displayName(const QString &l10nKey, const QString &language)
{
    for (const QList<PcPart> *list : {&simpleParts(), &modelParts()}) {
        for (const PcPart &p : *list) {
            if (l10nKey == QLatin1String(p.l10nKey))
                return p.name.in(language);
        }
    }
    return l10nKey;
}

// The price appears only while a mission is active. In English, "gpu_mid" then reads "GPU
// mid-range (~180 W) · 260 €", and without a mission just the name.
QString pricedName(const PcPart &part, bool missionActive, const QString &language)
{
    // Looks the name up through the key rather than reading part.name, so a part whose key is in
    // neither catalogue shows that key.
    const QString name = displayName(QString::fromLatin1(part.l10nKey), language);
    return missionActive ? name + QStringLiteral(" · ") + QString::number(priceEuro(part)) + QStringLiteral(" €") : name;
}

} // namespace PcPartsCatalog
