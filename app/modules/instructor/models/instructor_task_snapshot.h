#pragma once

#include "engine/services/cloud_value.h"
#include "exam/instructor_difficulty.h"
#include "modules/instructor/services/instructor_generated.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The frozen content of an exam task, read from its stored snapshot once. Every consumer
// (runner, scorers, review, answer display, reports) takes these fields instead of reading
// the snapshot's keys again; the raw map stays beside it for writing back unchanged.
struct InstructorTaskSnapshot {
    // One entry of "antworten".
    struct Option {
        // A map; a text holding JSON is an older form; anything else carries nothing.
        enum class Form { record, text, other };
        QString text;
        bool correct = false;  // "korrekt" is true
        bool marked = false;   // "korrekt" or "correct" is true
        Form form = Form::record;
        bool record() const { return form == Form::record; }
    };

    // "gk", else "diagramKind", else the id's prefix, else keywords of the title (older exams
    // stored neither name).
    std::optional<InstructorGeneratedKind> generatedKind;
    // The kind named exactly by "gk", without any fallback.
    std::optional<InstructorGeneratedKind> namedKind;
    // The generated kind is a diagram, or "diagramKind" names one.
    bool diagram = false;
    // "gk" and "diagramKind" as stored, in their text form.
    QString gkText;
    bool hasGk = false;
    QString diagramKindName;
    bool hasDiagramKind = false;

    std::optional<int> seed;  // a number, truncated
    // The snapshot's "difficulty" when it names one, else the task's own.
    InstructorDifficulty difficulty = InstructorDifficulty::medium;

    QString prompt;          // empty when absent or null
    bool hasPrompt = false;
    QString expected;        // empty when absent or null
    bool hasExpected = false;  // "expected" present and not null
    // "expectedJson" when it is a map.
    std::optional<veltaro::cloud::Map> expectedJson;
    // "startJson" when it is a map: the document a diagram task's editor starts with.
    std::optional<veltaro::cloud::Map> startJson;
    QString scenarioTitle;
    bool hasScenarioTitle = false;

    // Choice and free-text questions.
    std::optional<QString> question;  // "frage"; none when absent or null
    QString mode;      // "text" for a free-text question
    QList<Option> options;
    bool optionsListed = false;  // "antworten" is a list

    // Programming, desk-check and shell tasks.
    // None when absent or null.
    std::optional<QString> description;
    std::optional<QString> story;
    std::optional<QString> code;
    QStringList expectedOutput;

    // Action-step tasks.
    QString hsTemplate;
    QString firm;
    veltaro::cloud::Value targetPoints;
    veltaro::cloud::Value hsNumber;
    QString hsPartCode;
    QString hsPartLabel;
    QString hsIntro;

    bool textMode() const { return mode == u"text"; }
    bool hasExpectedDoc() const { return expectedJson && !expectedJson->empty(); }

    // Reads the stored snapshot of the task with the given id, title and own difficulty.
    static InstructorTaskSnapshot read(const veltaro::cloud::Map &snapshot, const QString &id, const QString &title,
                                       InstructorDifficulty taskDifficulty);
    // The text form of a snapshot entry: texts as they are, null or missing as empty, other
    // values as compact JSON.
    static QString textForm(const veltaro::cloud::Value &value);
    // The plain form of a scalar entry (prompts and expected texts of generated tasks); lists,
    // maps, null and missing entries as empty.
    static QString scalarText(const veltaro::cloud::Value &value);
};
