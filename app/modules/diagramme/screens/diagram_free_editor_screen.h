#pragma once

#include "modules/diagramme/screens/diagram_editor_screen.h"

#include <stdexcept>

// The base of the diagram editors that only edit files: no practice, no exam task, no
// solution. The page always starts with the open dialog; a saved file that is not of the
// editor's kind is reported and the dialog shown again.
class DiagramFreeEditorScreenModel : public DiagramEditorScreenModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    bool hasSolution() const override { return false; }
    QString solutionJson() const override { return {}; }

protected:
    explicit DiagramFreeEditorScreenModel(DiagramKind kind, QObject *parent = nullptr)
        : DiagramEditorScreenModel(kind, parent)
    {
    }

    void resetEditor(bool) override {}
    DiagramExerciseSpec generateExercise(SeededRandom &, const QSet<QString> &, bool) override
    {
        throw std::runtime_error("this editor has no exercises");
    }
    void takeExercise(const DiagramExerciseSpec &) override {}
    QString solutionTitle() const override { return {}; }
    DiagramExerciseCheckResult checkAgainstSolution() const override { return {}; }
    QString examPayload() const override { return {}; }
    bool isViewOnly() const override { return false; }
};

// A free editor's screen model with its editor core and document hooks (see
// DiagramDocumentHooksOf).
template <class Editor, class Document>
using DiagramFreeEditorScreenModelOf = DiagramDocumentHooksOf<DiagramFreeEditorScreenModel, Editor, Document>;
