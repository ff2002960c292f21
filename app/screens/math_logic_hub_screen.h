#pragma once

#include "screens/module_hub_model.h"

// The math-and-logic hub: calculations first, then logic, each tile with its experience chip.
class MathLogicHubScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MathLogicHubScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;
};
