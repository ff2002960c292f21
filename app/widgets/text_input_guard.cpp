#include "widgets/text_input_guard.h"

#include "widgets/app_text_input.h"
#include "widgets/screen_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// From this length on a multi-line editor draws only what is in view, as it does for a long text
// set whole.
constexpr int kLongText = 10000;

} // namespace

void TextInputGuard::install()
{
    static TextInputGuard *guard = nullptr;
    if (guard || !qApp)
        return;
    guard = new TextInputGuard(qApp);
    qApp->installEventFilter(guard);
}

bool TextInputGuard::isEditor(const QObject *object)
{
    return object && (object->inherits("QQuickTextEdit") || object->inherits("QQuickTextInput"));
}

int TextInputGuard::limitOf(const QQuickItem *editor)
{
    const bool oneLine = editor->inherits("QQuickTextInput");
    const QVariant own = editor->property(kLimitProperty);
    // An editor without a limit of its own (one outside AppTextField) takes the cap of its kind.
    int limit = AppTextInput::effectiveLimit(own.isValid() ? own.toInt() : -1, !oneLine);
    if (oneLine)
        limit = std::min(limit, editor->property("maximumLength").toInt());
    return limit;
}

void TextInputGuard::setLimit(QQuickItem *editor, int limit)
{
    if (!editor)
        return;
    editor->setProperty(kLimitProperty, limit);
    // A one-line input's own bound would cut short of the field's silently.
    if (editor->inherits("QQuickTextInput"))
        editor->setProperty("maximumLength", limit);
}

TextInputGuard::Insertion TextInputGuard::plan(int length, int selectionStart, int selectionEnd, int position,
                                               const QString &incoming, int limit)
{
    Insertion insertion;
    if (position >= 0) {
        insertion.start = insertion.end = std::min(position, length);
    } else if (selectionStart < 0 || selectionEnd < 0) {
        insertion.start = insertion.end = length;
    } else {
        insertion.start = std::clamp(std::min(selectionStart, selectionEnd), 0, length);
        insertion.end = std::clamp(std::max(selectionStart, selectionEnd), 0, length);
    }
    const qsizetype room = qsizetype(limit) - (length - (insertion.end - insertion.start));
    if (incoming.size() <= room) {
        insertion.part = incoming;
        return insertion;
    }
    // Only the part that can stay is copied, however long the incoming text.
    insertion.cut = true;
    insertion.part = incoming.left(std::max<qsizetype>(0, room));
    if (!insertion.part.isEmpty() && insertion.part.back().isHighSurrogate())
        insertion.part.chop(1);
    return insertion;
}

void TextInputGuard::drawOnlyInView(QQuickItem *editor, qsizetype length)
{
    // A multi-line editor builds its scene only for the lines in view once it holds a long text,
    // but decides that on a whole new text alone; text that arrives in place has to say so.
    if (length > kLongText && editor->inherits("QQuickTextEdit"))
        editor->setFlag(QQuickItem::ItemObservesViewport);
}

bool TextInputGuard::refusesKey(const QQuickItem *editor, const QKeyEvent *key)
{
    // A full editor takes no further typed character (a one-line input outside AppTextField has
    // a longer maximum length of its own than its cap). Refused here, before the editor: a
    // field that undid the key after it would put its whole text back and lose the undo
    // history. Shortcuts and keys that delete, move or leave pass.
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const bool shortcut = modifiers.testFlag(Qt::MetaModifier)
                          || (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier));
    if (shortcut || key->text().isEmpty() || !key->text().front().isPrint() || !editable(editor))
        return false;
    return editor->property("selectionStart").toInt() == editor->property("selectionEnd").toInt()
           && editor->property("length").toInt() >= limitOf(editor);
}

bool TextInputGuard::editable(const QQuickItem *editor)
{
    return editor->isEnabled() && !editor->property("readOnly").toBool();
}

bool TextInputGuard::insert(QQuickItem *editor, const QString &text, int position)
{
    if (!editor || !editable(editor))
        return false;
    const int limit = limitOf(editor);
    const Insertion insertion
        = plan(editor->property("length").toInt(), editor->property("selectionStart").toInt(),
               editor->property("selectionEnd").toInt(), position, text, limit);
    // In place, as one step that Ctrl+Z takes back, so the editor lays out and highlights only
    // the lines that changed.
    QTextDocument *document = nullptr;
    if (auto *quick = editor->property("textDocument").value<QQuickTextDocument *>())
        document = quick->textDocument();
    if (document) {
        QTextCursor cursor(document);
        cursor.setPosition(insertion.start);
        cursor.setPosition(insertion.end, QTextCursor::KeepAnchor);
        cursor.insertText(insertion.part);
    } else {
        if (insertion.end > insertion.start)
            QMetaObject::invokeMethod(editor, "remove", Q_ARG(int, insertion.start), Q_ARG(int, insertion.end));
        if (!insertion.part.isEmpty())
            QMetaObject::invokeMethod(editor, "insert", Q_ARG(int, insertion.start), Q_ARG(QString, insertion.part));
    }
    drawOnlyInView(editor, editor->property("length").toInt());
    editor->setProperty("cursorPosition", insertion.start + int(insertion.part.size()));
    if (insertion.cut)
        ScreenSupport::toast(AppTextInput::pasteShortenedMessage(limit));
    return true;
}

bool TextInputGuard::paste(QQuickItem *editor)
{
    return insert(editor, QGuiApplication::clipboard()->text());
}

int TextInputGuard::positionAt(QQuickItem *editor, const QPointF &local)
{
    // A one-line input takes what arrives at its caret, as its own middle-click does.
    if (!editor->inherits("QQuickTextEdit"))
        return editor->property("cursorPosition").toInt();
    int position = -1;
    QMetaObject::invokeMethod(editor, "positionAt", Q_RETURN_ARG(int, position), Q_ARG(qreal, local.x()),
                              Q_ARG(qreal, local.y()));
    return position;
}

QQuickItem *TextInputGuard::editorAt(QQuickItem *item, const QPointF &scenePosition)
{
    // As a drag is delivered: the topmost editor under the point, children before their parent
    // and the higher z first; clipped parts and hidden or disabled items do not count.
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    const bool inside = item->contains(item->mapFromScene(scenePosition));
    if (item->clip() && !inside)
        return nullptr;
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem *editor = editorAt(*it, scenePosition))
            return editor;
    }
    return inside && isEditor(item) ? item : nullptr;
}

bool TextInputGuard::handleDrag(QQuickItem *editor, QEvent *event, const QPointF &local)
{
    if (event->type() == QEvent::DragLeave)
        return true;
    auto *drag = static_cast<QDropEvent *>(event);
    if (!editable(editor) || !drag->mimeData() || !drag->mimeData()->hasText()) {
        drag->ignore();
        return true;
    }
    drag->acceptProposedAction();
    if (event->type() == QEvent::Drop)
        insert(editor, drag->mimeData()->text(), positionAt(editor, local));
    return true;
}

bool TextInputGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!isEditor(watched))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *editor = static_cast<QQuickItem *>(watched);
        if (key->matches(QKeySequence::Paste))
            return paste(editor);
        return refusesKey(editor, key);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::MiddleButton || !isEditor(watched)
            || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        auto *editor = static_cast<QQuickItem *>(watched);
        if (!editable(editor))
            return false;
        // The press pastes and, as the editor's own press would, gives it the focus; its
        // release and a second click are the press's own.
        mouse->accept();
        if (event->type() == QEvent::MouseButtonPress && editor->property("activeFocusOnPress").toBool())
            editor->forceActiveFocus(Qt::MouseFocusReason);
        if (event->type() == QEvent::MouseButtonPress)
            insert(editor, QGuiApplication::clipboard()->text(QClipboard::Selection),
                   positionAt(editor, editor->mapFromScene(mouse->scenePosition())));
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop: {
        // A drag from outside reaches the window first; one sent to an editor is taken there.
        if (auto *window = qobject_cast<QQuickWindow *>(watched)) {
            if (event->type() == QEvent::DragLeave)
                return false;
            const QPointF scene = static_cast<QDropEvent *>(event)->position();
            QQuickItem *editor = editorAt(window->contentItem(), scene);
            return editor && editable(editor) && handleDrag(editor, event, editor->mapFromScene(scene));
        }
        if (!isEditor(watched))
            return false;
        auto *editor = static_cast<QQuickItem *>(watched);
        const QPointF local = event->type() == QEvent::DragLeave ? QPointF() : static_cast<QDropEvent *>(event)->position();
        return handleDrag(editor, event, local);
    }
    case QEvent::InputMethod: {
        auto *input = static_cast<QInputMethodEvent *>(event);
        if (input->commitString().isEmpty() || !isEditor(watched))
            return false;
        auto *editor = static_cast<QQuickItem *>(watched);
        if (!editable(editor))
            return false;
        const int length = editor->property("length").toInt();
        const int selected = std::abs(editor->property("selectionEnd").toInt() - editor->property("selectionStart").toInt());
        const int limit = limitOf(editor);
        const Insertion insertion = plan(std::max(0, length - input->replacementLength()), 0, selected, -1,
                                         input->commitString(), limit);
        drawOnlyInView(editor, length - selected + insertion.part.size());
        if (!insertion.cut)
            return false;
        // The editor goes on with the part that fits.
        input->setCommitString(insertion.part, input->replacementStart(), input->replacementLength());
        ScreenSupport::toast(AppTextInput::pasteShortenedMessage(limit));
        return false;
    }
    default:
        return false;
    }
}
