/*
 * Routes text and selection changes through setValue, which orders the selection before storing
 * it.
 */
#include "widgets/text_controller.h"

#include <utility>

void TextController::setValue(const EditableTextValue &value)
{
    EditableTextValue next = value;
    if (next.hasValidSelection() && next.selectionStart > next.selectionEnd)
        std::swap(next.selectionStart, next.selectionEnd);
    // Compared after the swap: 5 to 2 over a stored 2 to 5 emits nothing.
    if (next == m_value)
        return;
    m_value = next;
    Q_EMIT changed();
}

void TextController::setText(const QString &text)
{
    setValue({text, -1, -1});
}

void TextController::setSelection(int start, int end)
{
    setValue({m_value.text, start, end});
}
