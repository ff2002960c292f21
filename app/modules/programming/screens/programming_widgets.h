#pragma once

#include "models/code_editor_rules.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QQuickTextDocument>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class CodeHighlighter;

// The code editor's logic beside its text field: the highlighter on the field's document and
// the editing rules, applied to what the field reports. Rewrites come back as {text, caret}
// (an empty map for none) and the field takes them over.
class ProgrammingCodeEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY changed)
    // A language value name; pseudocode stays plain.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(qreal lineHeight READ lineHeight CONSTANT)

public:
    explicit ProgrammingCodeEditorModel(QObject *parent = nullptr);
    ~ProgrammingCodeEditorModel() override;

    QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);
    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    qreal lineHeight() const { return kLineHeightPercent / 100.0; }
    static constexpr int kLineHeightPercent = 145;

    // The field got a new text from the screen: the value the next change is compared with.
    Q_INVOKABLE void textReplaced(const QString &text, int selectionStart, int selectionEnd);
    // A change of text or selection: the period undo first, else the placeholder test.
    Q_INVOKABLE QVariantMap changed(const QString &text, int selectionStart, int selectionEnd);
    // Only the placeholder test (a tap into the field).
    Q_INVOKABLE QVariantMap placeholderTest(const QString &text, int selectionStart, int selectionEnd);
    // Tab, Return and "}": the edit the field makes in place of its own.
    Q_INVOKABLE QVariantMap keyEdit(int key, const QString &text, int selectionStart, int selectionEnd);
    // The paste key: a clipboard text that would take the code past the free-text cap comes back
    // cut to fit, with a snack bar that says so; empty when the whole paste fits.
    Q_INVOKABLE QVariantMap paste(const QString &text, int selectionStart, int selectionEnd) const;
    // The same for a given clipboard text, without the snack bar.
    static std::optional<QVariantMap> cappedPaste(const QString &text, int selectionStart, int selectionEnd,
                                                  const QString &pasted);

Q_SIGNALS:
    void changed();

private:
    void attach();

    QPointer<QQuickTextDocument> m_document;
    QString m_language = QStringLiteral("csharp");
    bool m_dark = false;
    CodeHighlighter *m_highlighter = nullptr;
    EditorValue m_lastSeen;
};

