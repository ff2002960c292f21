#pragma once

#include "modules/instructor/screens/review/instructor_task_review.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The view model of the task review page: the inputs of the route, the payloads resolved from
// them, and what each of the two panes shows. A pane is a map with "kind":
// - "diagram": "view" ({url, screen, properties} of DiagramSolutionViewer), "band" ("student",
//   "solution" or "" for none);
// - "exercise": "banner" ("answer"/"solution"), "bannerText", and either "exercise"
//   ({screen, properties, seed, key}) or a "message" as below;
// - "message": "message" ("noAnswer", "noDiagram", "notShown": the screen would not show the
//   stored task, "unreadable": the task cannot be read), "error" (in the error colour) and
//   "givenText" (shown below it unless empty, under the heading "textHeading");
// - "text": "heading" ("answer"/"solution") and "text".
// Every pane also says whether it is "zoomable".
class InstructorTaskReviewPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The task as its stored map or that map's JSON text.
    Q_PROPERTY(QVariant task READ task WRITE setTask NOTIFY changed)
    Q_PROPERTY(QString given READ given WRITE setGiven NOTIFY changed)
    Q_PROPERTY(QString expected READ expected WRITE setExpected NOTIFY changed)
    Q_PROPERTY(QString rawAnswer READ rawAnswer WRITE setRawAnswer NOTIFY changed)
    Q_PROPERTY(QString studentName MEMBER m_studentName NOTIFY changed)
    Q_PROPERTY(QString resultSummary MEMBER m_resultSummary NOTIFY changed)
    Q_PROPERTY(QString pointsLabel MEMBER m_pointsLabel NOTIFY changed)
    Q_PROPERTY(QString prompt MEMBER m_prompt NOTIFY changed)

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool showHeader READ showHeader NOTIFY changed)
    // Student name and result summary, the non-empty ones joined by " · ".
    Q_PROPERTY(QString headerText READ headerText NOTIFY changed)
    Q_PROPERTY(QString pointsText READ pointsText NOTIFY changed)
    Q_PROPERTY(QString promptText READ promptText NOTIFY changed)
    Q_PROPERTY(bool isDiagram READ isDiagram NOTIFY changed)
    Q_PROPERTY(QVariantMap studentPane READ studentPane NOTIFY changed)
    Q_PROPERTY(QVariantMap solutionPane READ solutionPane NOTIFY changed)

public:
    explicit InstructorTaskReviewPageModel(QObject *parent = nullptr) : QObject(parent) {}

    // At least this window width shows the panes side by side; below it they are tabs.
    static constexpr int kWideWidth = 900;
    Q_INVOKABLE static bool isWide(qreal width) { return width >= kWideWidth; }

    QVariant task() const { return m_task; }
    void setTask(const QVariant &task);
    QString given() const { return m_given; }
    void setGiven(const QString &text);
    QString expected() const { return m_expected; }
    QString rawAnswer() const { return m_rawAnswer; }
    void setExpected(const QString &text);
    void setRawAnswer(const QString &text);

    QString title() const;
    bool showHeader() const;
    QString headerText() const;
    QString pointsText() const { return m_pointsLabel.trimmed(); }
    QString promptText() const;
    bool isDiagram() const;
    QVariantMap studentPane() const;
    QVariantMap solutionPane() const;

    const InstructorReviewPayloads &payloads() const;

Q_SIGNALS:
    void changed();

private:
    struct Resolved {
        InstructorTaskRef task;
        InstructorReviewPayloads payloads;
        // Built at the first read: every change of the page's inputs notifies all bindings.
        std::optional<QVariantMap> studentPane;
        std::optional<QVariantMap> solutionPane;
        std::optional<QString> taskPrompt;
        // The route's task could not be read: the panes say so and show the stored texts.
        bool unreadable = false;
    };
    Resolved &state() const;
    void invalidate();
    QVariantMap buildStudentPane() const;
    QVariantMap buildSolutionPane() const;
    QVariantMap diagramPane(const std::optional<nlohmann::ordered_json> &doc, bool forSolution) const;
    QVariantMap exercisePane(const QString &banner, const QString &bannerText, const QString &key, bool reveal,
                             const std::optional<nlohmann::ordered_json> &state) const;

    QVariant m_task;
    QString m_given;
    QString m_expected;
    QString m_rawAnswer;
    QString m_studentName;
    QString m_resultSummary;
    QString m_pointsLabel;
    QString m_prompt;
    mutable std::optional<Resolved> m_resolved;
};
