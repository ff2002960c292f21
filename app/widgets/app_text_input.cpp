/*
 * Holds the rules for text entry that need no editor: filtering, length limits, keyboard choice,
 * visible lines and what Enter does. An edit goes through applyEdit, which runs the filters in
 * list order and only then applies the limit, so characters a filter drops do not use up space.
 * Positions are carried along with the text, keeping the caret next to the same characters. The
 * later methods mostly adapt these rules and the hex keypad for QML, which passes enums as int and
 * filters as variants.
 */
#include "widgets/app_text_input.h"

#include "widgets/hex_keypad.h"

#include <QQmlEngine>

#include <algorithm>
#include <utility>
#include <vector>

TextInputFilter TextInputFilter::allow(const QString &pattern)
{
    TextInputFilter filter;
    // With Unicode properties, classes such as \w also match letters like ä, not just ASCII ones.
    filter.m_regex = QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
    return filter;
}

EditableTextValue TextInputFilter::apply(const EditableTextValue &value) const
{
    if (!isValid())
        return value;
    // The kept ranges, in order; every position maps to the number of kept units before it.
    std::vector<std::pair<int, int>> kept;
    auto it = m_regex.globalMatch(value.text);
    while (it.hasNext()) {
        const auto match = it.next();
        // A pattern such as [0-9]* also matches the empty string between characters; such matches
        // keep nothing and are left out.
        if (match.capturedLength() > 0)
            kept.emplace_back(int(match.capturedStart()), int(match.capturedEnd()));
    }
    // With digits allowed, "a1b2" keeps the ranges 1 to 2 and 3 to 4. A caret at 3 counts one unit
    // from the first range and stops at the second, so it lands at 1 in "12". Negative positions
    // stand for no selection and pass through unchanged.
    auto mapPosition = [&](int position) {
        if (position < 0)
            return position;
        int mapped = 0;
        for (const auto &[start, end] : kept) {
            if (position <= start)
                break;
            mapped += std::min(position, end) - start;
        }
        return mapped;
    };
    EditableTextValue result;
    for (const auto &[start, end] : kept)
        result.text += QStringView(value.text).mid(start, end - start);
    result.selectionStart = mapPosition(value.selectionStart);
    result.selectionEnd = mapPosition(value.selectionEnd);
    return result;
}

AppTextInput *AppTextInput::instance()
{
    return &AppSingleton<AppTextInput>::instance();
}

AppTextInput *AppTextInput::create(QQmlEngine *, QJSEngine *)
{
    // The instance is shared by the whole application; without C++ ownership the QML engine could
    // delete it.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

AppTextInput::KeyboardType AppTextInput::keyboardTypeFor(std::optional<KeyboardType> given, int maximumLines)
{
    if (given && *given != KeyboardUnset)
        return *given;
    // Any count other than exactly 1 is treated as multi-line, 0 and negative values included.
    return maximumLines == 1 ? KeyboardText : KeyboardMultiline;
}

Qt::InputMethodHints AppTextInput::inputMethodHints(KeyboardType type, Capitalization capitalization)
{
    // No autocorrection, suggestions or inline prediction, and nothing learnt from the input.
    Qt::InputMethodHints hints = Qt::ImhNoPredictiveText | Qt::ImhSensitiveData;
    switch (type) {
    case KeyboardMultiline: hints |= Qt::ImhMultiLine; break;
    case KeyboardNumber: hints |= Qt::ImhDigitsOnly; break;
    case KeyboardDecimal: hints |= Qt::ImhFormattedNumbersOnly; break;
    case KeyboardPhone: hints |= Qt::ImhDialableCharactersOnly; break;
    case KeyboardEmail: hints |= Qt::ImhEmailCharactersOnly; break;
    case KeyboardUrl: hints |= Qt::ImhUrlCharactersOnly; break;
    case KeyboardText:
    case KeyboardUnset: break;
    }
    // Words and sentences add no hint of their own; leaving out ImhNoAutoUppercase is what keeps
    // automatic capitals possible.
    switch (capitalization) {
    case CapitalizationNone: hints |= Qt::ImhNoAutoUppercase; break;
    case CapitalizationCharacters: hints |= Qt::ImhPreferUppercase; break;
    case CapitalizationWords:
    case CapitalizationSentences: break;
    }
    return hints;
}

EditableTextValue AppTextInput::applyEdit(const EditableTextValue &oldValue, const EditableTextValue &newValue,
                                          const QList<TextInputFilter> &filters, int maximumLength)
{
    EditableTextValue value = newValue;
    // Each filter gets the previous one's result, so the order of the list can matter.
    for (const TextInputFilter &filter : filters)
        value = filter.apply(value);
    if (maximumLength < 0 || value.text.size() <= maximumLength)
        return value;
    // A field already full keeps its text; a longer paste is cut at the limit.
    if (oldValue.text.size() == maximumLength && oldValue.selectionStart == oldValue.selectionEnd)
        return oldValue;
    // Reached when the old text had room or a selection was being replaced. With a limit of 5,
    // pasting "defg" after "abc" gives "abcdefg", cut to "abcde", and the caret moves from 7 to 5.
    // Negative positions must stay negative, so they are not touched.
    value.text.truncate(maximumLength);
    if (value.selectionStart >= 0)
        value.selectionStart = std::min(value.selectionStart, maximumLength);
    if (value.selectionEnd >= 0)
        value.selectionEnd = std::min(value.selectionEnd, maximumLength);
    return value;
}

int AppTextInput::effectiveLimit(int maximumLength, bool multiLine, int keyboardType)
{
    // Zero is a real limit; only a negative length means none was given. A length above
    // kFreeTextLimit is lowered to it.
    if (maximumLength >= 0)
        return std::min(maximumLength, kFreeTextLimit);
    if (multiLine)
        return kFreeTextLimit;
    const bool number = keyboardType == KeyboardNumber || keyboardType == KeyboardDecimal || keyboardType == KeyboardPhone;
    return number ? kNumberTextLimit : kLineTextLimit;
}

LocalizedText AppTextInput::pasteShortenedMessage(int limit)
{
    return {QStringLiteral("Eingefügter Text gekürzt: Hier passen höchstens %1 Zeichen hinein.").arg(limit),
            QStringLiteral("Pasted text shortened: this field takes at most %1 characters.").arg(limit),
            QStringLiteral("Texto pegado recortado: este campo admite como máximo %1 caracteres.").arg(limit)};
}

QList<TextInputFilter> AppTextInput::filtersFrom(const QVariantList &list)
{
    QList<TextInputFilter> filters;
    for (const QVariant &entry : list) {
        // Entries of another type are skipped, while the order of the rest is kept for applyEdit.
        if (entry.canConvert<TextInputFilter>())
            filters.append(entry.value<TextInputFilter>());
    }
    return filters;
}

int AppTextInput::visibleLineCount(int lineCount, int minimumLines, int maximumLines)
{
    // At least one line is shown, even for empty text. With 7 lines, a minimum of 2 and a maximum
    // of 5 the result is 5. If the bounds conflict the minimum wins: 4 lines with minimum 3 and
    // maximum 2 give 3. A maximum of 0 or less sets no upper bound.
    int lines = std::max({lineCount, minimumLines, 1});
    if (maximumLines > 0)
        lines = std::min(lines, std::max(maximumLines, minimumLines));
    return lines;
}

bool AppTextInput::enterSubmits(bool multiLine, Qt::EnterKeyType action)
{
    if (!multiLine)
        return true;
    // In a multi-line field Enter breaks the line unless the key has been given an action such as
    // Send or Next.
    return action != Qt::EnterKeyDefault && action != Qt::EnterKeyReturn;
}

AppTextInput::FocusMove AppTextInput::focusMoveAfterSubmit(Qt::EnterKeyType action)
{
    switch (action) {
    case Qt::EnterKeyNext: return FocusNext;
    case Qt::EnterKeyPrevious: return FocusPrevious;
    case Qt::EnterKeyReturn: return FocusStays;
    case Qt::EnterKeyDefault:
    case Qt::EnterKeyDone:
    case Qt::EnterKeyGo:
    case Qt::EnterKeySend:
    case Qt::EnterKeySearch: return FocusCleared;
    }
    // Reached only by a value outside the listed keys, since QML hands the action over as a plain
    // int.
    return FocusStays;
}

int AppTextInput::effectiveKeyboardType(int type) const
{
    // Converts between QML's int and the optional the other overload takes: KeyboardUnset stands
    // for no value in both directions.
    const auto given = type == KeyboardUnset ? std::nullopt : std::optional(KeyboardType(type));
    const auto effective = effectiveKeyboardType(given);
    return effective ? int(*effective) : int(KeyboardUnset);
}

void AppTextInput::insertText(TextController *controller, const QString &text) const
{
    // A null controller, as QML may pass before one is assigned, makes this a no-op.
    if (controller)
        HexKeypad::insertText(*controller, text);
}

void AppTextInput::backspace(TextController *controller) const
{
    if (controller)
        HexKeypad::backspace(*controller);
}

QVariantList AppTextInput::hexInputFormattersForQml() const
{
    QVariantList list;
    // Each filter is wrapped in a variant of its own, the form filtersFrom reads back when the
    // list is set as a field's inputFilters.
    for (const TextInputFilter &filter : HexKeypad::hexInputFormatters())
        list.append(QVariant::fromValue(filter));
    return list;
}
