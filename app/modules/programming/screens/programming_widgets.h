#pragma once

#include "models/code_editor_rules.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QQuickTextDocument>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class CodeHighlighter;
class QPdfDocument;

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

// One page of a PDF document delivered with the program, drawn as an image as wide as the item.
class ProgrammingPdfPage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A local path or a file URL.
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int pageIndex READ page WRITE setPage NOTIFY sourceChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY sourceChanged)
    // Height per width of the page, for the layout.
    Q_PROPERTY(qreal aspect READ aspect NOTIFY sourceChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY sourceChanged)

public:
    explicit ProgrammingPdfPage(QQuickItem *parent = nullptr);
    ~ProgrammingPdfPage() override;

    QString source() const { return m_source; }
    void setSource(const QString &path);
    int page() const { return m_page; }
    void setPage(int page);
    int pageCount() const;
    qreal aspect() const;
    bool loaded() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();

private:
    QString m_source;
    int m_page = 0;
    QPdfDocument *m_document = nullptr;
    QImage m_cache;
};
