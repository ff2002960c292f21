#pragma once

#include "widgets/app_text_input.h"
#include "widgets/text_controller.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The editing rules of the on-screen hexadecimal keypad; usable without a keypad.
class HexKeypad {
public:
    static constexpr char16_t kBackspace = u'\u232B';

    // The keys, row by row.
    static QList<QStringList> rows();

    // Replaces the selection (or, without a valid one, appends) by the upper-cased text and
    // puts a collapsed caret right after it.
    static EditableTextValue inserted(const EditableTextValue &value, const QString &text);
    // Deletes the selected range, or the one UTF-16 unit before the caret.
    static EditableTextValue backspaced(const EditableTextValue &value);

    static void insertText(TextController &controller, const QString &text);
    static void backspace(TextController &controller);

    // The filter of fields that take hexadecimal, MAC or IPv6 input from the keyboard.
    static QList<TextInputFilter> hexInputFormatters();

    // One key press: edits the controller and answers true when the keypad is enabled;
    // a disabled keypad changes nothing.
    static bool press(TextController *controller, bool enabled, const QString &label);
};

// The keypad's view model: the key rows and what a press does.
class HexKeypadModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool enabled MEMBER m_enabled NOTIFY enabledChanged)
    Q_PROPERTY(QVariantList rows READ rowsForQml CONSTANT)
    Q_PROPERTY(QString keyFontFamily READ keyFontFamily CONSTANT)

public:
    enum KeyKind { PlainKey, ColonKey, BackspaceKey };
    Q_ENUM(KeyKind)

    explicit HexKeypadModel(QObject *parent = nullptr) : QObject(parent) {}

    TextController *controller() const { return m_controller; }
    void setController(TextController *controller);

    static KeyKind keyKind(const QString &label);
    QVariantList rowsForQml() const;
    // "Menlo" where installed, otherwise the system's monospaced family.
    static QString keyFontFamily();

    // Emits changed() after the edit when the keypad is enabled.
    Q_INVOKABLE void press(const QString &label);

Q_SIGNALS:
    void controllerChanged();
    void enabledChanged();
    void changed();

private:
    QPointer<TextController> m_controller;
    bool m_enabled = true;
};
