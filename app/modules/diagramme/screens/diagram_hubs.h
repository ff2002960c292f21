#pragma once

#include "screens/module_hub_model.h"

// The free diagram editors of the tools hub, and the way to the diagram exercises.
class DiagrammeHubScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DiagrammeHubScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;
};

// The diagram exercise kinds by subject, filtered by profession; a tile opens the kind's
// difficulty screen, and stays disabled while the kind has no editor.
class DiagramExercisesHubScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DiagramExercisesHubScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;
};
