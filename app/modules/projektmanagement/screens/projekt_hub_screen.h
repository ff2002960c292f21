/*
 * Declares the hub model that feeds tiles, title and heading to ModuleHubModel through protected
 * overrides, with an empty set of intro texts.
 */
#pragma once

#include "screens/module_hub_model.h"

// The entry page of the project-planning exercises.
class ProjektmanagementHubScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ProjektmanagementHubScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override { return {}; }
};
