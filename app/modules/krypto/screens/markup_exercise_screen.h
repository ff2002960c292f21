#pragma once

#include "modules/krypto/models/markup_exercise.h"
#include "modules/netzwerk/screens/it_ops_exercise.h"
#include "widgets/text_controller.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A JSON or XML document of sample data, written into a template with empty values (easy),
// mended from planted errors (medium) or written from scratch (hard).
class MarkupExerciseScreenModel : public ItOpsDifficultyModel {
    Q_OBJECT
    QML_ELEMENT
    // "json" or "xml"; set once when the screen opens.
    Q_PROPERTY(QString format READ format WRITE setFormat NOTIFY taskChanged)
    Q_PROPERTY(QString formatName READ formatName NOTIFY taskChanged)
    Q_PROPERTY(QString themeTitle READ themeTitle NOTIFY taskChanged)
    Q_PROPERTY(QString instruction READ instruction NOTIFY taskChanged)
    Q_PROPERTY(QString description READ description NOTIFY taskChanged)
    Q_PROPERTY(QStringList columnLabels READ columnLabels NOTIFY taskChanged)
    // One list of three texts per sample row.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY taskChanged)
    Q_PROPERTY(TextController *answer READ answer CONSTANT)
    Q_PROPERTY(QString mark READ mark NOTIFY taskChanged)
    // The model document, for the character diff under a wrong answer.
    Q_PROPERTY(QString expectedDocument READ expectedDocument NOTIFY taskChanged)
    Q_PROPERTY(bool showDiff READ showDiff NOTIFY taskChanged)
    Q_PROPERTY(bool showExpected READ showExpected NOTIFY taskChanged)

public:
    explicit MarkupExerciseScreenModel(QObject *parent = nullptr);

    QString format() const { return m_format == MarkupFormat::xml ? QStringLiteral("xml") : QStringLiteral("json"); }
    void setFormat(const QString &format);
    QString formatName() const { return m_format == MarkupFormat::xml ? QStringLiteral("XML") : QStringLiteral("JSON"); }
    QString themeTitle() const { return hasTask() ? m_question.theme().title : QString(); }
    QString instruction() const;
    QString description() const { return hasTask() ? m_question.theme().description : QString(); }
    QStringList columnLabels() const { return hasTask() ? m_question.columnLabels() : QStringList(); }
    QVariantList rows() const;
    TextController *answer() const { return m_answer; }
    QString mark() const { return result() ? ItOpsText::mark(result()->ok) : QString(); }
    QString expectedDocument() const { return hasTask() ? m_question.expected : QString(); }
    bool showDiff() const { return result() && !result()->ok && !m_answer->text().trimmed().isEmpty(); }
    bool showExpected() const { return result() && !result()->ok && solutionShown(); }
    const MarkupQuestion &question() const { return m_question; }

    Q_INVOKABLE void edited() { inputsEdited(); }

Q_SIGNALS:
    void taskChanged();

protected:
    void generateAt(SeededRandom &random, int difficulty) override;
    QList<DifficultyTileText> tileTexts() const override;
    int defaultExamDifficulty() const override { return 1; }
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    MarkupFormat m_format = MarkupFormat::json;
    MarkupQuestion m_question;
    TextController *m_answer;
};
