#include "programming_widgets.h"

#include "services/code_highlighter.h"

#include "widgets/app_text_input.h"
#include "widgets/screen_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QUrl>

namespace {

QVariantMap rewriteMap(const std::optional<EditorRewrite> &rewrite)
{
    if (!rewrite)
        return {};
    return {{QStringLiteral("text"), rewrite->text}, {QStringLiteral("caret"), rewrite->caret}};
}

} // namespace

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

void ProgrammingCodeEditorModel::attach()
{
    delete m_highlighter;
    m_highlighter = nullptr;
    if (!m_document || !m_document->textDocument())
        return;
    // Owned by the document, which may go first.
    m_highlighter = new CodeHighlighter(m_document->textDocument(),
                                        codeLanguageFromName(m_language).value_or(CodeLanguage::pseudocode), m_dark);
    connect(m_highlighter, &QObject::destroyed, this, [this] { m_highlighter = nullptr; });
}

void ProgrammingCodeEditorModel::textReplaced(const QString &text, int selectionStart, int selectionEnd)
{
    m_lastSeen = {text, selectionStart, selectionEnd};
    // A new text comes without the code's line spacing; lines typed later inherit it.
    if (m_document && m_document->textDocument()) {
        QTextCursor cursor(m_document->textDocument());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat spacing;
        spacing.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
        cursor.mergeBlockFormat(spacing);
    }
}

QVariantMap ProgrammingCodeEditorModel::changed(const QString &text, int selectionStart, int selectionEnd)
{
    const EditorValue previous = m_lastSeen;
    m_lastSeen = {text, selectionStart, selectionEnd};
    if (const auto undo = CodeEditorRules::undoPeriodSubstitution(previous, m_lastSeen)) {
        m_lastSeen = {undo->text, undo->caret, undo->caret};
        return rewriteMap(undo);
    }
    return placeholderTest(text, selectionStart, selectionEnd);
}

QVariantMap ProgrammingCodeEditorModel::placeholderTest(const QString &text, int selectionStart, int selectionEnd)
{
    const auto strip = CodeEditorRules::stripPlaceholders({text, selectionStart, selectionEnd});
    if (strip)
        m_lastSeen = {strip->text, strip->caret, strip->caret};
    return rewriteMap(strip);
}

std::optional<QVariantMap> ProgrammingCodeEditorModel::cappedPaste(const QString &text, int selectionStart,
                                                                   int selectionEnd, const QString &pasted)
{
    const auto capped = AppTextInput::cappedPaste({text, selectionStart, selectionEnd}, pasted, {},
                                                  AppTextInput::kFreeTextLimit);
    if (!capped)
        return std::nullopt;
    return QVariantMap{{QStringLiteral("text"), capped->text}, {QStringLiteral("caret"), capped->selectionEnd}};
}

QVariantMap ProgrammingCodeEditorModel::paste(const QString &text, int selectionStart, int selectionEnd) const
{
    const auto capped = cappedPaste(text, selectionStart, selectionEnd, QGuiApplication::clipboard()->text());
    if (!capped)
        return {};
    ScreenSupport::toast(AppTextInput::pasteShortenedMessage(AppTextInput::kFreeTextLimit));
    return *capped;
}

QVariantMap ProgrammingCodeEditorModel::keyEdit(int key, const QString &text, int selectionStart, int selectionEnd)
{
    const int start = std::min(selectionStart, selectionEnd);
    const int end = std::max(selectionStart, selectionEnd);
    switch (key) {
    case Qt::Key_Tab:
        return rewriteMap(CodeEditorRules::insertTab(text, start, end));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return rewriteMap(CodeEditorRules::insertLineBreak(text, start, end));
    case Qt::Key_BraceRight:
        return rewriteMap(CodeEditorRules::insertClosingBrace(text, start, end));
    default:
        return {};
    }
}
