/*
 * Keeps a syntax highlighter on the text document of a QML field and rewrites that document when
 * an editing rule fires. Reports of text and selection arrive through changed, placeholderTest and
 * keyEdit, and their rewrites pass through applied, which edits the document and hands back the
 * new caret. They share m_lastSeen, the value the period undo compares the next report with, so
 * textReplaced has to run when the text is exchanged from outside. Scrolling goes through
 * visibleLines, which also tells the highlighter which blocks are in view.
 */
#include "programming_widgets.h"

#include "services/code_highlighter.h"
#include "widgets/app_text_input.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QUrl>

ProgrammingCodeEditorModel::ProgrammingCodeEditorModel(QObject *parent) : QObject(parent) {}

ProgrammingCodeEditorModel::~ProgrammingCodeEditorModel() = default;

void ProgrammingCodeEditorModel::setDocument(QQuickTextDocument *document)
{
    if (document == m_document)
        return;
    m_document = document;
    attach();
    Q_EMIT changed();
}

// Without a highlighter the name is only stored and attach reads it later, so language and
// document can be set in either order. A name codeLanguageFromName does not know counts as
// pseudocode.
void ProgrammingCodeEditorModel::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    if (m_highlighter)
        m_highlighter->setLanguage(codeLanguageFromName(language).value_or(CodeLanguage::pseudocode));
    Q_EMIT changed();
}

void ProgrammingCodeEditorModel::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    if (m_highlighter)
        m_highlighter->setDark(dark);
    Q_EMIT changed();
}

int ProgrammingCodeEditorModel::lineCount() const
{
    return m_document && m_document->textDocument() ? m_document->textDocument()->blockCount() : 0;
}

void ProgrammingCodeEditorModel::attach()
{
    delete m_highlighter;
    m_highlighter = nullptr;
    // Sent before the early return, so that taking the document away also refreshes the count, to
    // 0.
    Q_EMIT lineCountChanged();
    if (!m_document || !m_document->textDocument())
        return;
    connect(m_document->textDocument(), &QTextDocument::blockCountChanged, this,
            &ProgrammingCodeEditorModel::lineCountChanged, Qt::UniqueConnection);
    // Owned by the document, which may go first.
    m_highlighter = new CodeHighlighter(m_document->textDocument(),
                                        codeLanguageFromName(m_language).value_or(CodeLanguage::pseudocode), m_dark);
    // Without this the pointer would dangle once the document deletes its highlighter, and the
    // next setDark or visibleLines would use it.
    connect(m_highlighter, &QObject::destroyed, this, [this] { m_highlighter = nullptr; });
}

void ProgrammingCodeEditorModel::textReplaced(const QString &text, int selectionStart, int selectionEnd)
{
    m_lastSeen = {text, selectionStart, selectionEnd};
    applySpacing();
}

void ProgrammingCodeEditorModel::applySpacing()
{
    // A new text comes without the code's line spacing; lines typed later inherit it.
    QTextDocument *document = m_document ? m_document->textDocument() : nullptr;
    if (!document)
        return;
    const auto spaced = [](const QTextBlock &block) { return block.blockFormat().lineHeight() == kLineHeightPercent; };
    // Only the first and last block are tested, not the whole text. The merge below sets the line
    // height and leaves other block properties alone.
    if (spaced(document->firstBlock()) && spaced(document->lastBlock()))
        return;
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    cursor.mergeBlockFormat(spacing);
}

QVariantMap ProgrammingCodeEditorModel::changed(const QString &text, int selectionStart, int selectionEnd)
{
    // Copied before m_lastSeen is overwritten, since the undo rule needs both sides of the change.
    const EditorValue previous = m_lastSeen;
    m_lastSeen = {text, selectionStart, selectionEnd};
    if (const auto undo = CodeEditorRules::undoPeriodSubstitution(previous, m_lastSeen))
        return applied(undo, text);
    return placeholderTest(text, selectionStart, selectionEnd);
}

QVariantMap ProgrammingCodeEditorModel::placeholderTest(const QString &text, int selectionStart, int selectionEnd)
{
    return applied(CodeEditorRules::stripPlaceholders({text, selectionStart, selectionEnd}), text);
}

QVariantMap ProgrammingCodeEditorModel::applied(const std::optional<EditorRewrite> &rewrite, const QString &current)
{
    if (!rewrite)
        return {};
    // Set before the document is touched, so that a report sent during the insertion is compared
    // with the rewritten text.
    m_lastSeen = {rewrite->text, rewrite->caret, rewrite->caret};
    if (m_document && m_document->textDocument()) {
        // The splice offsets count in the passed text, so it has to equal the document's. With
        // start 4 and removed 2 the cursor selects positions 4 to 6, and insertText replaces them.
        const EditorSplice splice = CodeEditorRules::spliceBetween(current, rewrite->text);
        QTextCursor cursor(m_document->textDocument());
        cursor.setPosition(splice.start);
        cursor.setPosition(splice.start + splice.removed, QTextCursor::KeepAnchor);
        cursor.insertText(splice.inserted);
    }
    return {{QStringLiteral("caret"), rewrite->caret}};
}

QVariantList ProgrammingCodeEditorModel::visibleLines(qreal top, qreal height)
{
    QVariantList lines;
    QTextDocument *document = m_document ? m_document->textDocument() : nullptr;
    if (!document || !document->documentLayout())
        return lines;
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    // With 29-pixel lines from y 0, a band of top 300 and height 100 hits block 10, steps back to
    // block 9 and stops at block 14, whose top is 406. That gives numbers 10 to 14, and the
    // highlighter gets blocks 9 to 13.
    const int first = layout->hitTest(QPointF(0, std::max<qreal>(0, top)), Qt::FuzzyHit);
    QTextBlock block = document->findBlock(std::max(0, first));
    if (block.previous().isValid())
        block = block.previous();
    for (; block.isValid(); block = block.next()) {
        const qreal y = layout->blockBoundingRect(block).top();
        if (y >= top + height)
            break;
        lines.append(QVariantMap{{QStringLiteral("number"), block.blockNumber() + 1}, {QStringLiteral("y"), y}});
    }
    if (m_highlighter && !lines.isEmpty())
        m_highlighter->showBlocks(lines.first().toMap().value(QStringLiteral("number")).toInt() - 1,
                                  lines.last().toMap().value(QStringLiteral("number")).toInt() - 1);
    return lines;
}

// The length is checked before applied runs, so a refused key leaves the document and m_lastSeen
// untouched. A text already over the limit may still change if the rewrite does not make it
// longer.
QVariantMap ProgrammingCodeEditorModel::keyEdit(int key, const QString &text, int selectionStart, int selectionEnd)
{
    const int start = std::min(selectionStart, selectionEnd);
    const int end = std::max(selectionStart, selectionEnd);
    EditorRewrite rewrite;
    switch (key) {
    case Qt::Key_Tab:
        rewrite = CodeEditorRules::insertTab(text, start, end);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        rewrite = CodeEditorRules::insertLineBreak(text, start, end);
        break;
    case Qt::Key_BraceRight:
        rewrite = CodeEditorRules::insertClosingBrace(text, start, end);
        break;
    default:
        return {};
    }
    // A full field takes no more typed code, as for every other key.
    if (rewrite.text.size() > AppTextInput::kFreeTextLimit && rewrite.text.size() > text.size())
        return {};
    return applied(rewrite, text);
}
