/*
 * Runs the PC builder exercise: it starts a budget mission or a free mode, puts parts into slots
 * under assembly rules, judges the result and hands the page its display data. The build array,
 * the mission or free mode and the palette are the shared state; the assembly methods change them
 * and emit buildChanged, after which the page reads the getters again. In practice, power() judges
 * the build and reports a dialog, while checkAnswer, answerState and restoreAnswer serve the exam
 * with the same rules. A part change clears the powered and scored marks, so the next power-on
 * counts again. The second model at the end lists the sections and tiles of the module hub.
 */
#include "pc_builder_screen.h"

#include "exam/instructor_difficulty.h"
#include "providers/app_l10n.h"
#include "services/toast_presenter.h"

#include <QStringList>
#include <nlohmann/json.hpp>

// GCC 12 flags coroutine frames that hold file-local types; a frame never leaves this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"

namespace {

using S = PcSlotKind;

// Same argument order as in the wiring texts: German, English, Spanish. UTF-8 decoding is needed
// for the umlauts, dashes and euro signs in the literals.
LocalizedText t(const char *de, const char *en, const char *es)
{
    return {QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)};
}

// The array is indexed by the enum value, so its order must follow IconDataHint. The names are
// easy to mix up: the cpu hint (1) gives "memory", while the memory hint (2) gives "sd_card". A
// new hint needs an entry at the same position.
QString iconName(IconDataHint icon)
{
    static const char *const names[] = {"developer_board", "memory", "sd_card", "sports_esports",
                                        "storage", "water_drop", "air", "power_settings_new"};
    return QString::fromLatin1(names[int(icon)]);
}

// Tiles 0..2 are the missions, 3 and 4 the free modes.
constexpr int kSimpleTile = 3;
// Also the upper bound that choose() checks, so it must stay the number of the last entry in
// pickerTiles().
constexpr int kModelsTile = 4;

} // namespace

PcBuilderScreenModel::PcBuilderScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("pcBuilder"), ExerciseScoreKind::pcBuilder}, parent)
{
    // Whatever the base class reports as changed can alter what the getters return, so it is
    // passed on as buildChanged. This is also how backToPicker() refreshes the build while
    // emitting only the base signal.
    connect(this, &ExerciseScreenModel::changed, this, &PcBuilderScreenModel::buildChanged);
    // The getters look up the language each time they are called and cache no text, so one signal
    // is enough to translate the whole page.
    connect(AppL10n::instance(), &AppL10n::changed, this, &PcBuilderScreenModel::buildChanged);
}

QString PcBuilderScreenModel::lang(const LocalizedText &text) const { return text.in(AppL10n::instance()->language()); }

// Only stores the name; no new task is drawn here. generateTask() reads it outside practice and
// only while there is no mission yet, so it has to be set before the first task to have an effect.
void PcBuilderScreenModel::setDifficulty(const QString &difficulty)
{
    if (difficulty == m_examDifficulty)
        return;
    m_examDifficulty = difficulty;
    Q_EMIT buildChanged();
}

// Emits the base class signal, which the constructor has connected to buildChanged, so both groups
// of listeners are told by one call.
void PcBuilderScreenModel::changed()
{
    Q_EMIT ExerciseScreenModel::changed();
}

// ---- modes and missions -----------------------------------------------------------------------

void PcBuilderScreenModel::generateTask(SeededRandom &random)
{
    // The tile is settled in a fixed order: a pending choice first, then the exam difficulty, then
    // the difficulty of the current mission, then the current free mode. The pending choice is
    // cleared at once, so it serves for one task only and a later restart falls back to the
    // current mode.
    std::optional<int> tile = m_pendingTile;
    m_pendingTile.reset();
    if (!tile && mode() != Practice && !m_mission) {
        const std::optional<InstructorDifficulty> exam = instructorDifficultyFromName(m_examDifficulty);
        // An unknown or empty difficulty name gives tile 0, the easy mission. The upper limit of 2
        // keeps the exam on missions: an index of 3 becomes 2 and can't reach the free mode at
        // tile 3.
        tile = exam ? std::min(int(*exam), 2) : 0;
    }
    if (!tile && m_mission)  // a new task of the same difficulty
        tile = int(m_mission->difficulty);
    if (!tile && m_freeMode)
        tile = *m_freeMode == PcBuilderMode::simple ? kSimpleTile : kModelsTile;
    // Happens in practice before anything is chosen. The state is left as it is, with neither a
    // mission nor a free mode set.
    if (!tile)
        return;
    // Mission and free mode exclude each other, so each branch clears the other one. Missions use
    // the named models as palette, and only they draw from the random source; a free mode is fully
    // fixed by its tile.
    if (*tile <= 2) {
        m_mission = PcMissionGenerator::generate(random, PcMissionDifficulty(*tile));
        m_freeMode.reset();
        m_palette = PcPartsCatalog::forPalette(PcBuilderMode::models);
    } else {
        m_freeMode = *tile == kSimpleTile ? PcBuilderMode::simple : PcBuilderMode::models;
        m_mission.reset();
        m_palette = PcPartsCatalog::forPalette(*m_freeMode);
    }
    // A new task starts from an empty build with the board category open, since a board must go in
    // before any other part. The grade is set only now because xpGrade() reads the mission and
    // free mode chosen above.
    clearSlots();
    m_category = PcPartCategory::motherboard;
    m_wiringView = false;
    setGrade(xpGrade());
    Q_EMIT buildChanged();
}

// The number travels through m_pendingTile, because generateTask() receives only the random
// source. It must therefore be stored before the restart. Numbers outside 0 to 4 are ignored,
// which keeps the later enum casts in range.
void PcBuilderScreenModel::choose(int tile)
{
    if (mode() != Practice || !ready() || tile < 0 || tile > kModelsTile)
        return;
    m_pendingTile = tile;
    restartTask(false);
}

// Drops the mission and the free mode together with the palette and the build, so nothing of the
// old task remains when the next tile is chosen. It ends with changed() rather than buildChanged,
// so listeners of the base class hear of it as well.
void PcBuilderScreenModel::backToPicker()
{
    if (mode() != Practice || picking())
        return;
    m_mission.reset();
    m_freeMode.reset();
    m_palette.clear();
    clearSlots();
    m_category = PcPartCategory::motherboard;
    m_wiringView = false;
    changed();
}

// With a mission, draws another one of the same difficulty. In a free mode there is nothing to
// draw, so the same call just empties the build, including the board.
void PcBuilderScreenModel::nextMission()
{
    if (mode() != Practice)
        return;
    if (!m_mission) {
        reset(false);
        return;
    }
    // Storing the difficulty as a tile number works because the missions occupy tiles 0 to 2 in
    // the order of PcMissionDifficulty.
    m_pendingTile = int(m_mission->difficulty);
    restartTask(false);
}

// A mission is graded by its difficulty, with the array in enum order. Otherwise the models mode
// counts as hard and the simple mode as easy; an empty m_freeMode compares unequal to models and
// so gives easy too.
std::optional<XpGrade> PcBuilderScreenModel::xpGrade() const
{
    if (m_mission) {
        constexpr XpGrade grades[] = {XpGrade::easy, XpGrade::medium, XpGrade::hard};
        return grades[int(m_mission->difficulty)];
    }
    return m_freeMode == PcBuilderMode::models ? XpGrade::hard : XpGrade::easy;
}

QVariantList PcBuilderScreenModel::pickerTiles() const
{
    struct Tile {
        LocalizedText title;
        LocalizedText description;
        const char *icon;
        const char *tone;
        const char *grade;
    };
    // The position in this array is the tile number that choose() takes, so the three missions
    // must come first, in order of difficulty, followed by the simple and the models mode. Moving
    // a row changes what a click starts. The grade strings repeat by hand what xpGrade() returns
    // for each tile.
    const Tile tiles[] = {
        {t("Leicht", "Easy", "Fácil"),
         t("Baue einen PC, der angeht – unter einem festen Euro-Budget.", "Build a PC that powers on – under a fixed euro budget.",
           "Monta un PC que encienda – con un presupuesto fijo en euros."),
         "power_settings_new", "#2E7D32", "easy"},
        {t("Mittel", "Medium", "Medio"),
         t("Funktionierender Büro-PC mit genug RAM und SSD, unter Budget.", "Working office PC with enough RAM and an SSD, under budget.",
           "PC de oficina funcional con suficiente RAM y SSD, bajo presupuesto."),
         "work", "#EF6C00", "medium"},
        {t("Schwer", "Hard", "Difícil"),
         t("Starke GPU, viel RAM und SSD – unter knapperem Hochleistungs-Budget.",
           "Strong GPU, lots of RAM and SSD – under a tight performance budget.",
           "GPU fuerte, mucha RAM y SSD – con presupuesto ajustado."),
         "speed", "#C62828", "hard"},
        {t("Einfach", "Simple", "Simple"),
         t("Nur Komponenten – ohne Markennamen", "Components only – no brand names", "Solo componentes – sin marcas"),
         "widgets", "#546E7A", "easy"},
        {t("Modelle", "Models", "Modelos"),
         t("Komponenten mit Marken-/Modellnamen", "Components with brand/model names", "Componentes con nombres de marca/modelo"),
         "memory", "#546E7A", "hard"},
    };
    QVariantList out;
    for (const Tile &tile : tiles) {
        out << QVariantMap{{QStringLiteral("title"), lang(tile.title)},
                           {QStringLiteral("description"), lang(tile.description)},
                           {QStringLiteral("icon"), QString::fromLatin1(tile.icon)},
                           {QStringLiteral("tone"), QString::fromLatin1(tile.tone)},
                           {QStringLiteral("grade"), QString::fromLatin1(tile.grade)}};
    }
    return out;
}

QString PcBuilderScreenModel::missionTitle() const
{
    if (!m_mission)
        return {};
    switch (m_mission->kind) {
    case PcMissionKind::bootBudget: return lang(t("Budget-Boot", "Budget boot", "Arranque con presupuesto"));
    case PcMissionKind::officeBudget: return lang(t("Bürorechner", "Office PC", "PC de oficina"));
    // Leaves the switch for the common return below, so the function has a return on every path
    // while the compiler can still warn about a missing enum value.
    case PcMissionKind::performanceBudget: break;
    }
    return lang(t("Hochleistungsrechner", "High-performance PC", "PC de alto rendimiento"));
}

QString PcBuilderScreenModel::missionBrief() const
{
    if (!m_mission)
        return {};
    LocalizedText brief;
    switch (m_mission->kind) {
    case PcMissionKind::bootBudget:
        brief = t("Baue einen PC, der angeht – Budget maximal %1 €.", "Build a PC that powers on – budget max %1 €.",
                  "Monta un PC que encienda – presupuesto máximo %1 €.");
        break;
    case PcMissionKind::officeBudget:
        brief = t("Baue einen funktionierenden Bürorechner (mind. 16 GB RAM, SSD) für maximal %1 €.",
                  "Build a working office PC (at least 16 GB RAM, SSD) for at most %1 €.",
                  "Monta un PC de oficina funcional (mín. 16 GB RAM, SSD) por máximo %1 €.");
        break;
    case PcMissionKind::performanceBudget:
        brief = t("Baue einen Hochleistungsrechner (mind. 32 GB RAM, dedizierte GPU, SSD) für maximal %1 €.",
                  "Build a high-performance PC (at least 32 GB RAM, discrete GPU, SSD) for at most %1 €.",
                  "Monta un PC de alto rendimiento (mín. 32 GB RAM, GPU dedicada, SSD) por máximo %1 €.");
        break;
    }
    // The language is picked first and the budget filled in afterwards, so every translation needs
    // its own %1. A budget of 600 turns "budget max %1 €" into "budget max 600 €".
    return lang(brief).arg(m_mission->budgetEuro);
}

// ---- assembly ---------------------------------------------------------------------------------

void PcBuilderScreenModel::clearSlots()
{
    m_build.fill(nullptr);
    m_powered = false;
    m_scored = false;
}

// Installs a part, or empties the slot when given null. It checks nothing: install() and remove()
// must have applied the rules before. Clearing m_scored makes the changed build count as a new
// attempt at the next power-on.
void PcBuilderScreenModel::place(PcSlotKind slot, const PcPart *part)
{
    m_build[size_t(slot)] = part;
    m_powered = false;
    m_scored = false;
    Q_EMIT buildChanged();
}

void PcBuilderScreenModel::selectCategory(int category)
{
    // The range check comes before the cast, so a number from the page that is no category never
    // becomes an enum value. Choosing the open category again emits no signal.
    if (locked() || category < 0 || category >= kPcCategoryCount || PcPartCategory(category) == m_category)
        return;
    m_category = PcPartCategory(category);
    Q_EMIT buildChanged();
}

void PcBuilderScreenModel::setWiringView(bool on)
{
    if (on == m_wiringView)
        return;
    m_wiringView = on;
    Q_EMIT buildChanged();
}

// Changing the board starts the build over: all other slots are emptied, even if the same board is
// picked again. Then the palette moves on to CPUs, the next part in the stack order, and the
// wiring view is closed.
void PcBuilderScreenModel::selectMotherboard(const QString &partId)
{
    const PcPart *board = PcPartsCatalog::byId(partId);
    if (!canAssemble() || !board || board->slot != S::motherboard)
        return;
    clearSlots();
    m_build[size_t(S::motherboard)] = board;
    m_category = PcPartCategory::cpu;
    m_wiringView = false;
    Q_EMIT buildChanged();
}

// Answers whether a drop target would take a part, without changing anything or showing a message.
// It covers part type and stack order only; install() checks for itself that assembly is allowed
// and that a board is present.
bool PcBuilderScreenModel::accepts(const QString &slot, const QString &partId) const
{
    const PcPart *part = PcPartsCatalog::byId(partId);
    if (!part)
        return false;
    // "cpuStack" is one drop target for three slots filled in the order CPU, paste, cooler. A
    // lower layer is refused once a higher one lies on it. With CPU and paste in, a cooler or
    // fresh paste is accepted, but a different CPU is not.
    if (slot == QLatin1String("cpuStack")) {
        const bool cpu = partIn(m_build, S::cpu), paste = partIn(m_build, S::thermalPaste), cooler = partIn(m_build, S::cooler);
        switch (part->slot) {
        case S::cpu: return !paste && !cooler;
        case S::thermalPaste: return cpu && !cooler;
        case S::cooler: return cpu && paste;
        default: return false;
        }
    }
    const std::optional<PcSlotKind> kind = PcSlotKindX::fromName(slot);
    // A memory part marked ram1 fits both memory slots; other parts need an exact match. An
    // unknown slot name gives no kind and is refused.
    return kind && (part->slot == *kind || (part->slot == S::ram1 && (*kind == S::ram1 || *kind == S::ram2)));
}

// Carries out a drop. Unknown parts or slots and a locked state end it silently, while a broken
// assembly rule is explained in a message and leaves the build as it was. The stack rules match
// those in accepts() and must be changed together with them.
void PcBuilderScreenModel::install(const QString &slot, const QString &partId)
{
    const PcPart *part = PcPartsCatalog::byId(partId);
    if (!canAssemble() || !part)
        return;
    const std::optional<PcSlotKind> kind = slot == QLatin1String("cpuStack") ? std::optional<PcSlotKind>(S::cpu)
                                                                            : PcSlotKindX::fromName(slot);
    if (!kind)
        return;
    // This has to come before the check for an installed board, otherwise the first board could
    // never be placed.
    if (*kind == S::motherboard) {
        selectMotherboard(partId);
        return;
    }
    // Shows the text as a toast and also sends it as a signal, both from one translation so that
    // they can't differ.
    const auto notify = [this](const LocalizedText &text) {
        const QString shown = lang(text);
        ToastRequest request;
        request.text = shown;
        ToastPresenter::show(request);
        Q_EMIT message(shown);
    };
    if (!boardInstalled()) {
        notify(t("Bitte zuerst ein Mainboard wählen.", "Please choose a motherboard first.", "Elige primero una placa base."));
        return;
    }
    // The part's own slot decides here, not the target: a cooler dropped on "cpuStack" goes into
    // the cooler slot although the target was mapped to the CPU. The checks run from the bottom of
    // the stack upwards, so a cooler on an empty socket asks for the CPU first and only then for
    // paste.
    if (part->slot == S::cpu || part->slot == S::thermalPaste || part->slot == S::cooler) {
        const bool cpu = partIn(m_build, S::cpu), paste = partIn(m_build, S::thermalPaste), cooler = partIn(m_build, S::cooler);
        if (part->slot == S::cpu && (paste || cooler))
            return notify(t("Zuerst Kühlung (Lüfter/Paste) entfernen.", "Remove cooling (fan/paste) first.",
                            "Primero quita la refrigeración (ventilador/pasta)."));
        if (part->slot != S::cpu && !cpu)
            return notify(t("Zuerst die CPU einsetzen.", "Install the CPU first.", "Primero instala la CPU."));
        if (part->slot == S::thermalPaste && cooler)
            return notify(t("Zuerst den Lüfter abnehmen.", "Remove the fan first.", "Primero quita el ventilador."));
        if (part->slot == S::cooler && !paste)
            return notify(t("Zuerst Kühlpaste auf die CPU auftragen.", "Apply thermal paste to the CPU first.",
                            "Primero aplica pasta térmica en la CPU."));
        place(part->slot, part);
        return;
    }
    if (part->slot == *kind || (part->slot == S::ram1 && (*kind == S::ram1 || *kind == S::ram2))) {
        // Uses the target and not the part's slot, so a memory part marked ram1 can go into ram2.
        // The same catalogue part may sit in both slots, since the build only keeps pointers to
        // it.
        place(*kind, part);
        return;
    }
    notify(t("Passt nicht in diesen Slot.", "Doesn’t fit this slot.", "No cabe en esta ranura."));
}

// Takes out a part without leaving others hanging in the air: the board takes the whole build with
// it, and paste takes the cooler that lies on it.
void PcBuilderScreenModel::remove(const QString &slot)
{
    if (!canAssemble())
        return;
    const std::optional<PcSlotKind> kind = slot == QLatin1String("cpuStack") ? std::optional<PcSlotKind>(S::cpu)
                                                                            : PcSlotKindX::fromName(slot);
    if (!kind)
        return;
    switch (*kind) {
    case S::motherboard:
        // The other parts sit on the board, so all slots are emptied and the palette returns to
        // the boards.
        reset(false);
        return;
    case S::cpu:
        // The top layer of the stack only.
        place(partIn(m_build, S::cooler) ? S::cooler : partIn(m_build, S::thermalPaste) ? S::thermalPaste : S::cpu, nullptr);
        return;
    case S::thermalPaste:
        // The cooler is cleared directly and the paste through place(), so the page gets one
        // signal for both and never sees a cooler without paste.
        m_build[size_t(S::cooler)] = nullptr;
        place(S::thermalPaste, nullptr);
        return;
    default:
        place(*kind, nullptr);
    }
}

// Empties the build, on request keeping the board. The board pointer has to be read before
// clearSlots() wipes it. If no board was installed, keepBoard has no effect and the palette opens
// at the boards.
void PcBuilderScreenModel::reset(bool keepBoard)
{
    if (!canAssemble())
        return;
    const PcPart *board = partIn(m_build, S::motherboard);
    clearSlots();
    if (keepBoard && board) {
        m_build[size_t(S::motherboard)] = board;
        m_category = PcPartCategory::cpu;
    } else {
        m_category = PcPartCategory::motherboard;
    }
    Q_EMIT buildChanged();
}

// ---- power-on ---------------------------------------------------------------------------------

void PcBuilderScreenModel::power()
{
    // Outside practice this does nothing; there the build is judged through checkAnswer(). The
    // m_powering check blocks a second start while the first is still waiting for its attempt to
    // be counted.
    if (mode() != Practice || locked() || picking() || m_powering)
        return;
    if (!boardInstalled()) {
        ToastRequest request;
        request.text = lang(t("Bitte zuerst ein Mainboard wählen.", "Please choose a motherboard first.", "Elige primero una placa base."));
        ToastPresenter::show(request);
        Q_EMIT message(request.text);
        return;
    }
    runPower(this);
}

// Takes the model as a QPointer because the screen can be closed while the coroutine is suspended.
// The whole dialog is put together before the wait, so it describes the build as it was at
// power-on.
QCoro::Task<void> PcBuilderScreenModel::runPower(QPointer<PcBuilderScreenModel> self)
{
    const QString l = AppL10n::instance()->language();
    const PcDiagnosis d = PcBuildChecker::diagnose(self->m_build);
    std::optional<PcMissionCheck> check;
    // Only a mission has a second verdict besides the diagnosis. It looks at budget and
    // requirements as well as at booting, so a PC that runs can still fail it.
    if (self->m_mission)
        check = PcMissionGenerator::evaluate(*self->m_mission, self->m_build);
    // With a mission, a build is correct only if the mission is passed; in a free mode it is
    // enough that the PC runs.
    const bool correct = check ? check->passed : d.state == PcRuntimeState::running;
    const auto texts = [&l](const QList<PcFinding> &list) {
        QStringList out;
        for (const PcFinding &f : list)
            out << PcBuildChecker::findingText(f, l);
        return out;
    };
    // A mission reports its own findings in place of the general ones, and a passed mission shows
    // no tips. The action stays empty unless a success branch below sets it.
    QVariantMap dialog{{QStringLiteral("findings"), texts(check ? check->findings : d.findings)},
                       {QStringLiteral("tips"), check && correct ? QStringList() : texts(d.tips)},
                       {QStringLiteral("action"), QString()}};
    if (check && correct) {
        dialog[QStringLiteral("title")] = LocalizedText{QStringLiteral("Aufgabe geschafft"), QStringLiteral("Mission complete"), QStringLiteral("Misión cumplida")}.in(l);
        dialog[QStringLiteral("body")] = t("Passt: %1 € von %2 € – Boot und Anforderungen OK.", "Good: %1 € of %2 € – boot and requirements OK.",
                                           "Bien: %1 € de %2 € – arranque y requisitos OK.").in(l).arg(check->totalEuro).arg(self->m_mission->budgetEuro);
        dialog[QStringLiteral("icon")] = QStringLiteral("check_circle");
        dialog[QStringLiteral("color")] = QStringLiteral("#2E7D32");
        dialog[QStringLiteral("action")] = QStringLiteral("next");
        dialog[QStringLiteral("actionLabel")] = t("Nächste Aufgabe", "Next mission", "Siguiente misión").in(l);
    } else if (check && check->running) {
        const bool over = !check->withinBudget;
        dialog[QStringLiteral("title")] = (over ? t("Budget gerissen", "Budget exceeded", "Presupuesto superado")
                                                : t("Anforderungen fehlen", "Requirements missing", "Faltan requisitos")).in(l);
        dialog[QStringLiteral("body")] =
            over ? t("Der PC startet, aber %1 € liegen über dem Limit von %2 €. Günstigere Teile wählen.",
                     "The PC boots, but %1 € is over the %2 € limit. Pick cheaper parts.",
                     "El PC arranca, pero %1 € superan el límite de %2 €. Elige piezas más baratas.").in(l).arg(check->totalEuro).arg(self->m_mission->budgetEuro)
                 : t("Der PC startet, aber RAM, SSD oder GPU erfüllen die Aufgabe noch nicht.",
                     "The PC boots, but RAM, SSD or GPU still do not meet the mission.",
                     "El PC arranca, pero RAM, SSD o GPU aún no cumplen la misión.").in(l);
        dialog[QStringLiteral("icon")] = QStringLiteral("euro");
        dialog[QStringLiteral("color")] = QStringLiteral("#C62828");
    } else {
        dialog[QStringLiteral("title")] = PcBuildChecker::stateTitle(d.state, l);
        dialog[QStringLiteral("body")] = PcBuildChecker::stateBody(d.state, l);
        dialog[QStringLiteral("icon")] = check ? QStringLiteral("euro") : PcBuildChecker::stateIcon(d.state);
        dialog[QStringLiteral("color")] = check ? QStringLiteral("#C62828") : PcBuildChecker::stateColor(d.state);
        if (!check && correct) {
            dialog[QStringLiteral("action")] = QStringLiteral("again");
            dialog[QStringLiteral("actionLabel")] = t("Neu bauen", "Build again", "Montar de nuevo").in(l);
        }
    }
    // Any state other than noPower counts as switched on, so a PC that gets power but fails to
    // boot is shown as powered too.
    self->m_powered = correct || d.state != PcRuntimeState::noPower;
    // A build counts once; power again shows the result until an assembly step changes it.
    if (!self->m_scored) {
        // Both marks are set before the wait. m_scored keeps the same build from being counted
        // twice, and m_powering makes power() refuse further calls until the count is done.
        self->m_scored = true;
        self->m_powering = true;
        self->setGrade(self->xpGrade());
        Q_EMIT self->buildChanged();
        co_await self->countOwnCheck(correct);
        // The wait may outlast the screen. The pointer is then null, and the coroutine must end
        // without touching a member or emitting a signal.
        if (!self)
            co_return;
        self->m_powering = false;
    }
    // Sent before the result, so the page already shows the final powered state when the dialog
    // opens. A repeated power-on of an unchanged build skips the counting and comes straight here.
    Q_EMIT self->buildChanged();
    Q_EMIT self->result(dialog);
}

// ---- exam answer and review -------------------------------------------------------------------

ExerciseVerdict PcBuilderScreenModel::checkAnswer() const
{
    ExerciseVerdict v;
    QStringList given;
    for (int i = 0; i < kPcSlotCount; ++i) {
        // Writes the filled slots as name=id in slot order, joined by semicolons, so equal builds
        // give equal text. An empty build is shown as a dash.
        if (const PcPart *p = m_build[size_t(i)])
            given << PcSlotKindX::name(PcSlotKind(i)) + u'=' + p->idText();
    }
    v.given = given.isEmpty() ? QStringLiteral("\u2014") : given.join(QStringLiteral("; "));
    // Uses the same rule as runPower(): the mission check if there is a mission, otherwise the
    // running state. The exercise is one part that is right or wrong, with no partial credit for
    // single components.
    v.ok = m_mission ? PcMissionGenerator::evaluate(*m_mission, m_build).passed
                     : PcBuildChecker::diagnose(m_build).state == PcRuntimeState::running;
    v.correctParts = v.ok ? 1 : 0;
    v.totalParts = 1;
    return v;
}

// Saves only filled slots, under the names that restoreAnswer() reads. Starting from an explicit
// object makes an empty build an empty object and not null, which restoring would reject as no
// map.
nlohmann::ordered_json PcBuilderScreenModel::answerState() const
{
    nlohmann::ordered_json installed = nlohmann::ordered_json::object();
    for (int i = 0; i < kPcSlotCount; ++i) {
        if (const PcPart *p = m_build[size_t(i)])
            installed[PcSlotKindX::name(PcSlotKind(i)).toStdString()] = p->id;
    }
    return {{"installed", installed}};
}

void PcBuilderScreenModel::restoreAnswer(const QVariantMap &state)
{
    const QVariant installed = state.value(QStringLiteral("installed"));
    // Without a map of parts there is nothing to restore, and the current build stays untouched.
    if (installed.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = installed.toMap();
    const QList<const PcPart *> models = PcPartsCatalog::forPalette(PcBuilderMode::models);
    // Goes through every slot, not just the saved ones, so the old build is replaced completely. A
    // missing key, an empty id or an id outside the models catalogue leaves the slot empty.
    for (int i = 0; i < kPcSlotCount; ++i) {
        const QString id = map.value(PcSlotKindX::name(PcSlotKind(i))).toString();
        const PcPart *part = nullptr;
        for (const PcPart *p : models) {
            if (!id.isEmpty() && p->idText() == id)
                part = p;
        }
        m_build[size_t(i)] = part;
    }
    m_palette = models;
    Q_EMIT buildChanged();
}

// Replaces the build with a sample solution for the mission. A free mode has no single goal, so
// nothing changes there. The returned text is empty in both cases because the filled slots are the
// solution shown.
QString PcBuilderScreenModel::applySolution()
{
    if (!m_mission)
        return {};
    m_build = PcMissionGenerator::sampleSolution(*m_mission);
    if (boardInstalled())
        m_category = PcPartCategory::cpu;
    Q_EMIT buildChanged();
    return {};
}

// ---- what the page shows ----------------------------------------------------------------------

QString PcBuilderScreenModel::boardTitle() const
{
    const PcPart *board = partIn(m_build, S::motherboard);
    return board ? PcPartsCatalog::pricedName(*board, missionActive(), AppL10n::instance()->language()) : QString();
}

QString PcBuilderScreenModel::boardSpec() const
{
    const PcPart *board = partIn(m_build, S::motherboard);
    if (!board)
        return {};
    // Indexed by PcSocket, so the order must follow that enum. A board without a socket entry
    // shows "?" in its place.
    static const char *const sockets[] = {"AM4", "AM5", "LGA1700"};
    return (board->boardSocket ? QString::fromLatin1(sockets[int(*board->boardSocket)]) : QStringLiteral("?"))
           + QStringLiteral(" · ") + (board->boardRamType == PcRamType::ddr5 ? QStringLiteral("DDR5") : QStringLiteral("DDR4"));
}

QVariantList PcBuilderScreenModel::boards() const
{
    QVariantList out;
    for (const PcPart *p : m_palette) {
        if (p->slot == S::motherboard)
            out << QVariantMap{{QStringLiteral("key"), p->idText()},
                               {QStringLiteral("label"), PcPartsCatalog::pricedName(*p, missionActive(), AppL10n::instance()->language())}};
    }
    return out;
}

QVariantList PcBuilderScreenModel::categories() const
{
    QVariantList out;
    for (int i = 0; i < kPcCategoryCount; ++i) {
        const auto c = PcPartCategory(i);
        // The key is the enum number that selectCategory() accepts back, so the page can return it
        // unchanged.
        out << QVariantMap{{QStringLiteral("key"), i},
                           {QStringLiteral("label"), PcPartCategoryX::label(c, AppL10n::instance()->language())},
                           {QStringLiteral("icon"), iconName(PcPartCategoryX::icon(c))},
                           {QStringLiteral("selected"), c == m_category}};
    }
    return out;
}

QVariantList PcBuilderScreenModel::paletteParts() const
{
    QVariantList out;
    for (const PcPart *p : m_palette) {
        // Shows the parts of the open category from the current palette. The key is the part id
        // that accepts() and install() look up again.
        if (PcPartCategoryX::matches(m_category, *p))
            out << QVariantMap{{QStringLiteral("key"), p->idText()},
                               {QStringLiteral("label"), PcPartsCatalog::pricedName(*p, missionActive(), AppL10n::instance()->language())},
                               {QStringLiteral("icon"), iconName(p->icon)}};
    }
    return out;
}

QVariantList PcBuilderScreenModel::slotRows() const
{
    const QString l = AppL10n::instance()->language();
    const QString optional = QStringLiteral(" (") + t("optional", "optional", "opcional").in(l) + u')';
    struct Row {
        S kind;
        QString label;
        IconDataHint icon;
    };
    // Lists the slots shown as rows; the board, CPU, paste and cooler are left out because the
    // page gets them from the board getters and cpuStack(). The second memory slot and the
    // graphics card are marked optional.
    const Row rows[] = {{S::ram1, PcSlotKindX::label(S::ram1, l), IconDataHint::memory},
                        {S::ram2, PcSlotKindX::label(S::ram2, l) + optional, IconDataHint::memory},
                        {S::gpu, PcSlotKindX::label(S::gpu, l) + optional, IconDataHint::gpu},
                        {S::storage, PcSlotKindX::label(S::storage, l), IconDataHint::storage},
                        {S::psu, t("Netzteil-Schacht", "PSU bay", "Hueco de la fuente").in(l), IconDataHint::psu}};
    QVariantList out;
    for (const Row &row : rows) {
        const PcPart *p = partIn(m_build, row.kind);
        out << QVariantMap{{QStringLiteral("key"), PcSlotKindX::name(row.kind)},
                           {QStringLiteral("label"), row.label},
                           {QStringLiteral("value"), p ? PcPartsCatalog::pricedName(*p, missionActive(), l) : QString()},
                           {QStringLiteral("occupied"), p != nullptr},
                           {QStringLiteral("icon"), iconName(row.icon)}};
    }
    return out;
}

QVariantMap PcBuilderScreenModel::cpuStack() const
{
    const QString l = AppL10n::instance()->language();
    const PcPart *cpu = partIn(m_build, S::cpu), *paste = partIn(m_build, S::thermalPaste), *cooler = partIn(m_build, S::cooler);
    const auto label = [&](const PcPart *p) { return PcPartsCatalog::pricedName(*p, missionActive(), l); };
    // The title names the topmost state: the cooler alone once it is on, CPU plus paste before
    // that, then the CPU alone, and nothing for an empty socket.
    QString title = cooler ? label(cooler) : paste && cpu ? label(cpu) + QStringLiteral(" + ") + label(paste) : cpu ? label(cpu) : QString();
    // The hint follows the order install() enforces, so it names the next part that will be
    // accepted. With a CPU but no paste it asks for paste, even though the cooler is missing too.
    const LocalizedText hint = !cpu ? t("CPU hierher ziehen", "Drop the CPU here", "Suelta la CPU aquí")
                               : !paste ? t("Als Nächstes: Kühlpaste auf die CPU", "Next: thermal paste on the CPU",
                                            "Siguiente: pasta térmica en la CPU")
                               : !cooler ? t("Als Nächstes: Lüfter auf die CPU ziehen", "Next: drop the fan onto the CPU",
                                             "Siguiente: suelta el ventilador sobre la CPU")
                                         : t("CPU gekühlt – fertig", "CPU cooled – done", "CPU refrigerada – listo");
    return {{QStringLiteral("title"), title},
            {QStringLiteral("hint"), hint.in(l)},
            {QStringLiteral("cpu"), cpu != nullptr},
            {QStringLiteral("paste"), paste != nullptr},
            {QStringLiteral("cooler"), cooler != nullptr}};
}

// Joins the link table with the current build. Dead links are included with live set to false, and
// without a board the list is empty.
QVariantList PcBuilderScreenModel::links() const
{
    const QString l = AppL10n::instance()->language();
    QVariantList out;
    for (const PcConnection *c : PcWiringCatalog::visibleFor(m_build)) {
        out << QVariantMap{{QStringLiteral("key"), QString::fromLatin1(c->id)},
                           {QStringLiteral("kind"), c->kind == PcLinkKind::power ? QStringLiteral("power") : QStringLiteral("bus")},
                           {QStringLiteral("name"), PcWiringCatalog::linkName(QString::fromLatin1(c->nameKey), l)},
                           {QStringLiteral("route"), QString(PcWiringCatalog::linkEndpoint(QString::fromLatin1(c->fromKey), l)
                                                                 + QStringLiteral("  →  ")
                                                                 + PcWiringCatalog::linkEndpoint(QString::fromLatin1(c->toKey), l))},
                           {QStringLiteral("explain"), PcWiringCatalog::linkExplain(QString::fromLatin1(c->explainKey), l)},
                           {QStringLiteral("live"), c->isLive(m_build)}};
    }
    return out;
}

namespace {

// A box in the wiring sketch. Coordinates lie between 0 and 1, measured as shares of the drawing
// area. The position in kNodes is the node number that kLines and nodePresent() use, so a new or
// moved node has to be changed in all three.
struct Node {
    const char *label;
    double x;
    double y;
    const char *tone;
};
// MB, PSU, CPU, RAM, GPU, SSD, FAN
constexpr Node kNodes[] = {{"MB", 0.50, 0.55, "#1B5E20"}, {"PSU", 0.88, 0.85, "#E65100"}, {"CPU", 0.35, 0.28, "#1565C0"},
                           {"RAM", 0.68, 0.28, "#1565C0"}, {"GPU", 0.50, 0.88, "#1565C0"}, {"SSD", 0.18, 0.75, "#1565C0"},
                           {"FAN", 0.22, 0.22, "#E65100"}};
// Pairs of node numbers, with the five power lines first and the four bus lines after them; the
// colour in schematicLines() depends on that split. There is one bus line fewer than in the wiring
// table because both memory slots share the RAM node.
constexpr std::pair<int, int> kLines[] = {{1, 0}, {1, 2}, {1, 4}, {1, 5}, {0, 6}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};

bool nodePresent(const PcBuild &b, int node)
{
    switch (node) {
    case 0: return partIn(b, S::motherboard);
    case 1: return partIn(b, S::psu);
    case 2: return partIn(b, S::cpu);
    // One module in either slot is enough to light the single RAM node.
    case 3: return partIn(b, S::ram1) || partIn(b, S::ram2);
    case 4: return partIn(b, S::gpu);
    case 5: return partIn(b, S::storage);
    // Node 6, the fan, is the remaining number in the table.
    default: return partIn(b, S::cooler);
    }
}

} // namespace

QVariantList PcBuilderScreenModel::schematicNodes() const
{
    QVariantList out;
    for (int i = 0; i < int(std::size(kNodes)); ++i) {
        out << QVariantMap{{QStringLiteral("label"), QString::fromLatin1(kNodes[i].label)},
                           {QStringLiteral("x"), kNodes[i].x},
                           {QStringLiteral("y"), kNodes[i].y},
                           {QStringLiteral("present"), nodePresent(m_build, i)},
                           {QStringLiteral("tone"), QString::fromLatin1(kNodes[i].tone)}};
    }
    return out;
}

QVariantList PcBuilderScreenModel::schematicLines() const
{
    QVariantList out;
    for (int i = 0; i < int(std::size(kLines)); ++i) {
        const auto [from, to] = kLines[i];
        out << QVariantMap{{QStringLiteral("from"), from},
                           {QStringLiteral("to"), to},
                           {QStringLiteral("live"), nodePresent(m_build, from) && nodePresent(m_build, to)},
                           {QStringLiteral("tone"), QString::fromLatin1(i < 5 ? "#E65100" : "#1565C0")}};
    }
    return out;
}

// Title, text and icon of the explanation use the same choice: the wiring view counts only with a
// board installed, and without a board the motherboard is explained whatever category is open. The
// three methods must keep the same condition, or the panel would mix two topics.
QString PcBuilderScreenModel::explainTitle() const
{
    if (m_wiringView && boardInstalled())
        return lang(t("Bus & Strom – was ist wie verbunden?", "Bus & power – what’s connected how?",
                      "Bus y energía – ¿qué está conectado cómo?"));
    return PcPartCategoryX::heading(boardInstalled() ? m_category : PcPartCategory::motherboard, AppL10n::instance()->language());
}

QString PcBuilderScreenModel::explainText() const
{
    if (m_wiringView && boardInstalled())
        return lang(t("Orange = Stromkabel vom Netzteil. Blau = Datenbus über das Mainboard. Verbindungen werden aktiv, sobald "
                      "beide Enden eingebaut sind.",
                      "Orange = power cables from the PSU. Blue = data bus via the motherboard. Links go live when both ends "
                      "are installed.",
                      "Naranja = cables de corriente de la fuente. Azul = bus de datos por la placa. Los enlaces se activan "
                      "cuando ambos extremos están instalados."));
    return PcPartCategoryX::explanation(boardInstalled() ? m_category : PcPartCategory::motherboard, AppL10n::instance()->language());
}

QString PcBuilderScreenModel::explainIcon() const
{
    if (m_wiringView && boardInstalled())
        return QStringLiteral("cable");
    return iconName(PcPartCategoryX::icon(boardInstalled() ? m_category : PcPartCategory::motherboard));
}

// ---- hub --------------------------------------------------------------------------------------

ItSystemeHubScreenModel::ItSystemeHubScreenModel(QObject *parent) : ModuleHubModel(QStringLiteral("ItSystemeHubScreen"), true, parent) {}

LocalizedText ItSystemeHubScreenModel::titleTexts() const { return t("IT-Systeme", "IT systems", "Sistemas IT"); }
LocalizedText ItSystemeHubScreenModel::headingTexts() const { return t("Bereich wählen", "Choose a section", "Elige un apartado"); }
LocalizedText ItSystemeHubScreenModel::introTexts() const
{
    return t("PC zusammenbauen, RAID, Backup, Dateirechte und Krypto-Grundlagen.",
             "Build a PC, RAID, backup, file permissions and crypto basics.",
             "Montar un PC, RAID, copias, permisos y fundamentos de cifrado.");
}

// Builds the whole hub in the given language, so a language change needs a new call. Sections and
// tiles appear in the order written here.
QList<HubSection> ItSystemeHubScreenModel::build(const QString &l) const
{
    using B = BerufTag;
    // Captures the language by reference, which is fine because it is only called inside this
    // method. The screen is passed as a name string that the compiler can't check, so it must
    // match the target screen exactly.
    const auto tile = [&l](LocalizedText title, LocalizedText subtitle, const char *icon, XpActivity activity,
                           QList<BerufTag> tags, const char *screen, QVariantMap arguments = {}) {
        HubTile h;
        h.title = title.in(l);
        h.subtitle = subtitle.in(l).trimmed();
        h.icon = QString::fromLatin1(icon);
        h.tags = std::move(tags);
        h.xpActivity = activity;
        h.screen = QString::fromLatin1(screen);
        h.arguments = std::move(arguments);
        return h;
    };
    // Shared by the XML and the JSON tile, which also book their points under the same activity
    // and differ in title, icon and screen.
    const LocalizedText markup = t("Werte einsetzen, Fehler korrigieren oder alles selbst schreiben",
                                   "Fill values, fix typos, or write the full document", "Rellenar valores, corregir errores o escribir todo");
    return {
        {t("Praxis", "Practice", "Práctica").in(l),
         {tile(t("PC zusammenbauen", "Build a PC", "Montar un PC"),
               t("Aufgaben mit Budget oder freies Zusammenbauen", "Budget missions or free building", "Misiones con presupuesto o montaje libre"),
               "computer", XpActivity::pcBuilder, {B::teil1, B::fisi}, "PcBuilderScreen")}, {}},
        {t("Übungen / Systeme", "Exercises / Systems", "Ejercicios / Sistemas").in(l),
         {tile(t("RAID", "RAID", "RAID"),
               t("Leicht / Mittel / Schwer – Kapazität und bei Schwer auch Tempo", "Easy / medium / hard – capacity, and speeds on hard",
                 "Fácil / medio / difícil – capacidad y, en difícil, velocidades"),
               "storage", XpActivity::raid, {B::fisi, B::fidp}, "RaidExerciseScreen"),
          tile(t("Parität", "Parity", "Paridad"),
               t("Generierte Aufgaben: XOR-Parität und gerades/ungerades Bit", "Generated tasks: XOR parity and even/odd bit",
                 "Tareas generadas: paridad XOR y bit par/impar"),
               "view_column", XpActivity::parity, {B::fisi, B::fidp}, "ParityExerciseScreen"),
          tile(t("Backup-Speicher", "Backup storage", "Almacenamiento de backup"),
               t("Generierte Aufgaben: Voll, inkrementell, differenziell, GVS", "Generated tasks: full, incremental, differential, GFS",
                 "Tareas generadas: completo, incremental, diferencial, GFS"),
               "backup", XpActivity::backup, {B::teil1, B::fisi, B::fidp}, "BackupExerciseScreen"),
          tile(t("chmod / Dateirechte", "chmod / file permissions", "chmod / permisos"),
               t("Generierte Aufgaben: 755 ↔ rwxr-xr-x", "Generated tasks: 755 ↔ rwxr-xr-x", "Tareas generadas: 755 ↔ rwxr-xr-x"),
               "lock_open", XpActivity::chmod, {B::teil1, B::fisi}, "ChmodExerciseScreen")}, {}},
        {t("Datenformate", "Data formats", "Formatos de datos").in(l),
         {tile(t("XML", "XML", "XML"), markup, "code", XpActivity::markupXmlJson, {B::ae, B::fidp}, "MarkupXmlExerciseScreen"),
          tile(t("JSON", "JSON", "JSON"), markup, "data_object", XpActivity::markupXmlJson, {B::ae, B::fidp}, "MarkupJsonExerciseScreen"),
          tile(t("RegEx", "RegEx", "RegEx"),
               t("Muster ergänzen, Fehler korrigieren oder selbst schreiben", "Complete a pattern, fix errors, or write it from scratch",
                 "Completar, corregir o escribir el patrón"),
               "pattern", XpActivity::regex, {B::ae, B::fidp}, "RegexExerciseScreen")}, {}},
        {t("IT-Sicherheit / Krypto", "IT security / crypto", "Seguridad TI / cifrado").in(l),
         {tile(t("Caesar-Chiffre", "Caesar cipher", "Cifrado César"),
               t("Verschieben um n Stellen – verschlüsseln und entschlüsseln", "Shift by n positions – encrypt and decrypt",
                 "Desplazamiento de n posiciones – cifrar y descifrar"),
               "password", XpActivity::cryptoCaesar, {B::alle, B::teil1}, "CryptoCaesarExerciseScreen"),
          tile(t("XOR-Verschlüsselung", "XOR cipher", "Cifrado XOR"),
               t("Bytes bitweise XOR’en – rechnen und entschlüsseln", "XOR bytes bitwise – compute and recover plaintext",
                 "XOR bit a bit – calcular y recuperar el texto"),
               "hexagon", XpActivity::cryptoXor, {B::alle, B::teil1}, "CryptoXorExerciseScreen"),
          tile(t("TLS-Handshake", "TLS handshake", "Handshake TLS"),
               t("Reihenfolge, wer sendet was, Zweck – ca. 10 Varianten", "Order, who sends what, purpose – about 10 variants",
                 "Orden, quién envía qué, propósito – unas 10 variantes"),
               "handshake", XpActivity::cryptoTlsOrder, {B::alle, B::teil1}, "CryptoTlsExerciseScreen")}, {}},
    };
}

#pragma GCC diagnostic pop
