#pragma once

#include "exam/instructor_difficulty.h"

#include <QList>
#include <QString>

#include <optional>

// The exercise kinds an exam can hold as generated tasks. The declaration order is fixed: every
// lookup walks the kinds in this order. Stored by name only (snapshot "gk", a diagram task's
// "diagramKind", and the start of a task id: name, "_", seed).
enum class InstructorGeneratedKind {
    numberSystems, downloadTime, imageSize, chmod, raid, backup, parity, vlan, dns, arp, firewall,
    eui64, routing, subnettingV4, subnettingV6, logic, venn, networkFault, netzplan, gantt,
    nutzwertanalyse, topology, networkBuilder, pcBuilder, umlClass, umlUseCase, umlSequence,
    umlActivity, umlState, bpmn, epk, erDiagram, relModel, handelsKalkulation, deckungsbeitrag,
    abschreibung, wisoSozialversicherung, wisoKuendigung, wisoGeschaeftsfaehigkeit, wisoRechtsform,
    cryptoCaesar, cryptoXor, cryptoTlsOrder, httpRest, markupXml, markupJson, regex, handlungsschritt,
};

// The 48 kinds in declaration order.
const QList<InstructorGeneratedKind> &instructorGeneratedKinds();
QString instructorGeneratedKindName(InstructorGeneratedKind kind);
// "InstructorGeneratedKind." and the name.
QString instructorGeneratedKindDebugText(InstructorGeneratedKind kind);
// The kind whose name equals the text exactly (case-sensitive), else none.
std::optional<InstructorGeneratedKind> instructorGeneratedKindFromName(const QString &name);
// Like the exact lookup, and also a task id that starts with a kind's name and "_": the first
// kind in declaration order that fits.
std::optional<InstructorGeneratedKind> instructorGeneratedKindFromNameOrId(const QString &key);

// The difficulty a task of the kind gets when it is created or read without one.
InstructorDifficulty instructorGeneratedDefaultDifficulty(InstructorGeneratedKind kind);
// The exam-part filters of the task picker: part 1, and the three part-2 tracks (system
// integration, application development, data and process analysis).
bool instructorGeneratedIsAp1Relevant(InstructorGeneratedKind kind);
bool instructorGeneratedIsFisiTrack(InstructorGeneratedKind kind);
bool instructorGeneratedIsAeTrack(InstructorGeneratedKind kind);
bool instructorGeneratedIsFidpTrack(InstructorGeneratedKind kind);

// One entry of the generated-kind catalogue: the picker's title and group of a kind.
struct InstructorGeneratedMeta {
    InstructorGeneratedKind kind;
    QString title;
    QString group;
};

// Shared facts and helpers of generated tasks.
class InstructorGenerated {
public:
    // The expected text that accepts any non-blank answer. Only generated tasks without a
    // checkable answer carry it; a model answer an instructor writes, "OK" included, never
    // acts as a wildcard.
    static const QString kAnyAnswer;

    // Tolerant free-text comparison: equal after `norm`, or, for an expected text of two or
    // more parts separated by / | , ;, the same parts in the same order.
    static bool answersMatch(const QString &expected, const QString &given);
    // Trimmed, lower-cased, without blanks and no-break spaces, umlauts and ß spelt out.
    static QString norm(const QString &text);
};
