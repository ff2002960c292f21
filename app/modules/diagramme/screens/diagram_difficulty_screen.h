#pragma once

#include "modules/diagramme/models/diagram_files.h"
#include "exam/instructor_difficulty.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The difficulty chosen before a diagram practice, for one kind: three cards, and for class
// diagrams a fourth with design patterns. A card opens the kind's editor in practice mode.
class DiagramDifficultyScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The practice kind by name: "class", "er", "rel", "sequence", "activity", "bpmn", "epk",
    // "useCase", "state".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // [{key ("easy"|"medium"|"hard"|"patterns"), title, hint, dot (#rrggbb), xpGrade}]
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)

public:
    explicit DiagramDifficultyScreenModel(QObject *parent = nullptr);

    QString kind() const;
    void setKind(const QString &kind);
    QString title() const;
    QVariantList cards() const;

    // The editor screen and the properties a card pushes it with.
    static QString editorScreen(DiagramPracticeKind kind);
    static QVariantMap editorArguments(DiagramPracticeKind kind, const QString &cardKey);
    // The German hint of a difficulty card.
    static QString hintFor(DiagramPracticeKind kind, InstructorDifficulty difficulty);

    // Pushes the editor for the card; false when the kind has no editor yet.
    Q_INVOKABLE bool open(const QString &cardKey) const;

Q_SIGNALS:
    void changed();

private:
    DiagramPracticeKind m_kind = DiagramPracticeKind::classDiagram;
};
