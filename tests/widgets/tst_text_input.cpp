/*
 * Checks the text-editing rules through direct calls, with no window. A text travels as an
 * EditableTextValue, meaning the text plus selection start and end, where a negative position
 * stands for no valid selection. The tables feed the keypad edits, the filters with their length
 * limit, the paste planning and the keyboard rules; a few tests drive a TextController, alone or
 * behind a HexKeypadModel. Each _data slot supplies the rows for the slot of the same name, and no
 * test leaves state for another.
 */
#include "support/test_main.h"
#include "widgets/app_text_input.h"
#include "widgets/text_input_guard.h"
#include "widgets/hex_keypad.h"
#include "widgets/text_controller.h"

#include <QSignalSpy>
#include <QTest>

// The keypad's edits, the input filters with the length limit, and the keyboard rules.
class TestTextInput : public QObject {
    Q_OBJECT

    static QString backspaceKey() { return QString(QChar(HexKeypad::kBackspace)); }

private Q_SLOTS:
    // Typed letters are turned to upper case, but text already in the field is left as it is: "ab"
    // with the range 1 to 99 is clamped to 1 to 2, and "c" gives "aC". One negative end is enough
    // to make the selection invalid, so "12" with 1 and -1 appends.
    void insertText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::newRow("empty field, lower case") << "" << -1 << -1 << "a" << "A" << 1;
        QTest::newRow("caret in the middle") << "1234" << 2 << 2 << "F" << "12F34" << 3;
        QTest::newRow("whole text selected") << "12" << 0 << 2 << "0" << "0" << 1;
        QTest::newRow("no valid selection appends") << "12" << -1 << -1 << "e" << "12E" << 3;
        QTest::newRow("only the end negative appends") << "12" << 1 << -1 << "c" << "12C" << 3;
        QTest::newRow("selection past the end is clamped") << "ab" << 1 << 99 << "c" << "aC" << 2;
        QTest::newRow("several characters") << "1" << 1 << 1 << "ff:" << "1FF:" << 4;
    }
    void insertText()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        // The selection collapses to a caret behind the inserted text. For "1" with the caret at
        // 1, typing "ff:" puts it at 1 + 3 = 4.
        const EditableTextValue result = HexKeypad::inserted({text, start, end}, typed);
        QCOMPARE(result.text, expected);
        QCOMPARE(result.selectionStart, caret);
        QCOMPARE(result.selectionEnd, caret);
    }

    // With a range, just the range goes and the caret lands at its start: "12345" with 1 to 3
    // loses "23" and the caret is at 1. With a caret, the unit before it goes. Where there is
    // nothing to delete the value comes back untouched, including a selection of -1.
    void backspace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedStart");
        QTest::addColumn<int>("expectedEnd");
        QTest::newRow("empty field changes nothing") << "" << -1 << -1 << "" << -1 << -1;
        QTest::newRow("caret at 0 changes nothing") << "12" << 0 << 0 << "12" << 0 << 0;
        QTest::newRow("caret in the middle") << "1234" << 2 << 2 << "134" << 1 << 1;
        QTest::newRow("no valid selection deletes at the end") << "12" << -1 << -1 << "1" << 1 << 1;
        QTest::newRow("range removes exactly the range") << "12345" << 1 << 3 << "145" << 1 << 1;
        QTest::newRow("range past the end is clamped") << "1234" << 2 << 99 << "12" << 2 << 2;
        // The emoji takes two UTF-16 units, so the text has length 3. Deleting at 3 removes the
        // second unit and leaves the lone first one, 0xD83D, which is why the expected text is put
        // together from a QChar.
        QTest::newRow("one UTF-16 unit at a time") << QString::fromUtf8("a\xF0\x9F\x98\x80") << 3 << 3
                                                   << QString(u'a') + QChar(0xD83D) << 2 << 2;
    }
    void backspace()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, expected);
        QFETCH(int, expectedStart);
        QFETCH(int, expectedEnd);
        const EditableTextValue result = HexKeypad::backspaced({text, start, end});
        QCOMPARE(result.text, expected);
        QCOMPARE(result.selectionStart, expectedStart);
        QCOMPARE(result.selectionEnd, expectedEnd);
    }

    // A text set from code has no selection, so the next key lands at its end.
    void controllerTextFromCodeTakesKeysAtTheEnd()
    {
        TextController controller;
        // Puts the caret at 1 first, so that a setText which kept the old selection would show up
        // as "aFb" in place of "abF".
        controller.setValue({QStringLiteral("1234"), 1, 1});
        controller.setText(QStringLiteral("ab"));
        QCOMPARE(controller.selectionStart(), -1);
        HexKeypad::insertText(controller, QStringLiteral("f"));
        QCOMPARE(controller.text(), QStringLiteral("abF"));
        QCOMPARE(controller.selectionStart(), 3);
        HexKeypad::backspace(controller);
        QCOMPARE(controller.text(), QStringLiteral("ab"));
    }

    // Each press starts from "12" with the caret at the end. An accepted key, backspace included,
    // is to raise the changed signal once; a disabled keypad must neither edit the text nor
    // signal.
    void keypadPress_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("changes");
        QTest::newRow("enabled key") << true << "B" << "12B" << 1;
        QTest::newRow("enabled backspace") << true << backspaceKey() << "1" << 1;
        QTest::newRow("disabled key") << false << "B" << "12" << 0;
        QTest::newRow("disabled backspace") << false << backspaceKey() << "12" << 0;
    }
    void keypadPress()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(int, changes);
        // Declared before the keypad, which is given a pointer to it, so the controller is
        // destroyed after the keypad.
        TextController controller;
        controller.setValue({QStringLiteral("12"), 2, 2});
        HexKeypadModel keypad;
        keypad.setController(&controller);
        keypad.setProperty("enabled", enabled);
        // The spy starts after the controller and the enabled flag are set, so signals from the
        // setup are not counted.
        QSignalSpy changed(&keypad, &HexKeypadModel::changed);
        keypad.press(key);
        QCOMPARE(controller.text(), expected);
        QCOMPARE(changed.count(), changes);
    }

    // Pins the layout as three rows of six keys. Backspace is an ordinary entry, the last one of
    // the third row.
    void keypadRows()
    {
        const QList<QStringList> rows = HexKeypad::rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].join(QString()), QStringLiteral("ABCDEF"));
        QCOMPARE(rows[1].join(QString()), QStringLiteral("123456"));
        QCOMPARE(rows[2].join(QString()), QStringLiteral("789:0") + backspaceKey());
    }

    // Hyphens, colons and dots pass along with the hexadecimal digits, so IPv6, MAC and IPv4
    // addresses can be typed. The filter keeps the case of letters; turning them to upper case
    // belongs to the keypad.
    void hexFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");
        QTest::newRow("g is dropped") << "g" << 1 << "" << 0;
        QTest::newRow("IPv6 whole") << "fe80::1" << 7 << "fe80::1" << 7;
        QTest::newRow("MAC with hyphens whole") << "00-1A-2B" << 8 << "00-1A-2B" << 8;
        QTest::newRow("dots pass") << "10.0.0.1" << 8 << "10.0.0.1" << 8;
        QTest::newRow("space and slash dropped") << "a b/c" << 5 << "abc" << 3;
        // The caret moves back by the number of dropped characters before it: "g" and "/" stand
        // before position 4, so it ends at 4 - 2 = 2, between "2" and "3".
        QTest::newRow("caret follows kept text") << "12g/34" << 4 << "1234" << 2;
        // The text is still filtered, but a position of -1 must not be turned into a real caret.
        QTest::newRow("no valid selection stays") << "1 2" << -1 << "12" << -1;
    }
    void hexFilter()
    {
        QFETCH(QString, typed);
        QFETCH(int, caret);
        QFETCH(QString, expected);
        QFETCH(int, expectedCaret);
        // The old value is empty and the limit is passed as -1, so what these short texts lose is
        // lost to the filter.
        const EditableTextValue result
            = AppTextInput::applyEdit({}, {typed, caret, caret}, HexKeypad::hexInputFormatters(), -1);
        QCOMPARE(result.text, expected);
        QCOMPARE(result.selectionStart, expectedCaret);
        QCOMPARE(result.selectionEnd, expectedCaret);
    }

    // When the field has room, the new text is cut to the limit. When it is already full, the old
    // text stays: typing "5" into the middle of "1234" gives "12534", and a plain cut would yield
    // "1253" and lose the "4".
    void lengthLimit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("within the limit") << "12" << "123" << "123";
        QTest::newRow("paste is cut at the limit") << "12" << "12345" << "1234";
        QTest::newRow("full field keeps its text") << "1234" << "12534" << "1234";
        // The nine typed characters filter down to "12345" and are then cut to "1234". Cutting
        // first would leave "1g2g", and so just "12".
        QTest::newRow("filters run before the limit") << "" << "1g2g3g4g5" << "1234";
    }
    void lengthLimit()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const QList<TextInputFilter> digits{TextInputFilter::allow(QStringLiteral("[0-9]"))};
        const int caret = int(typed.size());
        const EditableTextValue result
            = AppTextInput::applyEdit({before, int(before.size()), int(before.size())}, {typed, caret, caret}, digits, 4);
        QCOMPARE(result.text, expected);
        // The caret is handed in at the end of the typed text, up to 9 here, and has to be brought
        // back inside the shortened one.
        QVERIFY(result.selectionEnd <= 4);
    }

    // The limit is 5 in each row. The room is the limit less the text that stays: with length 4
    // and 1 to 3 selected, 2 units stay and 3 may come in, so "xyzw" becomes "xyz". The columns at
    // and until give the range to be replaced.
    void cappedPaste_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("incoming");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("until");
        QTest::addColumn<QString>("part");
        QTest::newRow("fits whole") << 2 << 1 << 1 << -1 << "xyz" << 1 << 1 << "xyz";
        QTest::newRow("cut at the caret") << 2 << 1 << 1 << -1 << "xyzw" << 1 << 1 << "xyz";
        QTest::newRow("replaced selection makes room") << 4 << 1 << 3 << -1 << "xyzw" << 1 << 3 << "xyz";
        // A selection made from right to left arrives with start above end and is put in order, so
        // 3 to 1 is planned as 1 to 3.
        QTest::newRow("backward selection") << 4 << 3 << 1 << -1 << "xyzw" << 1 << 3 << "xyz";
        QTest::newRow("no caret yet appends") << 2 << -1 << -1 << -1 << "xyzw" << 2 << 2 << "xyz";
        // A position of 0 or more would take the place of the selection. Here nothing is replaced,
        // the 4 units stay, and there is room for one.
        QTest::newRow("a pointer position drops the selection") << 4 << 0 << 4 << 2 << "xyzw" << 2 << 2 << "x";
        QTest::newRow("full field takes nothing") << 5 << 5 << 5 << -1 << "x" << 5 << 5 << "";
        // The room would be 5 - 9 = -4, which must count as none and not as a length.
        QTest::newRow("over-full field takes nothing") << 9 << 9 << 9 << -1 << "x" << 9 << 9 << "";
        // The room is 2 units, but the second would be the first half of the emoji. The cut
        // therefore falls one unit earlier and leaves "a".
        QTest::newRow("never half a surrogate pair") << 3 << 3 << 3 << -1 << QStringLiteral("a\U0001F600") << 3 << 3 << "a";
    }
    void cappedPaste()
    {
        QFETCH(int, length);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, position);
        QFETCH(QString, incoming);
        QFETCH(int, at);
        QFETCH(int, until);
        QFETCH(QString, part);
        // The plan works from the field's length and selection; the field's text itself is not
        // passed.
        const auto insertion = TextInputGuard::plan(length, start, end, position, incoming, 5);
        QCOMPARE(insertion.start, at);
        QCOMPARE(insertion.end, until);
        QCOMPARE(insertion.part, part);
        // The flag must be set exactly when something was left out, and so stay false for the row
        // that fits whole.
        QCOMPARE(insertion.cut, part != incoming);
    }

    void freeTextCap()
    {
        QCOMPARE(AppTextInput::effectiveLimit(-1), AppTextInput::kFreeTextLimit);
        QCOMPARE(AppTextInput::effectiveLimit(20), 20);
        // Only the part that can be kept is copied, however long the clipboard.
        const QString book(10'000'000, u'a');
        // The field already holds 7 units with the caret at the end, so the part may be 7 short of
        // the limit. The text counts as cut as long as kFreeTextLimit is below 10,000,007.
        const auto insertion = TextInputGuard::plan(7, 7, 7, -1, book, AppTextInput::kFreeTextLimit);
        QVERIFY(insertion.cut);
        QCOMPARE(insertion.part.size(), AppTextInput::kFreeTextLimit - 7);
    }

    // A maximum of 0 means unlimited lines. The line count decides only when no type is given: a
    // given text keyboard stays a text keyboard even with unlimited lines.
    void keyboardType_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("maximumLines");
        QTest::addColumn<int>("expected");
        QTest::newRow("one line, none given") << int(AppTextInput::KeyboardUnset) << 1 << int(AppTextInput::KeyboardText);
        QTest::newRow("unlimited lines, none given") << int(AppTextInput::KeyboardUnset) << 0 << int(AppTextInput::KeyboardMultiline);
        QTest::newRow("three lines, none given") << int(AppTextInput::KeyboardUnset) << 3 << int(AppTextInput::KeyboardMultiline);
        QTest::newRow("given number on one line") << int(AppTextInput::KeyboardNumber) << 1 << int(AppTextInput::KeyboardNumber);
        QTest::newRow("given text on many lines") << int(AppTextInput::KeyboardText) << 0 << int(AppTextInput::KeyboardText);
    }
    void keyboardType()
    {
        QFETCH(int, given);
        QFETCH(int, maximumLines);
        QFETCH(int, expected);
        // The QML form passes none through unchanged, as every other type.
        QCOMPARE(AppTextInput::instance()->effectiveKeyboardType(given), given);
        // On the C++ side "none given" is an empty optional, and in the QML form it is the value
        // KeyboardUnset, so the column is translated here.
        const auto type = given == AppTextInput::KeyboardUnset ? std::nullopt
                                                               : std::optional(AppTextInput::KeyboardType(given));
        QCOMPARE(AppTextInput::effectiveKeyboardType(type), type);
        QCOMPARE(int(AppTextInput::keyboardTypeFor(AppTextInput::effectiveKeyboardType(type), maximumLines)), expected);
    }

    // Predictive text stays off for both a one-line and a multi-line field. The multi-line hint
    // follows the keyboard type, and the upper-case hint follows the capitalization: it is set for
    // CapitalizationNone and absent for CapitalizationSentences.
    void inputMethodHintsKeepFixedSettings()
    {
        const Qt::InputMethodHints text = AppTextInput::inputMethodHints(AppTextInput::KeyboardText, AppTextInput::CapitalizationNone);
        QVERIFY(text.testFlag(Qt::ImhNoPredictiveText));
        QVERIFY(text.testFlag(Qt::ImhSensitiveData));
        QVERIFY(text.testFlag(Qt::ImhNoAutoUppercase));
        QVERIFY(!text.testFlag(Qt::ImhMultiLine));
        const Qt::InputMethodHints lines = AppTextInput::inputMethodHints(AppTextInput::KeyboardMultiline, AppTextInput::CapitalizationSentences);
        QVERIFY(lines.testFlag(Qt::ImhMultiLine));
        QVERIFY(lines.testFlag(Qt::ImhNoPredictiveText));
        QVERIFY(!lines.testFlag(Qt::ImhNoAutoUppercase));
    }

    // The line count is held between the minimum and the maximum, and a maximum of 0 sets no upper
    // bound. So 9 lines with 3 to 5 show 5, and 9 lines with 1 to 0 show 9.
    void visibleLines_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("minimumLines");
        QTest::addColumn<int>("maximumLines");
        QTest::addColumn<int>("expected");
        QTest::newRow("short text fills the minimum") << 1 << 3 << 5 << 3;
        QTest::newRow("long text stops at the maximum") << 9 << 3 << 5 << 5;
        QTest::newRow("unlimited grows") << 9 << 1 << 0 << 9;
        QTest::newRow("empty still one line") << 0 << 1 << 1 << 1;
    }
    void visibleLines()
    {
        QFETCH(int, lineCount);
        QFETCH(int, minimumLines);
        QFETCH(int, maximumLines);
        QFETCH(int, expected);
        QCOMPARE(AppTextInput::visibleLineCount(lineCount, minimumLines, maximumLines), expected);
    }

    // In a multi-line field the default action stands for a new line and does not submit; an
    // explicit Done does. The focus move is worked out from the action alone, which is why the row
    // that does not submit still expects FocusCleared.
    void enterAndFocus_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("submits");
        QTest::addColumn<int>("move");
        QTest::newRow("one line, default action") << false << int(Qt::EnterKeyDefault) << true << int(AppTextInput::FocusCleared);
        QTest::newRow("one line, next") << false << int(Qt::EnterKeyNext) << true << int(AppTextInput::FocusNext);
        QTest::newRow("many lines, default is a new line") << true << int(Qt::EnterKeyDefault) << false << int(AppTextInput::FocusCleared);
        QTest::newRow("many lines, done submits") << true << int(Qt::EnterKeyDone) << true << int(AppTextInput::FocusCleared);
    }
    void enterAndFocus()
    {
        QFETCH(bool, multiLine);
        QFETCH(int, action);
        QFETCH(bool, submits);
        QFETCH(int, move);
        QCOMPARE(AppTextInput::enterSubmits(multiLine, Qt::EnterKeyType(action)), submits);
        QCOMPARE(int(AppTextInput::focusMoveAfterSubmit(Qt::EnterKeyType(action))), move);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestTextInput)
#include "tst_text_input.moc"
