#pragma once

#include "screens/module_hub_model.h"

#include <QtQml/qqmlregistration.h>

// The logic hub: the circuit and the Venn exercises, without a profession filter.
class LogicHubScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LogicHubScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;
};
