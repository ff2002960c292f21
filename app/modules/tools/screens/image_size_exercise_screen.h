#pragma once

#include "modules/tools/models/image_size_calc.h"
#include "screens/exercise/it_ops_exercise.h"
#include "widgets/text_controller.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The uncompressed size of an image from its print size, resolution and colour depth, typed
// in KiB, MiB or GiB rounded up.
class ImageSizeExerciseScreenModel : public ItOpsDifficultyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString questionText READ questionText NOTIFY taskChanged)
    // [{label, value}]: length, width, DPI and colour depth.
    Q_PROPERTY(QVariantList givenRows READ givenRows NOTIFY taskChanged)
    Q_PROPERTY(TextController *answer READ answer CONSTANT)
    Q_PROPERTY(QString answerLabel READ answerLabel NOTIFY taskChanged)
    Q_PROPERTY(QString answerHint READ answerHint NOTIFY taskChanged)
    Q_PROPERTY(QString unit READ unit NOTIFY taskChanged)
    Q_PROPERTY(QString mark READ mark NOTIFY taskChanged)
    // "Erwartet: 7 MiB" once the solution is shown over a wrong answer; else empty.
    Q_PROPERTY(QString expectedLine READ expectedLine NOTIFY taskChanged)

public:
    explicit ImageSizeExerciseScreenModel(QObject *parent = nullptr);

    QString questionText() const;
    QVariantList givenRows() const;
    TextController *answer() const { return m_answer; }
    QString answerLabel() const;
    QString answerHint() const;
    QString unit() const { return hasTask() ? m_question.unit() : QString(); }
    QString mark() const { return result() ? ItOpsText::mark(result()->ok) : QString(); }
    QString expectedLine() const;
    const ImageSizeQuestion &question() const { return m_question; }

    // A dimension as the active language writes it: 29,7 in German and Spanish, 29.7 in English.
    static QString formatDim(double value, const QString &language);

Q_SIGNALS:
    void taskChanged();

protected:
    void generateAt(SeededRandom &random, int difficulty) override;
    QList<DifficultyTileText> tileTexts() const override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    QList<TypedNumberText> typedNumbers() const override;

private:
    ImageSizeQuestion m_question;
    TextController *m_answer;
};
