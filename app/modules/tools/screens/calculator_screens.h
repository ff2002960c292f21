/*
 * Declares the models that QML binds to for the pocket calculator, the number converter and the
 * subnetter. Text fields are exposed as constant TextController pointers whose content changes in
 * place, while results are properties that are read anew after the changed signal. A new piece of
 * state therefore has to end in that signal to become visible.
 */
#pragma once

#include "modules/tools/models/number_system.h"
#include "modules/tools/models/pocket_calculator.h"
#include "modules/tools/models/subnet_calc.h"
#include "unit_calculator_screens.h"

// The pocket calculator's keys and display.
class CalculatorScreenModel : public CalculatorScreenBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString display READ display NOTIFY changed)
    Q_PROPERTY(QString pendingLine READ pendingLine NOTIFY changed)
    Q_PROPERTY(QStringList keys READ keys CONSTANT)

public:
    explicit CalculatorScreenModel(QObject *parent = nullptr);
    QString display() const;
    QString pendingLine() const { return m_calc.pendingLine(); }
    QStringList keys() const;
    // "operator", "function" or "digit".
    Q_INVOKABLE QString keyGroup(const QString &key) const;
    Q_INVOKABLE void press(const QString &key);

private:
    PocketCalculator m_calc;
};

// One number typed in one system and shown in all three.
class NumberSystemCalculatorScreenModel : public CalculatorScreenBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextController *decimal READ decimal CONSTANT)
    Q_PROPERTY(TextController *binary READ binary CONSTANT)
    Q_PROPERTY(TextController *hex READ hex CONSTANT)
    // 0 decimal, 1 binary, 2 hexadecimal.
    Q_PROPERTY(int selectedBase READ selectedBase WRITE selectBase NOTIFY changed)

public:
    // Indexed by base. 256 binary and 64 hexadecimal digits both hold 256 bits, and 2^256 has 78
    // decimal digits.
    static constexpr int kMaxDigits[3] = {78, 256, 64};

    explicit NumberSystemCalculatorScreenModel(QObject *parent = nullptr);
    TextController *decimal() const { return m_fields[0]; }
    TextController *binary() const { return m_fields[1]; }
    TextController *hex() const { return m_fields[2]; }
    int selectedBase() const { return m_base; }
    // Keeps the number and converts the typed digits to the new base. Out-of-range values and the
    // current base are ignored.
    void selectBase(int base);
    QString typed() const { return m_typed; }
    Q_INVOKABLE void clear();

private:
    void onTyped(int base);
    void sync();
    std::optional<BigUInt> value() const;
    QString displayText(int base) const;

    // Index 0, 1 and 2 match the base numbers. The fields are children of the model, which deletes
    // them with itself.
    std::array<TextController *, 3> m_fields{};
    int m_base = 0;
    // Bare digits in base m_base, without grouping; the one source for what the three fields show.
    QString m_typed;
    // True while sync() writes to the fields, whose change signals are then ignored.
    bool m_writing = false;
};

// IPv4 and IPv6 subnets from address, prefix and (IPv4) the mask octets.
class SubnetterScreenModel : public CalculatorScreenBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(TextController *address READ address CONSTANT)
    Q_PROPERTY(TextController *prefix READ prefix CONSTANT)
    // Each "" or an octet value.
    Q_PROPERTY(QStringList maskOctets READ maskOctets NOTIFY changed)
    Q_PROPERTY(QStringList octetChoices READ octetChoices CONSTANT)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // [{label, value}], "—" for an empty value.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit SubnetterScreenModel(QObject *parent = nullptr);
    QString mode() const { return m_v6 ? QStringLiteral("v6") : QStringLiteral("v4"); }
    void setMode(const QString &mode);
    TextController *address() const { return m_address; }
    TextController *prefix() const { return m_prefix; }
    QStringList maskOctets() const;
    QStringList octetChoices() const;
    QString error() const;
    QVariantList rows() const;
    // index 0..3; an empty value empties it and the octets after it.
    Q_INVOKABLE void setMaskOctet(int index, const QString &value);
    Q_INVOKABLE void copy(const QString &value);
    Q_INVOKABLE void clear();

    // Both sanitizers run on each keystroke and so must let unfinished input such as "192.168."
    // through.
    static QString sanitizeIp(const QString &text, bool v6);
    static QString sanitizePrefix(const QString &text, bool v6);

private:
    void onAddressTyped();
    void onPrefixTyped();
    void applyPrefixToMask();
    QString maskText() const;
    QString prefixShown() const;
    // Sets text and caret together and does nothing when both already match. Without a caret the
    // present one is kept as far as the new text allows.
    void write(TextController *field, const QString &text, std::optional<int> caret = std::nullopt);
    void sync();

    TextController *m_address;
    TextController *m_prefix;
    QString m_addressText;
    QString m_prefixText;
    // -1 marks an unset octet. Otherwise a value from octetChoices(), with the mask kept
    // contiguous.
    std::array<int, 4> m_octets{-1, -1, -1, -1};
    bool m_v6 = false;
    bool m_writing = false;
    // The field texts last handled, which tell a real edit from a caret move. They may differ from
    // the cleaned texts above until the deferred correction has run.
    QString m_seenAddress;
    QString m_seenPrefix;
};
