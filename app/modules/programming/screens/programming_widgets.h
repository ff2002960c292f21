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
    // The number of lines (the document's blocks).
    Q_PROPERTY(int lineCount READ lineCount NOTIFY lineCountChanged)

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
    int lineCount() const;
    static constexpr int kLineHeightPercent = 145;

    // The field got a new text from the screen: the value the next change is compared with.
    Q_INVOKABLE void textReplaced(const QString &text, int selectionStart, int selectionEnd);
    // The rules answer with {caret} (an empty map for no rewrite) after changing the document in
    // place: only the span that differs, so the field lays out and highlights only those lines.
    // A change of text or selection: the period undo first, else the placeholder test.
    Q_INVOKABLE QVariantMap changed(const QString &text, int selectionStart, int selectionEnd);
    // Only the placeholder test (a tap into the field).
    Q_INVOKABLE QVariantMap placeholderTest(const QString &text, int selectionStart, int selectionEnd);
    // Tab, Return and "}": the edit the field makes in place of its own.
    Q_INVOKABLE QVariantMap keyEdit(int key, const QString &text, int selectionStart, int selectionEnd);

    // The lines whose tops lie in the document's band [top, top + height) and the one before it:
    // [{number, y}] with `number` counted from 1 and `y` in document coordinates. The gutter shows
    // only these, so its work follows the view, not the length of the code.
    Q_INVOKABLE QVariantList visibleLines(qreal top, qreal height) const;

Q_SIGNALS:
    void changed();
    void lineCountChanged();

private:
    void attach();
    QVariantMap applied(const std::optional<EditorRewrite> &rewrite, const QString &current);

    QPointer<QQuickTextDocument> m_document;
    QString m_language = QStringLiteral("csharp");
    bool m_dark = false;
    CodeHighlighter *m_highlighter = nullptr;
    EditorValue m_lastSeen;
};

