#include "programming_widgets.h"

#include "services/code_highlighter.h"

#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QPdfDocument>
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

// ---- PDF page ----

ProgrammingPdfPage::ProgrammingPdfPage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    m_document = new QPdfDocument(this);
    connect(this, &QQuickItem::widthChanged, this, [this] {
        m_cache = {};
        update();
    });
}

ProgrammingPdfPage::~ProgrammingPdfPage() = default;

void ProgrammingPdfPage::setSource(const QString &path)
{
    if (path == m_source)
        return;
    m_source = path;
    m_document->close();
    const QUrl url(path);
    const QString file = url.isLocalFile() ? url.toLocalFile() : path;
    if (!file.isEmpty() && m_document->load(file) != QPdfDocument::Error::None)
        qWarning("PDF could not be loaded: %s", qPrintable(path));
    m_cache = {};
    update();
    Q_EMIT sourceChanged();
}

void ProgrammingPdfPage::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    m_cache = {};
    update();
    Q_EMIT sourceChanged();
}

bool ProgrammingPdfPage::loaded() const
{
    return m_document->status() == QPdfDocument::Status::Ready;
}

int ProgrammingPdfPage::pageCount() const
{
    return loaded() ? m_document->pageCount() : 0;
}

qreal ProgrammingPdfPage::aspect() const
{
    if (!loaded() || m_page < 0 || m_page >= pageCount())
        return 1.414;
    const QSizeF size = m_document->pagePointSize(m_page);
    return size.width() > 0 ? size.height() / size.width() : 1.414;
}

void ProgrammingPdfPage::paint(QPainter *painter)
{
    if (!loaded() || m_page < 0 || m_page >= pageCount() || width() < 1)
        return;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize target(int(width() * dpr), int(width() * aspect() * dpr));
    if (m_cache.size() != target)
        m_cache = m_document->render(m_page, target);
    painter->fillRect(QRectF(0, 0, width(), height()), Qt::white);
    painter->drawImage(QRectF(0, 0, width(), width() * aspect()), m_cache);
}
