/*
 * Checks in stages what a PC build does when switched on and puts the results into words.
 * diagnose() goes through board, power supply, power budget, CPU and RAM fit, cooling and storage,
 * and stops at the stage that decides the state. Its findings and tips carry only codes and
 * arguments; findingText() later turns a code into a sentence from one fixed table, which also
 * holds the codes of the mission check. The title, body, icon and colour of a state come from a
 * second table, indexed by the enum value.
 */
#include "pc_diagnosis.h"

#include <QHash>

namespace {

using S = PcSlotKind;

// The parameter order differs from the member order of PcFinding, which is code, args, severity.
// Severity comes before args here so that args can be left out for codes without placeholders.
PcFinding finding(const char *code, const char *severity, QStringList args = {})
{
    return {QString::fromLatin1(code), std::move(args), QString::fromLatin1(severity)};
}

// Plain pointers keep the table constexpr; the texts are decoded from UTF-8 only when a finding is
// shown. The code must match the string given to finding() exactly, since a mismatch makes
// findingText() return the bare code.
struct FindingText {
    const char *code;
    const char *de;
    const char *en;
    const char *es;
};

// "%1" and "%2" stand for the two arguments.
constexpr FindingText kTexts[] = {
    {"missingBoard", "Kein Mainboard eingebaut.", "No motherboard installed.", "No hay placa base instalada."},
    {"missingPsu", "Kein Netzteil angeschlossen – ohne Strom kein Start.", "No PSU connected – without power it won’t start.",
     "No hay fuente conectada – sin corriente no arranca."},
    {"psuWeak", "Netzteil zu schwach (%1 W, Bedarf ca. %2 W).", "PSU too weak (%1 W, need about %2 W).",
     "Fuente demasiado débil (%1 W, hace falta ~%2 W)."},
    {"missingCpu", "Keine CPU – ohne Prozessor kein POST.", "No CPU – without a processor there’s no POST.",
     "No hay CPU – sin procesador no hay POST."},
    {"socketMismatch", "CPU-Sockel passt nicht zum Mainboard.", "CPU socket doesn’t match the motherboard.",
     "El zócalo de la CPU no coincide con la placa."},
    {"missingRam", "Kein RAM – der PC kommt nicht durch den Speicher-Test.", "No RAM – the PC fails the memory check.",
     "No hay RAM – el PC no supera la prueba de memoria."},
    {"ramMismatch", "RAM-Typ passt nicht zum Mainboard (DDR4/DDR5).", "RAM type doesn’t match the motherboard (DDR4/DDR5).",
     "El tipo de RAM no coincide con la placa (DDR4/DDR5)."},
    {"missingCooling", "Keine Kühlung – CPU ohne Paste und Lüfter überhitzt sofort.",
     "No cooling – CPU without paste and fan overheats immediately.",
     "Sin refrigeración – la CPU sin pasta y ventilador se sobrecalienta."},
    {"missingPaste", "Kühlpaste fehlt – der Lüfter allein reicht nicht für den Wärmeübergang.",
     "Thermal paste missing – the fan alone isn’t enough for heat transfer.",
     "Falta pasta térmica – el ventilador solo no basta para el calor."},
    {"missingCooler", "CPU-Lüfter fehlt – ohne aktive Kühlung kein stabiler Betrieb.",
     "CPU fan missing – no stable operation without active cooling.",
     "Falta el ventilador de CPU – sin refrigeración activa no es estable."},
    {"missingStorage", "Kein Speichermedium – BIOS startet, findet aber kein Boot-Gerät.",
     "No storage drive – BIOS starts but finds no boot device.",
     "Sin almacenamiento – la BIOS arranca pero no hay dispositivo de boot."},
    {"allCompatible", "Sockel, RAM-Typ und Leistung passen zusammen.", "Socket, RAM type, and power look compatible.",
     "Zócalo, tipo de RAM y potencia son compatibles."},
    {"tipPickBoard", "Tipp: Zuerst ein Mainboard wählen, dann die anderen Teile.",
     "Tip: Pick a motherboard first, then the other parts.", "Consejo: primero elige la placa, luego el resto."},
    {"tipConnectPsu", "Tipp: Netzteil unten rechts in den Schacht ziehen (anschließen).",
     "Tip: Drop the PSU into the bottom-right bay to connect it.",
     "Consejo: suelta la fuente abajo a la derecha para conectarla."},
    {"tipStrongerPsu", "Tipp: Stärkeres Netzteil wählen oder GPU/CPU mit weniger Verbrauch.",
     "Tip: Use a stronger PSU or parts with lower power draw.",
     "Consejo: usa una fuente más potente o piezas con menos consumo."},
    {"tipSocketMatch", "Tipp: Sockel muss passen – AM4↔AM4, AM5↔AM5, LGA1700↔LGA1700 (nicht mischen).",
     "Tip: Socket must match – AM4↔AM4, AM5↔AM5, LGA1700↔LGA1700 (don’t mix).",
     "Consejo: el zócalo debe coincidir – AM4↔AM4, AM5↔AM5, LGA1700↔LGA1700 (no mezclar)."},
    {"tipRamMatch", "Tipp: DDR5-Board braucht DDR5-RAM, DDR4-Board braucht DDR4-RAM.",
     "Tip: DDR5 boards need DDR5 RAM, DDR4 boards need DDR4 RAM.",
     "Consejo: placa DDR5 necesita RAM DDR5, DDR4 necesita DDR4."},
    {"tipCoolingOrder", "Tipp: Reihenfolge auf der CPU: 1) CPU 2) Kühlpaste 3) Lüfter.",
     "Tip: On the CPU: 1) CPU 2) thermal paste 3) fan.", "Consejo: en la CPU: 1) CPU 2) pasta térmica 3) ventilador."},
    {"tipAddStorage", "Tipp: Unter „Speicher“ eine SSD oder HDD einbauen – sonst kein Boot.",
     "Tip: Under Storage, install an SSD or HDD – otherwise no boot.",
     "Consejo: en Almacenamiento monta un SSD o HDD – si no, no arranca."},
    {"tipGpuOptional", "Hinweis: GPU ist optional; integrierte Grafik reicht zum Booten.",
     "Note: GPU is optional; integrated graphics is enough to boot.",
     "Nota: la GPU es opcional; gráficos integrados bastan para arrancar."},
    {"tipDualChannel", "Gut: Zwei RAM-Riegel – Dual-Channel möglich.", "Nice: two RAM sticks – dual-channel possible.",
     "Bien: dos módulos RAM – dual channel posible."},
    {"tipSecondRam", "Optional: Zweiten RAM-Riegel für Dual-Channel ergänzen.",
     "Optional: add a second RAM stick for dual-channel.", "Opcional: añade un segundo módulo RAM para dual channel."},
    {"missionOverBudget", "Budget überschritten: %1 € von %2 €.", "Over budget: %1 € of %2 €.",
     "Presupuesto superado: %1 € de %2 €."},
    {"missionRamShort", "Zu wenig RAM: %1 GB, nötig %2 GB.", "Not enough RAM: %1 GB, need %2 GB.",
     "Poca RAM: %1 GB, hacen falta %2 GB."},
    {"missionNeedSsd", "Büro-/High-End-Aufgabe: SSD statt HDD einbauen.",
     "Office/high-end mission: install an SSD instead of an HDD.",
     "Misión oficina/alto rendimiento: instala SSD en lugar de HDD."},
    {"missionNeedGpu", "Hochleistung: eine ausreichend starke dedizierte GPU einbauen.",
     "High performance: install a strong enough discrete GPU.",
     "Alto rendimiento: instala una GPU dedicada suficientemente potente."},
    {"missionComplete", "Aufgabe erfüllt – Boot OK und Budget eingehalten.", "Mission complete – boot OK and budget met.",
     "Misión cumplida – arranque OK y presupuesto respetado."},
};

struct StateTexts {
    LocalizedText title;
    LocalizedText body;
    const char *icon;
    const char *color;
};

const StateTexts &stateTexts(PcRuntimeState state)
{
    // The rows follow the order of PcRuntimeState: noPower, postFailed, noBootDevice, running. A
    // new state needs its row at the same position, or the states after it show the wrong text.
    static const StateTexts texts[] = {
        {{QStringLiteral("Kein Strom"), QStringLiteral("No power"), QStringLiteral("Sin corriente")},
         {QStringLiteral("Der PC schaltet nicht ein – zuerst Stromversorgung und Basis prüfen."),
          QStringLiteral("The PC doesn’t turn on – check power and basics first."),
          QStringLiteral("El PC no enciende – primero revisa la alimentación y lo básico.")},
         "power_off", "#C62828"},
        {{QStringLiteral("Geht an, aber kein POST"), QStringLiteral("Powers on, but no POST"), QStringLiteral("Enciende, pero no hay POST")},
         {QStringLiteral("Strom kommt an, aber die Hardware-Prüfung scheitert. CPU, RAM und Kühlung prüfen."),
          QStringLiteral("Power reaches the board, but hardware init fails. Check CPU, RAM, and cooling."),
          QStringLiteral("Hay corriente, pero falla la comprobación de hardware. Revisa CPU, RAM y refrigeración.")},
         "warning", "#E65100"},
        {{QStringLiteral("Geht an, bootet aber nicht"), QStringLiteral("Powers on, but won’t boot"), QStringLiteral("Enciende, pero no arranca")},
         {QStringLiteral("POST ist ok – es fehlt ein bootfähiges Speichermedium (z. B. SSD/HDD)."),
          QStringLiteral("POST is OK – there’s no bootable storage (e.g. SSD/HDD)."),
          QStringLiteral("El POST está bien – falta un medio de arranque (p. ej. SSD/HDD).")},
         "dns", "#F9A825"},
        {{QStringLiteral("Boot erfolgreich"), QStringLiteral("Boot successful"), QStringLiteral("Arranque correcto")},
         {QStringLiteral("Hardware und Speicher passen – der PC ist gestartet."),
          QStringLiteral("Hardware and storage look good – the PC has started."),
          QStringLiteral("El hardware y el almacenamiento encajan – el PC ha arrancado.")},
         "check_circle", "#2E7D32"},
    };
    // The enum value is the row number: noBootDevice is 2 and picks the third row.
    return texts[int(state)];
}

} // namespace

namespace PcBuildChecker {

// Adds the CPU and GPU ratings to fixed amounts for the rest; the watt values of board, drive,
// cooler and RAM are not read. A 65 W CPU with two modules and no GPU gives 80 + 65 + 10 + 15 =
// 170. The PSU is left out because its watt value is what it supplies, not what it draws.
int estimateLoad(const PcBuild &build)
{
    int load = 80;
    if (const PcPart *cpu = partIn(build, S::cpu))
        load += cpu->watt;
    if (const PcPart *gpu = partIn(build, S::gpu))
        load += gpu->watt;
    // Each filled slot counts a flat 5 W, whatever the module's own rating.
    for (S slot : {S::ram1, S::ram2})
        load += partIn(build, slot) ? 5 : 0;
    return load + 15;
}

// Board, PSU and power faults each end the check alone, so the result then holds one finding and
// one tip. Later faults can appear together: CPU, RAM and cooling problems are gathered before the
// function returns.
PcDiagnosis diagnose(const PcBuild &build)
{
    // The default state is noPower, which is what the three early returns below report without
    // setting it.
    PcDiagnosis d;
    const PcPart *board = partIn(build, S::motherboard);
    if (!board) {
        d.findings = {finding("missingBoard", "error")};
        d.tips = {finding("tipPickBoard", "tip")};
        return d;
    }
    const PcPart *psu = partIn(build, S::psu);
    if (!psu) {
        d.findings = {finding("missingPsu", "error")};
        d.tips = {finding("tipConnectPsu", "tip")};
        return d;
    }
    const int load = estimateLoad(build);
    // A PSU that exactly meets the load passes. With a 105 W CPU, a 320 W GPU and one module the
    // load is 80 + 105 + 320 + 5 + 15 = 525, so 450 W fails and 550 W is enough.
    if (psu->watt < load) {
        d.findings = {finding("psuWeak", "error", {QString::number(psu->watt), QString::number(load)})};
        d.tips = {finding("tipStrongerPsu", "tip")};
        return d;
    }

    // Remembers a CPU or RAM fault instead of returning at once, so that one run reports both.
    bool fit = true;
    const PcPart *cpu = partIn(build, S::cpu);
    if (!cpu) {
        d.findings << finding("missingCpu", "error");
        fit = false;
    } else if (board->boardSocket && cpu->socket && *board->boardSocket != *cpu->socket) {
        // Reached only when board and CPU both state a socket; a part without one is not reported
        // as a mismatch.
        d.findings << finding("socketMismatch", "error");
        d.tips << finding("tipSocketMatch", "tip");
        fit = false;
    }

    const PcPart *ram1 = partIn(build, S::ram1);
    const PcPart *ram2 = partIn(build, S::ram2);
    // One module in either slot is enough to get past the memory check; ram2 may be filled while
    // ram1 is empty.
    if (ram1 || ram2) {
        // An empty slot is a null entry and is skipped. The break keeps the finding and its tip
        // from appearing twice when both modules have the wrong type.
        for (const PcPart *module : {ram1, ram2}) {
            if (module && module->ramType && board->boardRamType && *module->ramType != *board->boardRamType) {
                d.findings << finding("ramMismatch", "error");
                d.tips << finding("tipRamMatch", "tip");
                fit = false;
                break;
            }
        }
    } else {
        d.findings << finding("missingRam", "error");
        fit = false;
    }

    // Cooling is judged only with a CPU in place. Without one, fit is already false and the next
    // check ends the diagnosis.
    if (cpu) {
        const bool paste = partIn(build, S::thermalPaste);
        const bool cooler = partIn(build, S::cooler);
        if (!paste || !cooler) {
            // Both parts absent gives one combined finding. Otherwise exactly one is absent, so
            // having paste means the cooler is the one to report.
            d.findings << finding(!paste && !cooler ? "missingCooling" : paste ? "missingCooler" : "missingPaste", "error");
            d.tips << finding("tipCoolingOrder", "tip");
            d.state = PcRuntimeState::postFailed;
            return d;
        }
    }
    if (!fit) {
        d.state = PcRuntimeState::postFailed;
        return d;
    }
    // From here on the POST stage has passed, so an empty storage slot is only a "warn" and gets
    // its own state.
    if (!partIn(build, S::storage)) {
        d.findings << finding("missingStorage", "warn");
        d.tips << finding("tipAddStorage", "tip");
        d.state = PcRuntimeState::noBootDevice;
        return d;
    }
    // Every error path has returned by now, so this is the only finding of a running build.
    d.findings << finding("allCompatible", "ok");
    if (!partIn(build, S::gpu))
        d.tips << finding("tipGpuOptional", "tip");
    // Exactly one of the two memory tips is given, after the GPU hint if there is one.
    d.tips << finding(ram1 && ram2 ? "tipDualChannel" : "tipSecondRam", "tip");
    d.state = PcRuntimeState::running;
    return d;
}

QString findingText(const PcFinding &f, const QString &language)
{
    for (const FindingText &t : kTexts) {
        if (f.code != QLatin1String(t.code))
            continue;
        // The order German, English, Spanish is that of the table columns and of LocalizedText.
        QString text = LocalizedText{QString::fromUtf8(t.de), QString::fromUtf8(t.en), QString::fromUtf8(t.es)}.in(language);
        // Arguments go in unchanged, also when they hold a "%".
        text.replace(QStringLiteral("%1"), QStringLiteral("\x01"));
        // While %2 is filled in, %1 is parked as the character \x01, so a "%1" inside the second
        // argument is not taken for a placeholder. The first argument goes in last, so a "%2"
        // inside it also stays. With the arguments 350 and 525, psuWeak becomes "PSU too weak (350
        // W, need about 525 W)." value() gives an empty string for an absent argument, so codes
        // without arguments pass through here too.
        text.replace(QStringLiteral("%2"), f.args.value(1));
        return text.replace(QStringLiteral("\x01"), f.args.value(0));
    }
    return f.code;
}

QString stateTitle(PcRuntimeState state, const QString &language) { return stateTexts(state).title.in(language); }
QString stateBody(PcRuntimeState state, const QString &language) { return stateTexts(state).body.in(language); }
QString stateIcon(PcRuntimeState state) { return QString::fromLatin1(stateTexts(state).icon); }
QString stateColor(PcRuntimeState state) { return QString::fromLatin1(stateTexts(state).color); }

} // namespace PcBuildChecker
