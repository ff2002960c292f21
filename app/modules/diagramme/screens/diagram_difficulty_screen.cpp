/*
 * Turns a practice kind into the cards of a choice page, and a chosen card into an editor screen
 * pushed with its arguments. The kind is the only state kept here; title and cards are built from
 * it and the current app language on each read, so one change signal covers them all. Opening a
 * card goes through two static lookups, one for the screen's name and one for its arguments, and
 * nothing is pushed unless both give something usable.
 */
#include "modules/diagramme/screens/diagram_difficulty_screen.h"

#include "app_navigator.h"
#include "l10n/app_localizations.h"
#include "modules/diagramme/models/diagram_practice.h"
#include "providers/app_l10n.h"

namespace {

QString language()
{
    return AppL10n::instance()->language();
}

} // namespace

DiagramDifficultyScreenModel::DiagramDifficultyScreenModel(QObject *parent) : QObject(parent)
{
    // Title and cards hold no cached text, so passing the language change on as this model's own
    // signal is enough for bindings to read them again in the new language.
    connect(AppL10n::instance(), &AppL10n::changed, this, &DiagramDifficultyScreenModel::changed);
}

QString DiagramDifficultyScreenModel::kind() const
{
    return diagramPracticeKindName(m_kind);
}

// An unknown name keeps the current kind and emits nothing, just like setting the same kind again;
// bindings therefore rerun only on a real change.
void DiagramDifficultyScreenModel::setKind(const QString &kind)
{
    const auto parsed = diagramPracticeKindFromName(kind);
    if (!parsed || *parsed == m_kind)
        return;
    m_kind = *parsed;
    Q_EMIT changed();
}

QString DiagramDifficultyScreenModel::title() const
{
    return chooseText(language(), diagramPracticeTitle(m_kind));
}

// Picks one of three texts by the numeric value of the difficulty: 0 gives the easy text, 1 the
// medium one and any other value the hard one. This relies on the order of InstructorDifficulty,
// so reordering its values would swap hints without a compile error.
QString DiagramDifficultyScreenModel::hintFor(DiagramPracticeKind kind, InstructorDifficulty difficulty)
{
    using K = DiagramPracticeKind;
    const int d = int(difficulty);
    auto pick = [d](const char *easy, const char *medium, const char *hard) {
        // The texts contain umlauts and dashes, so they are decoded as UTF-8; Latin-1, which is
        // enough for the plain card keys below, would garble them.
        return QString::fromUtf8(d == 0 ? easy : d == 1 ? medium : hard);
    };
    // German only; every hint addresses the learner as "du", like the screen's own line.
    switch (kind) {
    case K::classDiagram:
        return pick("Ergänze fehlende Attribute, Methoden oder Beziehungen. Klassennamen frei tippen – Tipps sind "
                    "optional.",
                    "Es fehlen Klassen und/oder Beziehungen. Modelliere Vererbung, Assoziationen und "
                    "Multiplizitäten anhand der Domäne – mit Freitext.",
                    "Zeichne das komplette Klassendiagramm aus der Beschreibung. Keine fertigen Namen "
                    "vorgegeben – selbst formulieren.");
    case K::er:
        return pick("Ergänze fehlende Attribute oder Beziehungen mit Namen und Kardinalitäten. Namen frei tippen – Tipps "
                    "sind optional.",
                    "Es fehlen Entitäten und/oder Beziehungen. Modelliere Entitäten, Attribute und Kardinalitäten "
                    "anhand der Domäne – mit Freitext.",
                    "Zeichne das komplette ER-Diagramm aus der Beschreibung. Keine fertigen Namen "
                    "vorgegeben – selbst formulieren.");
    case K::rel:
        return pick("Aufgabe: Ergänze fehlende Spalten, PK/FK-Kennzeichnungen und/oder Fremdschlüssel-Verbindungen.",
                    "Aufgabe: Es fehlen Tabellen und Verbindungen. PK/FK setzen und Tabellen verbinden – "
                    "Mehrfachbeziehungen korrekt auflösen.",
                    "Aufgabe: Erstelle das vollständige Datenbankmodell (mindestens fünf Tabellen) laut "
                    "Beschreibung. Schlüssel setzen und verbinden.");
    case K::sequence:
        return pick("Ergänze fehlende Nachrichten, Namen oder Fragmente (loop/alt/opt). Freitext und optionale Tipps.",
                    "Es fehlen Lebenslinien und/oder Nachrichten. Bei Bedarf loop, alt oder opt setzen – Namen frei "
                    "wählen.",
                    "Zeichne das Sequenzdiagramm inkl. typischer Fragmente (loop/alt/opt) aus der Beschreibung. "
                    "Freitext erwünscht.");
    // These three kinds share their easy and medium hints and differ in the hard one alone: epk at
    // medium reads the same as activity at medium, while at hard it names events, functions and
    // connectors.
    case K::activity:
    case K::bpmn:
    case K::epk: {
        const char *hard = kind == K::bpmn
                               ? "Vollständiges BPMN-Diagramm aus der Prozessbeschreibung (Entscheidungen, "
                                 "Parallelität). Selbst benennen."
                           : kind == K::epk
                               ? "Vollständige EPK aus der Prozessbeschreibung (Ereignisse, Funktionen, "
                                 "Verknüpfungen). Selbst benennen."
                               : "Vollständiges Aktivitätsdiagramm aus der Prozessbeschreibung (Entscheidungen, "
                                 "Parallelität, Schleifen). Selbst benennen.";
        return pick("Ergänze fehlende Flüsse und Guards. Texte frei tippen.",
                    "Es fehlen Aktivitäten oder Entscheidungen. Leite den Prozess aus der Beschreibung ab – mit "
                    "Freitext.",
                    hard);
    }
    case K::useCase:
        return pick("Ergänze fehlende Verbindungen (Assoziation, include, extend …). Namen frei tippen.",
                    "Akteure und Anwendungsfälle aus der Domänenbeschreibung modellieren. Beziehungen und Namen selbst "
                    "setzen.",
                    "Größeres Use-Case-Modell aus der Beschreibung – inkl. include/extend/Generalisierung. Freitext, "
                    "keine Rezeptliste.");
    case K::state:
        return pick("Ergänze Transitionen und Event-Labels – frei tippen.",
                    "Zustände und Übergänge aus der Verhaltensbeschreibung ableiten.",
                    "Vollständiges Zustandsdiagramm selbst aufbauen und benennen.");
    }
    // Reached only by a value outside the cases above, which gets an empty hint.
    return {};
}

// Builds the list anew on each read: three difficulty cards in rising order, then the pattern card
// for class diagrams. Titles follow the app language, while the hints of the first three stay
// German in every language.
QVariantList DiagramDifficultyScreenModel::cards() const
{
    const QString l = language();
    struct Card {
        const char *key;
        LocalizedText title;
        const char *dot;
        const char *grade;
    };
    // The key travels back through open() to editorArguments(), so it has to be a difficulty name
    // and not a display text. Titles are given in the order German, English, Spanish.
    const Card rows[] = {
        {"easy", {QStringLiteral("Leicht"), QStringLiteral("Easy"), QStringLiteral("Fácil")}, "#2E7D32", "easy"},
        {"medium", {QStringLiteral("Mittel"), QStringLiteral("Medium"), QStringLiteral("Medio")}, "#EF6C00", "medium"},
        {"hard", {QStringLiteral("Schwer"), QStringLiteral("Hard"), QStringLiteral("Difícil")}, "#C62828", "hard"},
    };
    QVariantList out;
    for (const Card &c : rows) {
        // The result is dereferenced below without a check, so a new row needs a key that
        // instructorDifficultyFromName() knows.
        const auto difficulty = instructorDifficultyFromName(QString::fromLatin1(c.key));
        out.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(c.key)},
                               {QStringLiteral("title"), chooseText(l, c.title)},
                               {QStringLiteral("hint"), hintFor(m_kind, *difficulty)},
                               {QStringLiteral("dot"), QString::fromLatin1(c.dot)},
                               {QStringLiteral("xpGrade"), QString::fromLatin1(c.grade)}});
    }
    // This key is no difficulty of its own: editorArguments() translates it to hard plus a flag,
    // which matches the grade shown on the card. Unlike the cards above, its hint is translated
    // too.
    if (m_kind == DiagramPracticeKind::classDiagram) {
        out.append(QVariantMap{
            {QStringLiteral("key"), QStringLiteral("patterns")},
            {QStringLiteral("title"),
             chooseText(l, {QStringLiteral("Design Pattern"), QStringLiteral("Design patterns"),
                            QStringLiteral("Patrones de diseño")})},
            {QStringLiteral("hint"),
             chooseText(l, {QStringLiteral("Entwurfsmuster als Klassendiagramm: Strategy, Observer, Factory, Adapter, "
                                           "Decorator, Facade, Singleton, Command – leeres Blatt, Struktur selbst "
                                           "aufbauen."),
                            QStringLiteral("Model GoF patterns as a class diagram: Strategy, Observer, Factory, "
                                           "Adapter, Decorator, Facade, Singleton, Command – empty board, build the "
                                           "structure yourself."),
                            QStringLiteral("Patrones GoF como diagrama de clases: Strategy, Observer, Factory, "
                                           "Adapter, Decorator, Facade, Singleton, Command – hoja vacía, construye la "
                                           "estructura tú mismo.")})},
            {QStringLiteral("dot"), QStringLiteral("#6A1B9A")},
            {QStringLiteral("xpGrade"), QStringLiteral("hard")}});
    }
    return out;
}

// The returned names have to match those registered with AppNavigator, because open() refuses a
// name that is not registered there. With no default label, the compiler can warn when a new kind
// is left out.
QString DiagramDifficultyScreenModel::editorScreen(DiagramPracticeKind kind)
{
    using K = DiagramPracticeKind;
    switch (kind) {
    case K::classDiagram: return QStringLiteral("ClassDiagramScreen");
    case K::er: return QStringLiteral("ErDiagramScreen");
    case K::rel: return QStringLiteral("RelModelScreen");
    case K::sequence: return QStringLiteral("SequenceDiagramScreen");
    case K::activity: return QStringLiteral("ActivityDiagramScreen");
    case K::bpmn: return QStringLiteral("BpmnDiagramScreen");
    case K::epk: return QStringLiteral("EpkDiagramScreen");
    case K::useCase: return QStringLiteral("UseCaseDiagramScreen");
    case K::state: return QStringLiteral("StateDiagramScreen");
    }
    return {};
}

QVariantMap DiagramDifficultyScreenModel::editorArguments(DiagramPracticeKind kind, const QString &cardKey)
{
    // The pattern key counts for class diagrams alone; with any other kind it is looked up as a
    // difficulty name like every other key.
    const bool patterns = kind == DiagramPracticeKind::classDiagram && cardKey == QLatin1String("patterns");
    const auto difficulty = patterns ? std::optional(InstructorDifficulty::hard) : instructorDifficultyFromName(cardKey);
    // An empty map means that the key was not understood. It cannot be mistaken for a valid
    // result, which has at least three entries.
    if (!difficulty)
        return {};
    // With practice set and exam cleared, DiagramEditorScreenModel::modeFor() picks Practice, as
    // long as no fixed document is given.
    QVariantMap args{{QStringLiteral("practice"), true},
                     {QStringLiteral("exam"), false},
                     {QStringLiteral("difficulty"), instructorDifficultyName(*difficulty)}};
    // The flag is added for the pattern card alone, so for the other cards the property is not
    // passed at all rather than passed as false.
    if (patterns)
        args.insert(QStringLiteral("designPatterns"), true);
    return args;
}

// For a class diagram, "patterns" pushes ClassDiagramScreen with the hard difficulty and the
// pattern flag, and "easy" pushes the same screen without that flag. An unknown key or an
// unregistered screen returns false before anything is pushed; otherwise the result is that of the
// push itself.
bool DiagramDifficultyScreenModel::open(const QString &cardKey) const
{
    const QVariantMap args = editorArguments(m_kind, cardKey);
    const QString screen = editorScreen(m_kind);
    if (args.isEmpty() || !AppNavigator::instance()->isRegistered(screen))
        return false;
    return AppNavigator::instance()->push(screen, args);
}
