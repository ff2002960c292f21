#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A text with its selection. A negative start or end means there is no valid selection yet,
// which is what a text set from code has until the user places the caret.
struct EditableTextValue {
    QString text;
    int selectionStart = -1;
    int selectionEnd = -1;

    bool hasValidSelection() const { return selectionStart >= 0 && selectionEnd >= 0; }
    bool operator==(const EditableTextValue &) const = default;
};

// The text and selection shared by a field and the controls that type into it (the keypad).
// A field without one given creates its own.
class TextController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY changed)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY changed)

public:
    explicit TextController(QObject *parent = nullptr) : QObject(parent) {}

    const EditableTextValue &value() const { return m_value; }
    void setValue(const EditableTextValue &value);

    QString text() const { return m_value.text; }
    int selectionStart() const { return m_value.selectionStart; }
    int selectionEnd() const { return m_value.selectionEnd; }

    // A new text from code has no selection yet.
    void setText(const QString &text);
    // Stored with start <= end; a negative value marks the selection invalid.
    Q_INVOKABLE void setSelection(int start, int end);
    Q_INVOKABLE void clear() { setValue({}); }

Q_SIGNALS:
    void changed();

private:
    EditableTextValue m_value;
};
