#pragma once

#include "models/http_rest.h"
#include "screens/exercise/exercise_screen_model.h"
#include "widgets/text_controller.h"

#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// REST calls typed by hand: for every operation on a resource the method, the path and the
// typical success status, each in a field of its own.
class HttpRestExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString resource READ resource NOTIFY taskChanged)
    Q_PROPERTY(QString basePath READ basePath NOTIFY taskChanged)
    Q_PROPERTY(int exampleId READ exampleId NOTIFY taskChanged)
    // One label per operation, in order.
    Q_PROPERTY(QStringList stepLabels READ stepLabels NOTIFY taskChanged)
    // The fields "m0", "p0", "s0", "m1", …: they change with the question only, so a field
    // keeps its focus while the marks follow the checks.
    Q_PROPERTY(QVariantList fields READ fieldList NOTIFY fieldsChanged)
    // Per field "ok", "wrong" or "" (nothing checked yet).
    Q_PROPERTY(QStringList fieldMarks READ fieldMarks NOTIFY taskChanged)

public:
    explicit HttpRestExerciseScreenModel(QObject *parent = nullptr);

    QString resource() const { return m_question.resource; }
    QString basePath() const { return m_question.basePath; }
    int exampleId() const { return m_question.id; }
    QStringList stepLabels() const;
    QVariantList fieldList() const;
    QStringList fieldMarks() const;
    const HttpRestQuestion &question() const { return m_question; }
    QList<TextController *> fieldControllers() const { return m_fields; }

    // After every edit of a field.
    Q_INVOKABLE void edited();

Q_SIGNALS:
    void taskChanged();
    void fieldsChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    void rebuildFields();
    QMap<QString, QString> given() const;

    HttpRestQuestion m_question;
    QList<QString> m_keys;
    QList<TextController *> m_fields;
};
