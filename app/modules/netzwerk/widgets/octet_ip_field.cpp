#include "octet_ip_field.h"

#include <QStringList>

OctetIpController::OctetIpController(const std::optional<QString> &dotted, const Preset &preset, QObject *parent)
    : OctetIpController(IPv4::tryParse(dotted), preset, parent)
{
}

OctetIpController::OctetIpController(const std::optional<IPv4> &ip, const Preset &preset, QObject *parent)
    : QObject(parent)
{
    for (int i = 0; i < 4; ++i) {
        m_boxes[size_t(i)] = new TextController(this);
        connect(m_boxes[size_t(i)], &TextController::changed, this, &OctetIpController::changed);
    }
    if (ip) {
        write(*ip);
    } else {
        for (int i = 0; i < 4; ++i) {
            if (const auto octet = preset[size_t(i)])
                m_boxes[size_t(i)]->setText(QString::number(*octet));
        }
    }
    for (int i = 0; i < 4; ++i)
        m_opened[size_t(i)] = boxText(i).trimmed();
}

TextController *OctetIpController::box(int index) const
{
    return index >= 0 && index < 4 ? m_boxes[size_t(index)] : nullptr;
}

QString OctetIpController::boxText(int index) const
{
    const TextController *b = box(index);
    return b ? b->text() : QString();
}

QString OctetIpController::text() const
{
    QStringList parts;
    for (const TextController *b : m_boxes) {
        const QString part = b->text().trimmed();
        if (part.isEmpty())
            return {};
        parts.append(part);
    }
    return parts.join(u'.');
}

bool OctetIpController::isEmpty() const
{
    for (const TextController *b : m_boxes) {
        if (!b->text().trimmed().isEmpty())
            return false;
    }
    return true;
}

std::optional<IPv4> OctetIpController::tryParse() const
{
    return IPv4::tryParse(text());
}

std::optional<IPv4> OctetIpController::tryParseIfFilled() const
{
    return isEmpty() ? std::nullopt : tryParse();
}

bool OctetIpController::partlyTyped() const
{
    if (isEmpty() || tryParse())
        return false;
    for (int i = 0; i < 4; ++i) {
        if (boxText(i).trimmed() != m_opened[size_t(i)])
            return true;
    }
    return false;
}

void OctetIpController::write(IPv4 ip)
{
    const uint32_t v = ip.value();
    for (int i = 0; i < 4; ++i)
        setBox(i, QString::number((v >> (8 * (3 - i))) & 0xFFu), false);
}

void OctetIpController::clear()
{
    for (TextController *b : m_boxes)
        b->setValue({QString(), 0, 0});
}

void OctetIpController::setBox(int index, const QString &text, bool cursorAtEnd)
{
    TextController *b = m_boxes[size_t(index)];
    if (cursorAtEnd)
        b->setValue({text, int(text.size()), int(text.size())});
    else
        b->setText(text);
}

QString OctetIpController::normalizeBox(const QString &typed)
{
    QString digits;
    for (const QChar c : typed) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    digits.truncate(3);
    if (!digits.isEmpty() && digits.toInt() > 255)
        digits = QStringLiteral("255");
    return digits;
}

bool OctetIpController::boxEdited(int index, const QString &text)
{
    if (index < 0 || index > 3)
        return false;
    const QString result = normalizeBox(text);
    if (result != m_boxes[size_t(index)]->text())
        setBox(index, result, true);
    return result.size() == 3 && index < 3;
}
