/*
 * Declares the models behind four calculator pages and the base that gives them one change signal,
 * field creation and the current language. Each page exposes its text fields as constant pointers
 * whose content changes, and its results as read-only properties that are read again on the
 * signal. Three pages keep no results and derive them in their getters. The electrical page does
 * keep state, since it has to tell typed values from the one it computed.
 */
#pragma once

#include "modules/tools/models/raid_calc.h"
#include "widgets/text_controller.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <functional>
#include <QtQml/qqmlregistration.h>

// What the unit calculators share: their fields recompute the page on every edit, and the
// texts follow the interface language.
class CalculatorScreenBase : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit CalculatorScreenBase(QObject *parent);

Q_SIGNALS:
    // Serves as the notifier for the changing properties of all derived pages, so one emission
    // makes every binding to them read again.
    void changed();

protected:
    // Can be called from a derived constructor's initializer list, because the base is already
    // complete at that point.
    TextController *addField(const QString &text = {});
    static QString language();
    // For rewriting a field from its own change signal: the field ignores controller changes
    // while it is still handing its edit over, so the rewrite waits for the next turn.
    void later(std::function<void()> fn);
};

// Transfer time of a file over a line.
class DownloadTimeCalculatorScreenModel : public CalculatorScreenBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextController *size READ size CONSTANT)
    Q_PROPERTY(TextController *speed READ speed CONSTANT)
    Q_PROPERTY(int sizeExp READ sizeExp WRITE setSizeExp NOTIFY changed)
    Q_PROPERTY(int speedExp READ speedExp WRITE setSpeedExp NOTIFY changed)
    Q_PROPERTY(QStringList sizeUnits READ sizeUnits CONSTANT)
    Q_PROPERTY(QStringList speedUnits READ speedUnits CONSTANT)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(QString resultTime READ resultTime NOTIFY changed)
    Q_PROPERTY(QString exactLine READ exactLine NOTIFY changed)

public:
    explicit DownloadTimeCalculatorScreenModel(QObject *parent = nullptr);
    TextController *size() const { return m_size; }
    TextController *speed() const { return m_speed; }
    int sizeExp() const { return m_sizeExp; }
    int speedExp() const { return m_speedExp; }
    void setSizeExp(int exp);
    void setSpeedExp(int exp);
    QStringList sizeUnits() const;
    QStringList speedUnits() const;
    QString message() const;
    bool hasResult() const;
    QString resultTime() const;
    QString exactLine() const;
    Q_INVOKABLE void clear();

private:
    // Both fields are children of the page, which owns them; the pointers stay the same for its
    // whole life, as the CONSTANT properties require.
    TextController *m_size;
    TextController *m_speed;
    // Position in sizeUnits(), kept within 0 to 4 by the setter.
    int m_sizeExp = 2;
    int m_speedExp = 2;
};

// Gross and net capacity of a RAID array.
class RaidCalculatorScreenModel : public CalculatorScreenBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextController *count READ count CONSTANT)
    Q_PROPERTY(TextController *sizeField READ sizeField CONSTANT)
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY changed)
    Q_PROPERTY(QStringList levels READ levels CONSTANT)
    Q_PROPERTY(int unit READ unit WRITE setUnit NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(QString gross READ gross NOTIFY changed)
    Q_PROPERTY(QString net READ net NOTIFY changed)
    Q_PROPERTY(QString formula READ formula NOTIFY changed)

public:
    explicit RaidCalculatorScreenModel(QObject *parent = nullptr);
    TextController *count() const { return m_count; }
    TextController *sizeField() const { return m_size; }
    // Returns the numeric value of the enum, while setLevel() takes a position in
    // RaidLevelX::all(). The two agree only as long as that list follows the enum values.
    int level() const { return int(m_level); }
    void setLevel(int level);
    QStringList levels() const;
    int unit() const { return m_unit; }
    void setUnit(int unit);
    QString message() const;
    bool hasResult() const;
    QString gross() const;
    QString net() const;
    QString formula() const;
    Q_INVOKABLE void clear();

private:
    // Either message is set, or both numbers are, or everything is empty because an input is still
    // blank.
    struct Outcome {
        QString message;
        std::optional<qint64> gross;
        std::optional<qint64> net;
    };
    // Runs again for each getter call and stores nothing, so no result can be left over from
    // earlier inputs.
    Outcome evaluate() const;

    TextController *m_count;
    TextController *m_size;
    // Must match the level that clear() restores.
    RaidLevel m_level = RaidLevel::raid5;
    int m_unit = 0;  // 0 GB, 1 TB
};

// Image file size from print size, DPI and colour depth.
class ImageSizeCalculatorScreenModel : public CalculatorScreenBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextController *length READ length CONSTANT)
    Q_PROPERTY(TextController *width READ width CONSTANT)
    Q_PROPERTY(TextController *dpi READ dpi CONSTANT)
    Q_PROPERTY(int depth READ depth WRITE setDepth NOTIFY changed)
    Q_PROPERTY(QList<int> depths READ depths CONSTANT)
    Q_PROPERTY(int unitExp READ unitExp WRITE setUnitExp NOTIFY changed)
    Q_PROPERTY(QStringList unitChoices READ unitChoices CONSTANT)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(QString rounded READ rounded NOTIFY changed)
    Q_PROPERTY(QString exactLine READ exactLine NOTIFY changed)

public:
    explicit ImageSizeCalculatorScreenModel(QObject *parent = nullptr);
    TextController *length() const { return m_length; }
    TextController *width() const { return m_width; }
    TextController *dpi() const { return m_dpi; }
    int depth() const { return m_depth; }
    void setDepth(int depth);
    // Serves as both the list offered to the page and the check in setDepth(), so a new depth is
    // added here alone.
    QList<int> depths() const { return {1, 2, 4, 8, 16, 24, 32}; }
    int unitExp() const { return m_unitExp; }
    void setUnitExp(int exp);
    QStringList unitChoices() const;
    QString message() const;
    bool hasResult() const;
    QString rounded() const;
    QString exactLine() const;
    Q_INVOKABLE void clear();

private:
    TextController *m_length;
    TextController *m_width;
    TextController *m_dpi;
    // This value has to be one of depths(), and clear() sets the same one.
    int m_depth = 24;
    int m_unitExp = 2;
};

// Two of U, I, R (or P, U, I) in, the third out.
class UriPuiConverterScreenModel : public CalculatorScreenBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(TextController *a READ a CONSTANT)
    Q_PROPERTY(TextController *b READ b CONSTANT)
    Q_PROPERTY(TextController *c READ c CONSTANT)
    // Per key "a", "b", "c": label, unit, symbol.
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY changed)
    Q_PROPERTY(QString computedKey READ computedKey NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString formulaLine READ formulaLine NOTIFY changed)

public:
    explicit UriPuiConverterScreenModel(QObject *parent = nullptr);
    QString mode() const { return m_pui ? QStringLiteral("pui") : QStringLiteral("uri"); }
    void setMode(const QString &mode);
    TextController *a() const { return m_fields[0]; }
    TextController *b() const { return m_fields[1]; }
    TextController *c() const { return m_fields[2]; }
    QVariantMap fields() const;
    // Maps slot 0, 1 or 2 to "a", "b" or "c"; a negative slot means nothing is computed and gives
    // an empty key.
    QString computedKey() const { return m_computed < 0 ? QString() : QString(QChar(u'a' + m_computed)); }
    QString error() const { return m_error; }
    QString formulaLine() const;
    QStringList enteredKeys() const;
    Q_INVOKABLE void clear();

private:
    // Handles user edits only; the page's own writes are filtered out before it is called.
    void onChanged(int key);
    void recompute();
    void write(int key, const QString &text);

    std::array<TextController *, 3> m_fields{};
    // Last known text of each field. Comparing against it tells a real edit from a mere move of
    // the selection, which arrives through the same signal.
    std::array<QString, 3> m_texts;
    // Slots the user filled, oldest first, without duplicates and with at most two left after an
    // edit is handled.
    QList<int> m_entered;
    // Slot holding the computed value, or -1 for none. It is not in m_entered once an edit has
    // been handled.
    int m_computed = -1;
    QString m_error;
    bool m_pui = false;
    // True only while write() is setting a field.
    bool m_writing = false;
};
