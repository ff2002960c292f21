#pragma once

#include "modules/netzwerk/models/ip_address.h"
#include "widgets/text_controller.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

// The four boxes of one IPv4 input in the device editors, most significant octet first. The
// editor that opens a dialog creates it and reads it after the dialog has closed.
class OctetIpController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the device editors.")
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)

public:
    using Preset = std::array<std::optional<int>, 4>;
    static constexpr Preset kDefaultPreset{192, 168, std::nullopt, std::nullopt};
    static constexpr Preset kNoPreset{};

    // A readable `dotted` fills the boxes; otherwise each box takes its preset octet or stays empty.
    explicit OctetIpController(const std::optional<QString> &dotted = std::nullopt, const Preset &preset = kDefaultPreset,
                               QObject *parent = nullptr);
    OctetIpController(const std::optional<IPv4> &ip, const Preset &preset, QObject *parent = nullptr);

    Q_INVOKABLE TextController *box(int index) const;
    QString boxText(int index) const;

    // The four trimmed boxes joined by "."; empty as soon as one box is empty.
    QString text() const;
    bool isEmpty() const;
    std::optional<IPv4> tryParse() const;
    std::optional<IPv4> tryParseIfFilled() const;
    // Some boxes typed and no address readable, other than the preset it opened with (an
    // untouched "192.168" stands for no address).
    bool partlyTyped() const;
    void write(IPv4 ip);
    Q_INVOKABLE void clear();

    // What a box keeps of an edit: digits only, at most three, capped at 255.
    static QString normalizeBox(const QString &typed);
    // A box was edited to `text` (after the field's filters). Rewrites the box when the text had
    // to change and tells whether the focus moves on to the next box.
    Q_INVOKABLE bool boxEdited(int index, const QString &text);

Q_SIGNALS:
    void changed();

private:
    void setBox(int index, const QString &text, bool cursorAtEnd);

    std::array<TextController *, 4> m_boxes{};
    std::array<QString, 4> m_opened;
};
