#pragma once

#include "modules/tools/models/pass_calc.h"
#include "widgets/text_controller.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <array>

// The exam-pass calculator: six score fields and the track, evaluated on every change and kept
// as a draft that is written 350 ms after the last change, and at the latest when the page closes.
class PassCalculatorScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(QString track READ track WRITE setTrack NOTIFY changed)
    // Field controllers by key: "ap1", "doku", "oral", "areaA", "areaB", "wiso".
    Q_PROPERTY(QVariantMap fields READ fields CONSTANT)
    // Row labels by the same keys, with their weights, for the current track and language.
    Q_PROPERTY(QVariantMap labels READ labels NOTIFY changed)
    Q_PROPERTY(QString neededChip READ neededChip NOTIFY changed)
    Q_PROPERTY(QString ap1GradeLine READ ap1GradeLine NOTIFY changed)
    Q_PROPERTY(QString totalLine READ totalLine NOTIFY changed)
    Q_PROPERTY(QString teil2Line READ teil2Line NOTIFY changed)
    Q_PROPERTY(QString ausreichendLine READ ausreichendLine NOTIFY changed)
    Q_PROPERTY(bool hasUngenuegend READ hasUngenuegend NOTIFY changed)
    // "passed", "failed" or "open".
    Q_PROPERTY(QString verdict READ verdict NOTIFY changed)
    Q_PROPERTY(QString verdictText READ verdictText NOTIFY changed)

public:
    static constexpr int kSaveDelayMs = 350;
    static const QStringList &keys();

    explicit PassCalculatorScreenModel(QObject *parent = nullptr);
    ~PassCalculatorScreenModel() override;

    bool loaded() const { return m_loaded; }
    QString track() const { return m_track == PassCalcTrack::fisi ? QStringLiteral("fisi") : QStringLiteral("ae"); }
    void setTrack(const QString &track);
    QVariantMap fields() const;
    TextController *field(const QString &key) const;
    QVariantMap labels() const;

    QString neededChip() const;
    QString ap1GradeLine() const;
    QString totalLine() const;
    QString teil2Line() const;
    QString ausreichendLine() const;
    bool hasUngenuegend() const { return evaluation().hasUngenuegend; }
    QString verdict() const;
    QString verdictText() const;

    Q_INVOKABLE void clear();
    bool savePending() const { return m_saveTimer.isActive(); }

    // A field's text as a score: "," reads as ".", clamped to 0 to 100; empty or unreadable: none.
    static OptScore parse(const QString &text);
    // A stored score as field text: whole values without decimals, others with one.
    static QString fmt(OptScore score);
    // One decimal, a trailing ".0" dropped.
    static QString fmtPts(double value);

Q_SIGNALS:
    void loadedChanged();
    void changed();

private:
    QCoro::Task<void> load();
    void apply(const PassCalcDraft &draft);
    void onFieldChanged(int index);
    void scheduleSave();
    void persist();
    PassCalcDraft currentDraft() const;
    OptScore score(int index) const;
    PassCalcEvaluation evaluation() const;
    static QString language();

    std::array<TextController *, 6> m_fields{};
    std::array<QString, 6> m_texts;
    PassCalcTrack m_track = PassCalcTrack::ae;
    bool m_loaded = false;
    QTimer m_saveTimer;
};
