#pragma once

#include "screens/module_hub_model.h"

// The tools hub of the main menu: the pass calculator, the editors and tools, the calculators
// hub, and the reference and checksum tools under their own headings.
class ToolsHubScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ToolsHubScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;
};

// The seven calculators.
class CalculatorsHubScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CalculatorsHubScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;
};
