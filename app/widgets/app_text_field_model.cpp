/*
 * Two flows meet in this model. Text set on the controller goes through onControllerChanged to
 * pushToEditor, while a user's edit comes from the editor's signals, passes the filters and the
 * limit, and ends in the controller. m_pushing is set during the model's own writes so that
 * neither side answers the other's echo. The controller is updated last, so during an edit it
 * still holds the value from before. Separately, an event filter on the field's window watches
 * presses and drops the focus when one lands outside the field.
 */
#include "widgets/app_text_field_model.h"

#include "widgets/text_input_guard.h"

#include <QEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

#include <algorithm>
#include <utility>

AppTextFieldModel::AppTextFieldModel(QObject *parent) : QObject(parent)
{
    TextInputGuard::install();
    // maximumLength and multiLine are MEMBER properties without setters and share this signal, so
    // this connection is what passes their changes on to the guard.
    connect(this, &AppTextFieldModel::maximumLengthChanged, this, &AppTextFieldModel::applyLimit);
}

AppTextFieldModel::~AppTextFieldModel()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void AppTextFieldModel::setController(TextController *controller)
{
    if (m_controller == controller)
        return;
    disconnect(m_controllerConnection);
    m_controller = controller;
    // The text the new controller arrives with is the starting point, so it does not count as
    // typed.
    m_baseline = m_controller ? m_controller->text() : QString();
    setTyped(false);
    if (m_controller) {
        m_controllerConnection = connect(m_controller, &TextController::changed, this, &AppTextFieldModel::onControllerChanged);
        onControllerChanged();
    }
    Q_EMIT controllerChanged();
}

void AppTextFieldModel::setEditor(QQuickItem *editor)
{
    if (m_editor == editor)
        return;
    // Without this the former editor would go on calling the slots, which read from the current
    // one.
    for (const auto &connection : std::as_const(m_editorConnections))
        disconnect(connection);
    m_editorConnections.clear();
    m_editor = editor;
    if (m_editor) {
        applyLimit();
        // TextInput and TextEdit share these signals without sharing a public class.
        m_editorConnections = {
            connect(m_editor, SIGNAL(textChanged()), this, SLOT(onEditorTextChanged())),
            connect(m_editor, SIGNAL(cursorPositionChanged()), this, SLOT(onEditorSelectionChanged())),
            connect(m_editor, SIGNAL(selectionStartChanged()), this, SLOT(onEditorSelectionChanged())),
            connect(m_editor, SIGNAL(selectionEndChanged()), this, SLOT(onEditorSelectionChanged())),
        };
        // The controller's text wins over whatever the new editor already contains.
        if (m_controller)
            pushToEditor(m_controller->value());
    }
    Q_EMIT editorChanged();
}

void AppTextFieldModel::setField(QQuickItem *field)
{
    if (m_field == field)
        return;
    disconnect(m_windowConnection);
    m_field = field;
    // The field may get its window later or move to another one; the filter has to follow it.
    if (m_field)
        m_windowConnection = connect(m_field, &QQuickItem::windowChanged, this, &AppTextFieldModel::watchWindow);
    watchWindow();
    Q_EMIT fieldChanged();
}

void AppTextFieldModel::setInputFilters(const QVariantList &filters)
{
    // The converted list is kept for use on each edit. Text already in the field is not filtered
    // again until the next edit.
    m_inputFilters = filters;
    m_filters = AppTextInput::filtersFrom(filters);
    Q_EMIT inputFiltersChanged();
}

void AppTextFieldModel::setKeyboardType(int type)
{
    if (m_keyboardType == type)
        return;
    m_keyboardType = type;
    Q_EMIT keyboardChanged();
    // Without a length of its own a field's cap depends on the keyboard type, so the guard needs
    // the new limit.
    applyLimit();
}

void AppTextFieldModel::applyLimit()
{
    TextInputGuard::setLimit(m_editor, limit());
}

void AppTextFieldModel::setTyped(bool typed)
{
    if (m_typed == typed)
        return;
    m_typed = typed;
    Q_EMIT holdsTypedTextChanged();
}

void AppTextFieldModel::setMaximumLines(int lines)
{
    if (m_maximumLines == lines)
        return;
    m_maximumLines = lines;
    Q_EMIT keyboardChanged();
}

void AppTextFieldModel::setCapitalization(int capitalization)
{
    if (m_capitalization == capitalization)
        return;
    m_capitalization = capitalization;
    Q_EMIT keyboardChanged();
}

// An unset type is passed on as no value, which lets effectiveKeyboardType choose first. If that
// yields nothing either, the line count decides: 1 gives the plain text keyboard, other values the
// multi-line one.
int AppTextFieldModel::resolvedKeyboardType() const
{
    const auto given = m_keyboardType == AppTextInput::KeyboardUnset
                           ? std::nullopt
                           : std::optional(AppTextInput::KeyboardType(m_keyboardType));
    return AppTextInput::keyboardTypeFor(AppTextInput::effectiveKeyboardType(given), m_maximumLines);
}

int AppTextFieldModel::inputMethodHints() const
{
    return int(AppTextInput::inputMethodHints(AppTextInput::KeyboardType(resolvedKeyboardType()),
                                              AppTextInput::Capitalization(m_capitalization)));
}

EditableTextValue AppTextFieldModel::editorValue() const
{
    if (!m_editor)
        return {};
    return {m_editor->property("text").toString(), m_editor->property("selectionStart").toInt(),
            m_editor->property("selectionEnd").toInt()};
}

void AppTextFieldModel::pushToEditor(const EditableTextValue &value)
{
    if (!m_editor)
        return;
    // The earlier value is restored at the end instead of false, so a push nested in another
    // guarded write does not lift the outer guard.
    const bool wasPushing = std::exchange(m_pushing, true);
    if (m_editor->property("text").toString() != value.text)
        m_editor->setProperty("text", value.text);
    // Without a valid selection the editor keeps the caret it chose for the new text.
    if (value.hasValidSelection()) {
        // Positions may lie beyond the text, so they are clamped: for "abc" a selection of 5 to 5
        // puts the caret at 3, and 1 to 9 selects from 1 to 3.
        const int length = int(value.text.size());
        const int start = std::clamp(value.selectionStart, 0, length);
        const int end = std::clamp(value.selectionEnd, 0, length);
        if (start == end)
            m_editor->setProperty("cursorPosition", end);
        else
            QMetaObject::invokeMethod(m_editor, "select", Q_ARG(int, start), Q_ARG(int, end));
    }
    m_pushing = wasPushing;
}

void AppTextFieldModel::onControllerChanged()
{
    // The model's own writes to the controller arrive here as well and must not be taken for text
    // set by the screen.
    if (m_pushing || !m_controller)
        return;
    // The screen set the text (a new task, a restored answer, a cleared console line): that is
    // what edits differ from. Cleared back to the text it started with, it holds nothing typed.
    const bool set = m_controller->text() != m_baseline
                     || (m_editor && m_editor->property("text").toString() != m_controller->text());
    // When both texts already match the baseline only the selection has moved, and the typed state
    // stays as it is.
    if (set) {
        m_baseline = m_controller->text();
        setTyped(false);
    }
    pushToEditor(m_controller->value());
}

void AppTextFieldModel::onEditorTextChanged()
{
    if (m_pushing || !m_editor)
        return;
    // Still the value before this edit, as the controller is written further down. applyEdit needs
    // it to restore a full field.
    const EditableTextValue before = m_controller ? m_controller->value() : EditableTextValue{};
    // An edit leaves the caret alone. The editor's selection properties still hold the range
    // replaced by the edit until its selection signals follow, and pushing that range back
    // would select what was just typed, so the next key replaces it.
    const QString text = m_editor->property("text").toString();
    const int caret = m_editor->property("cursorPosition").toInt();
    const EditableTextValue typed{text, caret, caret};
    const EditableTextValue accepted
        = AppTextInput::applyEdit(before, typed, m_filters, limit());
    // With a limit of 5 and "abcde" in the field, typing x gives "abcdex"; applyEdit returns
    // "abcde", which is written back here, and edited is not emitted because the text equals the
    // one before.
    if (accepted != typed)
        pushToEditor(accepted);
    if (m_controller) {
        const bool wasPushing = std::exchange(m_pushing, true);
        // After a push the editor's properties are current again.
        m_controller->setValue(accepted != typed ? editorValue() : typed);
        m_pushing = wasPushing;
    }
    // Compared with the baseline and not with the previous text, so typing a letter and deleting
    // it again leaves nothing typed.
    setTyped(accepted.text != m_baseline);
    if (accepted.text != before.text)
        Q_EMIT edited(accepted.text);
}

void AppTextFieldModel::onEditorSelectionChanged()
{
    if (m_pushing || !m_editor || !m_controller)
        return;
    const EditableTextValue current = editorValue();
    // A text change on its way is handled by onEditorTextChanged with its selection.
    if (current.text != m_controller->text())
        return;
    // Keeps the controller's signal from pushing the same selection back into the editor.
    const bool wasPushing = std::exchange(m_pushing, true);
    m_controller->setValue(current);
    m_pushing = wasPushing;
}

// Moves the event filter to the field's current window, or just removes it when the field has
// none. The early return keeps a repeated call from installing it again.
void AppTextFieldModel::watchWindow()
{
    QQuickWindow *window = m_field ? m_field->window() : nullptr;
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool AppTextFieldModel::keepsTextFocusAt(QQuickWindow *window, const QPointF &scenePosition)
{
    if (!window)
        return false;
    // Down the topmost items under the point; childAt() would ignore z and pick backgrounds.
    QQuickItem *item = window->contentItem();
    // The property is tested on every level of the descent, so setting it on a container also
    // covers the buttons inside. Only the topmost item at the point is followed, so an unmarked
    // item lying above a marked one hides it.
    while (item) {
        if (item->property(kKeepsTextFocus).toBool())
            return true;
        QList<QQuickItem *> children = item->childItems();
        // The sort is stable because siblings with equal z are painted in child order. For A and B
        // with z 0 and C with z 1, the backward walk below tries C, then B, then A.
        std::stable_sort(children.begin(), children.end(),
                         [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
        QQuickItem *top = nullptr;
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if ((*it)->isVisible() && (*it)->contains((*it)->mapFromScene(scenePosition))) {
                top = *it;
                break;
            }
        }
        item = top;
    }
    return false;
}

// Only observes: each path returns false, so the press still reaches the item it was meant for,
// even when it takes the focus away.
bool AppTextFieldModel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || !m_editor || !m_field)
        return false;
    QPointF scenePosition;
    if (event->type() == QEvent::MouseButtonPress) {
        scenePosition = static_cast<QMouseEvent *>(event)->scenePosition();
    } else if (event->type() == QEvent::TouchBegin) {
        const auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->points().isEmpty())
            return false;
        scenePosition = touch->points().first().scenePosition();
    } else {
        return false;
    }
    // Several fields can filter the same window; only the one whose editor has the focus may act.
    if (!m_editor->hasActiveFocus())
        return false;
    if (m_field->contains(m_field->mapFromScene(scenePosition)) || keepsTextFocusAt(m_window, scenePosition))
        return false;
    removeFocus();
    return false;
}

void AppTextFieldModel::removeFocus()
{
    if (!m_window)
        return;
    if (QQuickItem *focused = m_window->activeFocusItem())
        focused->setFocus(false);
    // The field is its own focus scope and would keep the focus; hand it to the scope around it.
    QQuickItem *now = m_window->activeFocusItem();
    if (now && (now == m_field || m_field->isAncestorOf(now)))
        m_field->setFocus(false);
}

void AppTextFieldModel::paste()
{
    TextInputGuard::paste(m_editor);
}
