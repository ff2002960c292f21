#pragma once

#include "screens/module_hub_model.h"

// The exercise hub: one tile per subject, under the profession filter, and the app-bar
// action that leads to an own course (a knowledge check).
class AufgabenHubScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ownCourseAvailable READ ownCourseAvailable CONSTANT)
    Q_PROPERTY(QString ownCourseLabel READ ownCourseLabel NOTIFY changed)
    Q_PROPERTY(QString ownCourseTooltip READ ownCourseTooltip NOTIFY changed)
    Q_PROPERTY(int wideFrom READ wideFrom CONSTANT)

public:
    static constexpr const char *kOwnCourseScreen = "MultiTaskHubScreen";
    // From this width on the own-course action is a labelled button, below an icon button.
    static constexpr int kWideFrom = 520;

    explicit AufgabenHubScreenModel(QObject *parent = nullptr);

    bool ownCourseAvailable() const;
    QString ownCourseLabel() const;
    QString ownCourseTooltip() const;
    int wideFrom() const { return kWideFrom; }

    // Signed in: opens the knowledge-check hub; otherwise asks for the sign-in dialog first
    // (loginRequested) and goes on from loginDialogClosed.
    Q_INVOKABLE void openOwnCourse();
    Q_INVOKABLE void loginDialogClosed();

Q_SIGNALS:
    void loginRequested();

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;

private:
    bool m_waitingForLogin = false;
};
