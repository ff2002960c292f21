#pragma once

#include "modules/krypto/models/markup_exercise.h"
#include "modules/krypto/screens/text_answer_exercise.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A JSON or XML document of sample data, written into a template with empty values (easy),
// mended from planted errors (medium) or written from scratch (hard).
class MarkupExerciseScreenModel : public TextAnswerDifficultyModel {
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
    QString description() const { return hasTask() ? m_question.structureText() : QString(); }
    QStringList columnLabels() const { return hasTask() ? m_question.columnLabels() : QStringList(); }
    QVariantList rows() const;
    QString expectedDocument() const { return hasTask() ? m_question.expected : QString(); }
    bool showDiff() const { return result() && !result()->ok && !answer()->text().trimmed().isEmpty(); }
    bool showExpected() const { return result() && !result()->ok && solutionShown(); }
    const MarkupQuestion &question() const { return m_question; }

protected:
    void generateAt(SeededRandom &random, int difficulty) override;
    QList<DifficultyTileText> tileTexts() const override;
    ExerciseVerdict checkAnswer() const override;
    QString solutionText() const override { return m_question.expected; }

private:
    MarkupFormat m_format = MarkupFormat::json;
    MarkupQuestion m_question;
};
