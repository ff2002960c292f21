#pragma once

#include "models/programming_task.h"
#include "screens/module_hub_model.h"
#include "services/xp_activity.h"

#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The programming hub: the two tracks, the desk checks, the diagram exercises and HTTP/REST.
class ProgrammingTrackScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ProgrammingTrackScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;
};

// The tasks of one track and difficulty with their completion marks.
class ProgrammingTaskListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Value names: "ae"/"fisi", "easy"/"medium"/"hard".
    Q_PROPERTY(QString track READ track WRITE setTrack NOTIFY changed)
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    // [{id, title, done, color}]
    Q_PROPERTY(QVariantList tasks READ tasks NOTIFY changed)

public:
    explicit ProgrammingTaskListModel(QObject *parent = nullptr);

    QString track() const { return m_track; }
    void setTrack(const QString &track);
    QString difficulty() const { return m_difficulty; }
    void setDifficulty(const QString &difficulty);
    QString title() const;
    bool ready() const { return m_ready; }
    QVariantList tasks() const;

    // Reads the completion marks again (on opening and after a task page closed).
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openTask(const QString &id);

Q_SIGNALS:
    void changed();

private:
    QString m_track = QStringLiteral("ae");
    QString m_difficulty = QStringLiteral("easy");
    bool m_ready = false;
    QSet<QString> m_completed;
};

namespace ProgrammingLabels {
QString track(const QString &trackName);
QString difficulty(const QString &difficultyName, const QString &language);
QColor difficultyColor(const QString &difficultyName);
// The experience grade a task of this difficulty earns.
XpGrade xpGrade(ProgrammingDifficulty difficulty);
} // namespace ProgrammingLabels
