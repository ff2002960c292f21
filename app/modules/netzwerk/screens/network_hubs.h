#pragma once

#include "screens/module_hub_model.h"

// The networking hub of the exercises hub: practice, addressing and network exercises, each
// section filtered by the profession filter.
class NetzwerkHubScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit NetzwerkHubScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;
};

// Behind the hub's network-builder tile: builder tasks or topology rebuilding.
class NetworkBuildPickerScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit NetworkBuildPickerScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;
};
