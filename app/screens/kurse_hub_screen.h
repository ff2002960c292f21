#pragma once

#include "screens/module_hub_model.h"

// The courses hub: the SQL course and adventure, then the console courses. No filter, no
// tags: every course is for everybody.
class KurseHubScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit KurseHubScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;
};
