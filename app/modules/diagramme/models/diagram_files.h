#pragma once

#include "l10n/localized_text.h"
#include "utils/vel_data_paths.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <stdexcept>

// The kinds of saved diagram documents, in their fixed order.
enum class DiagramKind {
    er,
    rel,
    useCase,
    classDiagram,
    sequence,
    state,
    activity,
    pap,
    struktogramm,
};

inline constexpr std::array<DiagramKind, 9> allDiagramKinds{
    DiagramKind::er, DiagramKind::rel, DiagramKind::useCase, DiagramKind::classDiagram, DiagramKind::sequence,
    DiagramKind::state, DiagramKind::activity, DiagramKind::pap, DiagramKind::struktogramm,
};

namespace DiagramKindX {
// The display name; its German text is also the title of a document saved without one.
LocalizedText localizedLabel(DiagramKind kind);
VelArtifact velArtifact(DiagramKind kind);
// The fallback file stem of a new document and the name of the kind's folder in the old layout.
QString stem(DiagramKind kind);
// The enumerator's name ("classDiagram"), as QML and the log name the kind.
QString name(DiagramKind kind);
std::optional<DiagramKind> fromName(const QString &name);
// The top-level lists a document of the kind holds ("entities", "relations" for ER).
QStringList contentKeys(DiagramKind kind);
// An object with at least one of the kind's lists: a JSON of another shape (a file of another
// kind, or no diagram at all) would open as an empty document.
bool looksLikeDocument(DiagramKind kind, const nlohmann::ordered_json &json);
} // namespace DiagramKindX

// The kinds of diagram exercises, in their fixed order. EPK and BPMN are exercises of the
// activity editor in another notation.
enum class DiagramPracticeKind {
    classDiagram,
    er,
    rel,
    sequence,
    activity,
    bpmn,
    epk,
    useCase,
    state,
};

// The title of the kind's difficulty screen.
LocalizedText diagramPracticeTitle(DiagramPracticeKind kind);

// One entry of the saved-diagram list, and of an old-layout index file.
struct DiagramSaveMeta {
    QString id;        // the file name without the kind tag
    QString name;      // the saved title, else the id
    QDateTime updatedAt;

    // "id" must be text (else nothing); a missing or null "name" reads as "Ohne Titel", a missing
    // or unreadable "updatedAt" as the epoch in local time.
    static std::optional<DiagramSaveMeta> fromJson(const nlohmann::ordered_json &object);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const DiagramSaveMeta &, const DiagramSaveMeta &) = default;
};

// The modification time as the open dialog shows it: local "dd.MM.yyyy HH:mm".
QString diagramSavedAtText(const QDateTime &when);

// The name prompt's answer: the name without surrounding white space when the user saved and
// typed one, else nothing (the editor does not save).
std::optional<QString> diagramPromptName(bool accepted, const QString &text);

// The last scenario titles a practice editor has shown, oldest first; lives as long as the screen.
struct DiagramRecentTitles {
    int capacity = 6;
    QStringList titles;

    void remember(const QString &title);
    QSet<QString> asSet() const;
};

// A save, delete or list that failed; `message` is for the user, what() is its German text.
class DiagramFileError : public std::runtime_error {
public:
    explicit DiagramFileError(LocalizedText message);
    const LocalizedText &message() const { return m_message; }

private:
    LocalizedText m_message;
};
