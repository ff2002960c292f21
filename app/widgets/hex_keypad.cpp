/*
 * Holds the key layout and editing rules of a hex keypad, with a model that exposes them to QML. A
 * pressed label goes from the model through HexKeypad::press to a function that computes the new
 * text and caret without touching the controller, and the result is then written back to it.
 * Selections are clamped to the text, so a stale one can't reach outside it.
 */
#include "widgets/hex_keypad.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>

QList<QStringList> HexKeypad::rows()
{
    return {
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
        {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral(":"), QStringLiteral("0"), QString(QChar(kBackspace))},
    };
}

// Replaces the selection with the upper-case text and puts the caret behind it; without a valid
// selection the text goes to the end. Inserting "f" over positions 1 to 3 of "12AB" gives "1FB"
// with the caret at 2.
EditableTextValue HexKeypad::inserted(const EditableTextValue &value, const QString &text)
{
    const QString upper = text.toUpper();
    const int length = int(value.text.size());
    int start = value.selectionStart;
    int end = value.selectionEnd;
    if (!value.hasValidSelection())
        start = end = length;
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (start > end)
        std::swap(start, end);
    QString next = value.text;
    next.replace(start, end - start, upper);
    const int caret = start + int(upper.size());
    return {next, caret, caret};
}

EditableTextValue HexKeypad::backspaced(const EditableTextValue &value)
{
    if (value.text.isEmpty())
        return value;
    const int length = int(value.text.size());
    // With nothing selected, the character before the caret goes: "A1B" with the caret at 2
    // becomes "AB" with the caret at 1. At position 0 the value stays as it is.
    if (!value.hasValidSelection() || value.selectionStart == value.selectionEnd) {
        const int caret = value.hasValidSelection() ? std::clamp(value.selectionEnd, 0, length) : length;
        if (caret == 0)
            return value;
        QString next = value.text;
        next.remove(caret - 1, 1);
        return {next, caret - 1, caret - 1};
    }
    int start = std::clamp(value.selectionStart, 0, length);
    int end = std::clamp(value.selectionEnd, 0, length);
    if (start > end)
        std::swap(start, end);
    QString next = value.text;
    next.remove(start, end - start);
    return {next, start, start};
}

void HexKeypad::insertText(TextController &controller, const QString &text)
{
    controller.setValue(inserted(controller.value(), text));
}

void HexKeypad::backspace(TextController &controller)
{
    controller.setValue(backspaced(controller.value()));
}

QList<TextInputFilter> HexKeypad::hexInputFormatters()
{
    // The class matches single characters, so "12:g4" is kept as "12:4"; the escaped minus is a
    // literal, not a range.
    static const QList<TextInputFilter> filters{TextInputFilter::allow(QStringLiteral("[0-9a-fA-F:.\\-]"))};
    return filters;
}

bool HexKeypad::press(TextController *controller, bool enabled, const QString &label)
{
    if (!enabled || !controller)
        return false;
    // The selection click of touch devices has no counterpart on the desktop.
    if (label == QString(QChar(kBackspace)))
        backspace(*controller);
    else
        insertText(*controller, label);
    // True means the key was handled, even if a backspace found nothing to remove.
    return true;
}

void HexKeypadModel::setController(TextController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    Q_EMIT controllerChanged();
}

HexKeypadModel::KeyKind HexKeypadModel::keyKind(const QString &label)
{
    if (label == u":")
        return ColonKey;
    if (label == QString(QChar(HexKeypad::kBackspace)))
        return BackspaceKey;
    return PlainKey;
}

QVariantList HexKeypadModel::rowsForQml() const
{
    QVariantList rows;
    for (const QStringList &row : HexKeypad::rows()) {
        QVariantList keys;
        for (const QString &label : row)
            keys.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("kind"), int(keyKind(label))}});
        // Wrapped in a QVariant so that the row is added as one element; appending the list itself
        // would join its keys onto the outer list.
        rows.append(QVariant(keys));
    }
    return rows;
}

QString HexKeypadModel::keyFontFamily()
{
    const QString preferred = QStringLiteral("Menlo");
    // The font database needs a QGuiApplication, so without one the fallback is returned and the
    // database is not asked.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QFontDatabase::families().contains(preferred))
        return preferred;
    return QStringLiteral("monospace");
}

void HexKeypadModel::press(const QString &label)
{
    if (HexKeypad::press(m_controller, m_enabled, label))
        Q_EMIT changed();
}
