#pragma once

#include "l10n/localized_text.h"
#include "utils/app_singleton.h"

#include "widgets/text_controller.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

// An input filter that keeps only the parts of an edit that match its pattern (a character
// class keeps matching characters), applied to typed and pasted text alike.
struct TextInputFilter {
    Q_GADGET
    QML_VALUE_TYPE(textInputFilter)
    Q_PROPERTY(QString pattern READ pattern CONSTANT)

public:
    TextInputFilter() = default;
    static TextInputFilter allow(const QString &pattern);

    QString pattern() const { return m_regex.pattern(); }
    bool isValid() const { return !m_regex.pattern().isEmpty() && m_regex.isValid(); }
    // The value with every unmatched part removed; the selection moves with the kept text.
    EditableTextValue apply(const EditableTextValue &value) const;

    bool operator==(const TextInputFilter &other) const { return m_regex == other.m_regex; }

private:
    QRegularExpression m_regex;
};

// How the field's border, label and helper lines are drawn. Colours left transparent take
// the theme's.
class InputDecoration : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labelText MEMBER m_labelText NOTIFY changed)
    Q_PROPERTY(QString hintText MEMBER m_hintText NOTIFY changed)
    Q_PROPERTY(QString helperText MEMBER m_helperText NOTIFY changed)
    Q_PROPERTY(QString errorText MEMBER m_errorText NOTIFY changed)
    Q_PROPERTY(QString counterText MEMBER m_counterText NOTIFY changed)
    Q_PROPERTY(QString prefixText MEMBER m_prefixText NOTIFY changed)
    Q_PROPERTY(QString suffixText MEMBER m_suffixText NOTIFY changed)
    Q_PROPERTY(QQmlComponent *prefixIcon MEMBER m_prefixIcon NOTIFY changed)
    Q_PROPERTY(QQmlComponent *suffixIcon MEMBER m_suffixIcon NOTIFY changed)
    Q_PROPERTY(Border border MEMBER m_border NOTIFY changed)
    Q_PROPERTY(bool filled MEMBER m_filled NOTIFY changed)
    Q_PROPERTY(QColor fillColor MEMBER m_fillColor NOTIFY changed)
    Q_PROPERTY(bool dense MEMBER m_dense NOTIFY changed)
    Q_PROPERTY(QColor borderColor MEMBER m_borderColor NOTIFY changed)
    Q_PROPERTY(QColor focusedBorderColor MEMBER m_focusedBorderColor NOTIFY changed)

public:
    enum Border { Underline, Outline, NoBorder };
    Q_ENUM(Border)

    explicit InputDecoration(QObject *parent = nullptr) : QObject(parent) {}

Q_SIGNALS:
    void changed();

private:
    QString m_labelText, m_hintText, m_helperText, m_errorText, m_counterText;
    QString m_prefixText, m_suffixText;
    QQmlComponent *m_prefixIcon = nullptr;
    QQmlComponent *m_suffixIcon = nullptr;
    Border m_border = Underline;
    bool m_filled = false;
    QColor m_fillColor = Qt::transparent;
    bool m_dense = false;
    QColor m_borderColor = Qt::transparent;
    QColor m_focusedBorderColor = Qt::transparent;
};

// The input rules shared by the text fields: keyboard kinds, input-method settings, the edit
// filter chain and the line count. In QML a singleton with the same calls.
class AppTextInput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList hexInputFormatters READ hexInputFormattersForQml CONSTANT)

public:
    // KeyboardUnset stands for "no keyboard type given".
    enum KeyboardType {
        KeyboardUnset = -1,
        KeyboardText,
        KeyboardMultiline,
        KeyboardNumber,
        KeyboardDecimal,
        KeyboardPhone,
        KeyboardEmail,
        KeyboardUrl,
    };
    Q_ENUM(KeyboardType)

    enum Capitalization { CapitalizationNone, CapitalizationWords, CapitalizationSentences, CapitalizationCharacters };
    Q_ENUM(Capitalization)

    // What the field does with the focus after Enter submitted it.
    enum FocusMove { FocusStays, FocusNext, FocusPrevious, FocusCleared };
    Q_ENUM(FocusMove)

    static AppTextInput *instance();
    friend class AppSingleton<AppTextInput>;
    static AppTextInput *create(QQmlEngine *, QJSEngine *);

    // The keyboard type a field asks for, unchanged; none stays none.
    static std::optional<KeyboardType> effectiveKeyboardType(std::optional<KeyboardType> type) { return type; }
    // The given type, or for none the text keyboard on a one-line field and the multi-line
    // keyboard otherwise (maximumLines <= 0 is unlimited).
    static KeyboardType keyboardTypeFor(std::optional<KeyboardType> given, int maximumLines);
    // The input-method hints of a field: its keyboard plus the fixed settings (no
    // autocorrection, suggestions, prediction or learning from what is typed).
    static Qt::InputMethodHints inputMethodHints(KeyboardType type, Capitalization capitalization);

    // The cap of a field given no length of its own. Text is laid out as it arrives, so a field
    // without a cap freezes the window on a pasted book; the SQL runner takes statements up to
    // this length, and no code, console or free-text input here needs more.
    static constexpr int kFreeTextLimit = 100000;
    // The cap of a one-line field given no length of its own: an answer, a name, a command line.
    // A one-line editor lays out its whole text on every key, so a book in it makes each key slow.
    static constexpr int kLineTextLimit = 500;
    // The cap of a one-line number field (a number keyboard): the longest binary number with
    // its group blanks fits.
    static constexpr int kNumberTextLimit = 80;
    // A field's limit: its own length, or, when it gives none (< 0), the cap of its kind: the
    // free-text cap for more lines, else the number or the line cap.
    static int effectiveLimit(int maximumLength, bool multiLine = true, int keyboardType = KeyboardUnset);
    // The message after a paste, drop or input was cut at `limit` (TextInputGuard cuts them).
    static LocalizedText pasteShortenedMessage(int limit);

    // Typed or pasted text through the filters in order, then the length limit (< 0: none).
    static EditableTextValue applyEdit(const EditableTextValue &oldValue, const EditableTextValue &newValue,
                                       const QList<TextInputFilter> &filters, int maximumLength);
    static QList<TextInputFilter> filtersFrom(const QVariantList &list);

    // Lines a field shows for its content: between the minimum and the maximum (<= 0: unlimited).
    static int visibleLineCount(int lineCount, int minimumLines, int maximumLines);
    // Whether Enter submits instead of starting a new line.
    static bool enterSubmits(bool multiLine, Qt::EnterKeyType action);
    static FocusMove focusMoveAfterSubmit(Qt::EnterKeyType action);

    // QML forms of the rules above; keyboard types as ints, KeyboardUnset for none.
    Q_INVOKABLE int effectiveKeyboardType(int type) const;
    Q_INVOKABLE TextInputFilter allow(const QString &pattern) const { return TextInputFilter::allow(pattern); }
    Q_INVOKABLE void insertText(TextController *controller, const QString &text) const;
    Q_INVOKABLE void backspace(TextController *controller) const;
    QVariantList hexInputFormattersForQml() const;

private:
    AppTextInput() = default;
};
