/*
 * Holds the German, English and Spanish texts for the element kinds of the diagram editors, one
 * switch per kind and purpose. The label functions name a kind, while defaultName and defaultText
 * give the text a new element starts with, which may be empty. Nothing is stored between calls:
 * each call builds its LocalizedText, and the inline helpers of the header pick one language from
 * it. The switches have no default branch, so compilers can point out an enumerator without a
 * text, and a value outside the enumeration ends at the empty text after the switch.
 */
#include "models/diagram_symbol_texts.h"

// The three strings stand in the order German, English, Spanish, here and in the functions below;
// swapping two would compile and show the wrong language.
LocalizedText ActivityNodeKindL10n::label(ActivityNodeKind kind)
{
    switch (kind) {
    case ActivityNodeKind::initial: return LocalizedText{QStringLiteral("Start"), QStringLiteral("Start"), QStringLiteral("Inicio")};
    case ActivityNodeKind::final_: return LocalizedText{QStringLiteral("Ende"), QStringLiteral("End"), QStringLiteral("Fin")};
    case ActivityNodeKind::action: return LocalizedText{QStringLiteral("Aktivität"), QStringLiteral("Activity"), QStringLiteral("Actividad")};
    case ActivityNodeKind::decision: return LocalizedText{QStringLiteral("Entscheidung"), QStringLiteral("Decision"), QStringLiteral("Decisión")};
    // Merge and join need distinct names: the merge brings alternative paths together, the join
    // ends the parallel paths that a fork opened.
    case ActivityNodeKind::merge: return LocalizedText{QStringLiteral("Zusammenführung"), QStringLiteral("Merge"), QStringLiteral("Fusión")};
    case ActivityNodeKind::fork: return LocalizedText{QStringLiteral("Gabelung"), QStringLiteral("Fork"), QStringLiteral("Bifurcación")};
    case ActivityNodeKind::join: return LocalizedText{QStringLiteral("Vereinigung"), QStringLiteral("Join"), QStringLiteral("Unión")};
    }
    return {};
}

// An action is the one kind that starts with a text. The others return an empty one explicitly,
// which keeps the switch complete and marks the lack of a name as intended rather than fallen
// through.
LocalizedText ActivityNodeKindL10n::defaultName(ActivityNodeKind kind)
{
    switch (kind) {
    case ActivityNodeKind::initial: return LocalizedText{};
    case ActivityNodeKind::final_: return LocalizedText{};
    case ActivityNodeKind::action: return LocalizedText{QStringLiteral("Aktivität"), QStringLiteral("Activity"), QStringLiteral("Actividad")};
    case ActivityNodeKind::decision: return LocalizedText{};
    case ActivityNodeKind::merge: return LocalizedText{};
    case ActivityNodeKind::fork: return LocalizedText{};
    case ActivityNodeKind::join: return LocalizedText{};
    }
    return {};
}

// Unlike the activity kinds, these have a single connector and no fork or join, so the two
// enumerations can't share one table although some texts are alike.
LocalizedText PapNodeKindL10n::label(PapNodeKind kind)
{
    switch (kind) {
    case PapNodeKind::start: return LocalizedText{QStringLiteral("Start"), QStringLiteral("Start"), QStringLiteral("Inicio")};
    case PapNodeKind::end: return LocalizedText{QStringLiteral("Ende"), QStringLiteral("End"), QStringLiteral("Fin")};
    case PapNodeKind::process: return LocalizedText{QStringLiteral("Anweisung"), QStringLiteral("Process"), QStringLiteral("Proceso")};
    case PapNodeKind::io: return LocalizedText{QStringLiteral("Ein-/Ausgabe"), QStringLiteral("Input/Output"), QStringLiteral("Entrada/Salida")};
    case PapNodeKind::decision: return LocalizedText{QStringLiteral("Entscheidung"), QStringLiteral("Decision"), QStringLiteral("Decisión")};
    case PapNodeKind::connector: return LocalizedText{QStringLiteral("Konnektor"), QStringLiteral("Connector"), QStringLiteral("Conector")};
    }
    return {};
}

// Every flowchart kind starts with a text, so a newly placed element is never blank in any of the
// three languages.
LocalizedText PapNodeKindL10n::defaultName(PapNodeKind kind)
{
    switch (kind) {
    case PapNodeKind::start: return LocalizedText{QStringLiteral("Start"), QStringLiteral("Start"), QStringLiteral("Inicio")};
    case PapNodeKind::end: return LocalizedText{QStringLiteral("Ende"), QStringLiteral("End"), QStringLiteral("Fin")};
    case PapNodeKind::process: return LocalizedText{QStringLiteral("Anweisung"), QStringLiteral("Process"), QStringLiteral("Proceso")};
    // The label covers both directions, "Ein-/Ausgabe", but a new element has to start with one of
    // them, and that is input.
    case PapNodeKind::io: return LocalizedText{QStringLiteral("Eingabe"), QStringLiteral("Input"), QStringLiteral("Entrada")};
    case PapNodeKind::decision: return LocalizedText{QStringLiteral("Bedingung?"), QStringLiteral("Condition?"), QStringLiteral("¿Condición?")};
    // A connector carries a short mark that is matched by its letter, so it is the same "A" in all
    // languages.
    case PapNodeKind::connector: return LocalizedText{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A")};
    }
    return {};
}

// The statement block uses the same three words as the flowchart's process, so a change to one
// wants the same change in the other to keep the editors alike.
LocalizedText StruktoBlockKindL10n::label(StruktoBlockKind kind)
{
    switch (kind) {
    case StruktoBlockKind::statement: return LocalizedText{QStringLiteral("Anweisung"), QStringLiteral("Process"), QStringLiteral("Proceso")};
    case StruktoBlockKind::ifElse: return LocalizedText{QStringLiteral("Verzweigung"), QStringLiteral("Branch"), QStringLiteral("Bifurcación")};
    case StruktoBlockKind::whileLoop: return LocalizedText{QStringLiteral("While-Schleife"), QStringLiteral("While loop"), QStringLiteral("Bucle while")};
    case StruktoBlockKind::doWhile: return LocalizedText{QStringLiteral("Do-While"), QStringLiteral("Do-while"), QStringLiteral("Do-while")};
    case StruktoBlockKind::forLoop: return LocalizedText{QStringLiteral("Zählschleife"), QStringLiteral("For loop"), QStringLiteral("Bucle for")};
    }
    return {};
}

// These are sample texts to be overwritten, not names of the kinds: an ifElse is labelled
// "Verzweigung" but starts as "Bedingung?".
LocalizedText StruktoBlockKindL10n::defaultText(StruktoBlockKind kind)
{
    switch (kind) {
    case StruktoBlockKind::statement: return LocalizedText{QStringLiteral("Anweisung"), QStringLiteral("Process"), QStringLiteral("Proceso")};
    case StruktoBlockKind::ifElse: return LocalizedText{QStringLiteral("Bedingung?"), QStringLiteral("Condition?"), QStringLiteral("¿Condición?")};
    // This text states the condition for going on, while the one for doWhile below is worded as
    // the condition for stopping.
    case StruktoBlockKind::whileLoop: return LocalizedText{QStringLiteral("solange Bedingung"), QStringLiteral("while condition"), QStringLiteral("mientras condición")};
    case StruktoBlockKind::doWhile: return LocalizedText{QStringLiteral("bis Bedingung"), QStringLiteral("until condition"), QStringLiteral("hasta condición")};
    // The sample shows the whole head of a counting loop, with variable, start and end value,
    // where the other loops show a bare condition.
    case StruktoBlockKind::forLoop: return LocalizedText{QStringLiteral("für i := 1 bis n"), QStringLiteral("for i := 1 to n"), QStringLiteral("para i := 1 hasta n")};
    }
    return {};
}

// Use-case kinds and the message kinds below have labels but no default texts, so the header
// offers no localizedDefaultName overload for them.
LocalizedText UcNodeKindL10n::label(UcNodeKind kind)
{
    switch (kind) {
    case UcNodeKind::actor: return LocalizedText{QStringLiteral("Akteur"), QStringLiteral("Actor"), QStringLiteral("Actor")};
    case UcNodeKind::useCase: return LocalizedText{QStringLiteral("Use Case"), QStringLiteral("Use case"), QStringLiteral("Caso de uso")};
    case UcNodeKind::system: return LocalizedText{QStringLiteral("System"), QStringLiteral("System"), QStringLiteral("Sistema")};
    }
    return {};
}

LocalizedText SeqMessageKindL10n::label(SeqMessageKind kind)
{
    switch (kind) {
    case SeqMessageKind::sync: return LocalizedText{QStringLiteral("Synchron"), QStringLiteral("Synchronous"), QStringLiteral("Síncrono")};
    case SeqMessageKind::async_: return LocalizedText{QStringLiteral("Asynchron"), QStringLiteral("Asynchronous"), QStringLiteral("Asíncrono")};
    // Return, create and destroy keep the English term in all three languages; synchronous and
    // asynchronous are translated.
    case SeqMessageKind::return_: return LocalizedText{QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("Return")};
    case SeqMessageKind::create: return LocalizedText{QStringLiteral("Create"), QStringLiteral("Create"), QStringLiteral("Create")};
    case SeqMessageKind::destroy: return LocalizedText{QStringLiteral("Destroy"), QStringLiteral("Destroy"), QStringLiteral("Destroy")};
    }
    return {};
}

// The state editor words its end as "Endzustand", not "Ende" as the activity editor does, and it
// has a fork but no join kind.
LocalizedText StateNodeKindL10n::label(StateNodeKind kind)
{
    switch (kind) {
    case StateNodeKind::simple: return LocalizedText{QStringLiteral("Zustand"), QStringLiteral("State"), QStringLiteral("Estado")};
    case StateNodeKind::initial: return LocalizedText{QStringLiteral("Start"), QStringLiteral("Start"), QStringLiteral("Inicio")};
    case StateNodeKind::final_: return LocalizedText{QStringLiteral("Endzustand"), QStringLiteral("Final state"), QStringLiteral("Estado final")};
    case StateNodeKind::choice: return LocalizedText{QStringLiteral("Entscheidung"), QStringLiteral("Decision"), QStringLiteral("Decisión")};
    case StateNodeKind::fork: return LocalizedText{QStringLiteral("Gabelung"), QStringLiteral("Fork"), QStringLiteral("Bifurcación")};
    }
    return {};
}

// Just the simple state starts with a name; the other four kinds start empty, like the activity
// kinds other than the action.
LocalizedText StateNodeKindL10n::defaultName(StateNodeKind kind)
{
    switch (kind) {
    case StateNodeKind::simple: return LocalizedText{QStringLiteral("Zustand"), QStringLiteral("State"), QStringLiteral("Estado")};
    case StateNodeKind::initial: return LocalizedText{};
    case StateNodeKind::final_: return LocalizedText{};
    case StateNodeKind::choice: return LocalizedText{};
    case StateNodeKind::fork: return LocalizedText{};
    }
    return {};
}
