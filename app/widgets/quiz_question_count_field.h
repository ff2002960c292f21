#pragma once

#include "widgets/text_controller.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The model of QuizQuestionCountField: the wanted number of questions beside the maximum of
// the selection. The parent owns the count; the model only reports new counts and keeps the
// input's text in step.
class QuizQuestionCountFieldModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int max READ max WRITE setMax NOTIFY maxChanged)
    Q_PROPERTY(bool focused MEMBER m_focused NOTIFY focusedChanged)
    Q_PROPERTY(TextController *controller READ controller CONSTANT)
    Q_PROPERTY(int shownMax READ shownMax NOTIFY maxChanged)

public:
    explicit QuizQuestionCountFieldModel(QObject *parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);
    int max() const { return m_max; }
    void setMax(int max);
    TextController *controller() { return &m_controller; }
    // A negative maximum shows as 0.
    int shownMax() const { return std::max(0, m_max); }

    int safeMax() const { return m_max >= 1 ? m_max : 1; }
    // 0 without a selection, else the number kept between 1 and the maximum.
    int clamped(int n) const;

    // A user edit: reports the clamped count when it differs from the value; the text stays.
    Q_INVOKABLE void edited(const QString &text);
    // Losing the focus or Enter: the text becomes the clamped count, which is reported.
    Q_INVOKABLE void commit();

Q_SIGNALS:
    void valueChanged();
    void maxChanged();
    void focusedChanged();
    // A new count for the parent.
    void change(int count);

private:
    static std::optional<int> parse(const QString &text);
    void syncText();

    TextController m_controller;
    int m_value = 0;
    int m_max = 0;
    bool m_focused = false;
    bool m_started = false;
};
