#pragma once

#include "widgets/app_text_input.h"
#include "widgets/text_controller.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// The view model of AppTextField: keeps the editor and its TextController in step, runs user
// edits through the input filters and the length limit, and removes the keyboard focus when
// the pointer goes down outside the field while it has the focus. A field given no length takes
// the cap of its kind (AppTextInput::effectiveLimit). It also tells typed text from text set by
// the screen, for the question before typed work is dropped.
class AppTextFieldModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // A TextInput or TextEdit (or a control built on one).
    Q_PROPERTY(QQuickItem *editor READ editor WRITE setEditor NOTIFY editorChanged)
    // The area that counts as inside the field.
    Q_PROPERTY(QQuickItem *field READ field WRITE setField NOTIFY fieldChanged)
    Q_PROPERTY(QVariantList inputFilters READ inputFilters WRITE setInputFilters NOTIFY inputFiltersChanged)
    Q_PROPERTY(int maximumLength MEMBER m_maximumLength NOTIFY maximumLengthChanged)
    Q_PROPERTY(bool multiLine MEMBER m_multiLine NOTIFY maximumLengthChanged)
    // The limit in force: the field's own length or the cap of its kind.
    Q_PROPERTY(int limit READ limit NOTIFY maximumLengthChanged)
    // The user's edits made the text differ from the one the screen last set.
    Q_PROPERTY(bool holdsTypedText READ holdsTypedText NOTIFY holdsTypedTextChanged)
    Q_PROPERTY(int keyboardType READ keyboardType WRITE setKeyboardType NOTIFY keyboardChanged)
    Q_PROPERTY(int maximumLines READ maximumLines WRITE setMaximumLines NOTIFY keyboardChanged)
    Q_PROPERTY(int capitalization READ capitalization WRITE setCapitalization NOTIFY keyboardChanged)
    Q_PROPERTY(int resolvedKeyboardType READ resolvedKeyboardType NOTIFY keyboardChanged)
    Q_PROPERTY(int inputMethodHints READ inputMethodHints NOTIFY keyboardChanged)

public:
    // The property an item sets to keep a focused field focused when it is pressed (the keypad).
    static constexpr const char *kKeepsTextFocus = "keepsTextFocus";

    explicit AppTextFieldModel(QObject *parent = nullptr);
    ~AppTextFieldModel() override;

    TextController *controller() const { return m_controller; }
    void setController(TextController *controller);
    QQuickItem *editor() const { return m_editor; }
    void setEditor(QQuickItem *editor);
    QQuickItem *field() const { return m_field; }
    void setField(QQuickItem *field);
    QVariantList inputFilters() const { return m_inputFilters; }
    void setInputFilters(const QVariantList &filters);

    int keyboardType() const { return m_keyboardType; }
    void setKeyboardType(int type);
    int maximumLines() const { return m_maximumLines; }
    void setMaximumLines(int lines);
    int capitalization() const { return m_capitalization; }
    void setCapitalization(int capitalization);
    int resolvedKeyboardType() const;
    int inputMethodHints() const;
    int limit() const { return AppTextInput::effectiveLimit(m_maximumLength, m_multiLine, m_keyboardType); }
    bool holdsTypedText() const { return m_typed; }

    Q_INVOKABLE int visibleLineCount(int lineCount, int minimumLines, int maximumLines) const
    {
        return AppTextInput::visibleLineCount(lineCount, minimumLines, maximumLines);
    }
    Q_INVOKABLE bool enterSubmits(bool multiLine, int action) const
    {
        return AppTextInput::enterSubmits(multiLine, Qt::EnterKeyType(action));
    }
    Q_INVOKABLE int focusMoveAfterSubmit(int action) const
    {
        return AppTextInput::focusMoveAfterSubmit(Qt::EnterKeyType(action));
    }

    // Takes the keyboard focus from the field, handing it to the focus scope around it.
    Q_INVOKABLE void removeFocus();
    // Pastes the clipboard's text through the application's text-input guard (cut to the
    // field's length, with the message).
    Q_INVOKABLE void paste();

    // True when a press at this scene position lies on an item that keeps a field's focus.
    static bool keepsTextFocusAt(QQuickWindow *window, const QPointF &scenePosition);

Q_SIGNALS:
    void controllerChanged();
    void editorChanged();
    void fieldChanged();
    void inputFiltersChanged();
    void maximumLengthChanged();
    void keyboardChanged();
    // A user edit changed the text.
    void edited(const QString &text);
    void holdsTypedTextChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void onEditorTextChanged();
    void onEditorSelectionChanged();

private:
    void onControllerChanged();
    void watchWindow();
    EditableTextValue editorValue() const;
    void pushToEditor(const EditableTextValue &value);
    void applyLimit();
    void setTyped(bool typed);

    QPointer<TextController> m_controller;
    QPointer<QQuickItem> m_editor;
    QPointer<QQuickItem> m_field;
    QPointer<QQuickWindow> m_window;
    QVariantList m_inputFilters;
    QList<TextInputFilter> m_filters;
    int m_maximumLength = -1;
    bool m_multiLine = false;
    // The text the screen last set; user edits are compared with it.
    QString m_baseline;
    bool m_typed = false;
    int m_keyboardType = AppTextInput::KeyboardUnset;
    int m_maximumLines = 1;
    int m_capitalization = AppTextInput::CapitalizationNone;
    bool m_pushing = false;
    QList<QMetaObject::Connection> m_editorConnections;
    QMetaObject::Connection m_controllerConnection;
    QMetaObject::Connection m_windowConnection;
};
