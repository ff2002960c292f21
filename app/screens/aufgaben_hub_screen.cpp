/*
 * Supplies the exercise hub with its texts and subject tiles, and puts a sign-in before the
 * own-course screen. The text methods and build() are overrides that feed the base class
 * ModuleHubModel. The own-course action runs in two halves: openOwnCourse() opens the screen at
 * once or sets m_waitingForLogin and emits loginRequested(), and loginDialogClosed() then
 * completes or drops the request. QML has to report the closing of the dialog even when it was
 * cancelled, because until then further calls to openOwnCourse() do nothing.
 */
#include "screens/aufgaben_hub_screen.h"

#include "app_navigator.h"
#include "l10n/app_localizations.h"
#include "screen_registry.h"
#include "services/cloud/cloud_auth.h"

VELTARO_REGISTER_SCREEN(AufgabenHubScreen, "screens/AufgabenHubScreen.qml");

namespace {

// An exception counts as not signed in, so a failing lookup leads to the sign-in dialog instead of
// leaving a method called from QML.
bool signedIn()
{
    try {
        return CloudAuth::instance().uid().has_value();
    } catch (...) {
        return false;
    }
}

} // namespace

AufgabenHubScreenModel::AufgabenHubScreenModel(QObject *parent) : ModuleHubModel(QStringLiteral("AufgabenHubScreen"), true, parent) {}

LocalizedText AufgabenHubScreenModel::titleTexts() const
{
    // The three texts stand in the order German, English, Spanish, here and in the lists below.
    // They are told apart by position alone, so a swapped pair would compile and show the wrong
    // language.
    return {QStringLiteral("Aufgaben"), QStringLiteral("Exercises"), QStringLiteral("Ejercicios")};
}

LocalizedText AufgabenHubScreenModel::headingTexts() const
{
    return {QStringLiteral("Fach wählen"), QStringLiteral("Choose a subject"), QStringLiteral("Elige un tema")};
}

LocalizedText AufgabenHubScreenModel::introTexts() const
{
    return {QStringLiteral("Generator-Übungen und interaktive Aufgaben, sortiert nach Thema."),
            QStringLiteral("Generated and interactive exercises, grouped by topic."),
            QStringLiteral("Ejercicios generados e interactivos, agrupados por tema.")};
}

// Texts are resolved for the language passed in, so the result holds plain strings and a change of
// language needs a new call.
QList<HubSection> AufgabenHubScreenModel::build(const QString &l) const
{
    using T = BerufTag;
    // The tags of the first four tiles. The last three write out their own lists: networking adds
    // T::fisi, programming is the only tile without T::alle, and IT systems carries all five tags
    // used here.
    const QList<BerufTag> shared{T::alle, T::teil1};
    // One section with an empty first string holds all seven tiles. Their values are matched to
    // members by position: title, description, icon name, tags, two empty optionals and the name
    // of the screen to open. That name is a plain string, so the compiler does not notice a
    // misspelt one.
    return {{QString(),
             {
                 {chooseText(l, {QStringLiteral("Projektmanagement"), QStringLiteral("Project management"),
                                 QStringLiteral("Gestión de proyectos")}),
                  chooseText(l, {QStringLiteral("Netzplan, Gantt & Nutzwertanalyse"),
                                 QStringLiteral("Network plan, Gantt & utility analysis"),
                                 QStringLiteral("Diagrama de red, Gantt y análisis de utilidad")}),
                  QStringLiteral("account_tree"), shared, std::nullopt, std::nullopt,
                  QStringLiteral("ProjektmanagementHubScreen")},
                 {chooseText(l, {QStringLiteral("BWL"), QStringLiteral("Business admin"), QStringLiteral("ADE")}),
                  chooseText(l, {QStringLiteral("Kalkulation, Deckungsbeitrag & AfA"),
                                 QStringLiteral("Trade costing & accounting"),
                                 QStringLiteral("Cálculo comercial y contabilidad")}),
                  QStringLiteral("account_balance"), shared, std::nullopt, std::nullopt, QStringLiteral("BwlHubScreen")},
                 {QStringLiteral("WiSo"),
                  chooseText(l, {QStringLiteral("Sozialversicherung berechnen"),
                                 QStringLiteral("Calculate social insurance"),
                                 QStringLiteral("Calcular la seguridad social")}),
                  QStringLiteral("balance"), shared, std::nullopt, std::nullopt, QStringLiteral("WisoHubScreen")},
                 {chooseText(l, {QStringLiteral("Mathe und Logik"), QStringLiteral("Math and logic"),
                                 QStringLiteral("Mates y lógica")}),
                  chooseText(l, {QStringLiteral("Zahlensysteme, Schaltungen, Download- und Bildgröße"),
                                 QStringLiteral("Number systems, circuits, download and image size"),
                                 QStringLiteral("Sistemas numéricos, circuitos, descarga y tamaño de imagen")}),
                  QStringLiteral("functions"), shared, std::nullopt, std::nullopt,
                  QStringLiteral("MathLogicHubScreen")},
                 {chooseText(l, {QStringLiteral("Netzwerktechnik"), QStringLiteral("Networking"), QStringLiteral("Redes")}),
                  chooseText(l, {QStringLiteral("Aufbau, Subnetting, VLAN & Routing"),
                                 QStringLiteral("Build, subnetting, VLAN & routing"),
                                 QStringLiteral("Montaje, subnetting, VLAN y enrutamiento")}),
                  QStringLiteral("hub"), {T::alle, T::teil1, T::fisi}, std::nullopt, std::nullopt,
                  QStringLiteral("NetzwerkHubScreen")},
                 {chooseText(l, {QStringLiteral("Programmierung"), QStringLiteral("Programming"),
                                 QStringLiteral("Programación")}),
                  chooseText(l, {QStringLiteral("Programmieraufgaben mit Unit Test, Diagramme (UML, ER)"),
                                 QStringLiteral("Programming tasks with unit tests, diagrams (UML, ER)"),
                                 QStringLiteral("Tareas de programación con tests unitarios, diagramas (UML, ER)")}),
                  QStringLiteral("code"), {T::teil1, T::fisi, T::ae, T::fidp}, std::nullopt, std::nullopt,
                  QStringLiteral("ProgrammingTrackScreen")},
                 {chooseText(l, {QStringLiteral("IT-Systeme"), QStringLiteral("IT systems"), QStringLiteral("Sistemas IT")}),
                  chooseText(l, {QStringLiteral("PC, RAID, Backup & Rechte"), QStringLiteral("PC, RAID, backup & permissions"),
                                 QStringLiteral("PC, RAID, copias y permisos")}),
                  QStringLiteral("computer"), {T::alle, T::teil1, T::fisi, T::ae, T::fidp}, std::nullopt, std::nullopt,
                  QStringLiteral("ItSystemeHubScreen")},
             }}};
}

bool AufgabenHubScreenModel::ownCourseAvailable() const
{
    // The property is declared CONSTANT and QML does not expect it to change, so the target screen
    // has to be registered before this is first read.
    return AppNavigator::instance()->isRegistered(QString::fromLatin1(kOwnCourseScreen));
}

QString AufgabenHubScreenModel::ownCourseLabel() const
{
    return choose({QStringLiteral("Eigenen Kurs"), QStringLiteral("Own course"), QStringLiteral("Curso propio")});
}

QString AufgabenHubScreenModel::ownCourseTooltip() const
{
    return choose({QStringLiteral("Eigenen Kurs erstellen (Wissens-Check)"),
                   QStringLiteral("Create your own course (knowledge check)"),
                   QStringLiteral("Crear un curso propio (control de conocimientos)")});
}

void AufgabenHubScreenModel::openOwnCourse()
{
    // A request is already waiting for its dialog; a second tap must not ask for another one.
    if (m_waitingForLogin)
        return;
    if (signedIn()) {
        open(QString::fromLatin1(kOwnCourseScreen));
        return;
    }
    // Set before the signal goes out: a directly connected handler could close the dialog and call
    // loginDialogClosed() during the emit, and that call would be ignored without the flag.
    m_waitingForLogin = true;
    Q_EMIT loginRequested();
}

void AufgabenHubScreenModel::loginDialogClosed()
{
    // Ignores a dialog that closes without a pending request from this hub, so a sign-in started
    // for another reason does not open the own-course screen.
    if (!m_waitingForLogin)
        return;
    // Cleared first, so a request is answered once and the action can be used again after a
    // cancelled dialog. Whether the sign-in worked is asked afresh below, not taken from the
    // dialog.
    m_waitingForLogin = false;
    // Closed without signing in: the learner stays on this hub.
    if (signedIn())
        open(QString::fromLatin1(kOwnCourseScreen));
}
