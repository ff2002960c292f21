#pragma once

#include "services/quiz_assets.h"

#include <QByteArray>
#include <QDebug>
#include <QHash>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// English and Spanish overlays of German texts, one asset file of a JSON array a language
// ("<stem>_en.json", "<stem>_es.json"), each element an object with an "id". German is the
// fallback for every missing piece.
namespace OverlayJson {

// A member as text: a string as it stands, any other value as its JSON; none when missing or null.
std::optional<QString> textOf(const nlohmann::ordered_json &object, const char *key);

// The id-to-overlay map of one file's content, each object with a non-empty "id" read by `read`;
// throws on invalid JSON or a non-array.
template <class Overlay, class Read>
QHash<QString, Overlay> parse(const QByteArray &json, Read read)
{
    const auto document = nlohmann::ordered_json::parse(json.constData(), json.constData() + json.size());
    if (!document.is_array())
        throw std::runtime_error("not a JSON array");
    QHash<QString, Overlay> overlays;
    for (const auto &element : document) {
        if (!element.is_object())
            continue;
        const QString id = textOf(element, "id").value_or(QString());
        if (id.isEmpty())
            continue;
        overlays.insert(id, read(element));
    }
    return overlays;
}

} // namespace OverlayJson

// The overlays of the languages loaded so far, by language and id.
template <class Overlay>
class OverlayStore {
public:
    using Parse = QHash<QString, Overlay> (*)(const QByteArray &json);

    // `logName` and `what` name the store and its overlays in the log ("SqlI18n", "task").
    OverlayStore(QString stem, QString logName, QString what)
        : m_stem(std::move(stem)), m_logName(std::move(logName)), m_what(std::move(what))
    {
    }

    // Loads every language not tried yet; a file that cannot be read leaves German texts.
    void ensureLoaded(Parse parse)
    {
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("es")}) {
            if (m_overlays.contains(language))
                continue;
            try {
                const auto overlays = parse(QuizAssets::read(QStringLiteral("%1_%2.json").arg(m_stem, language)));
                m_overlays.insert(language, overlays);
                qDebug().noquote() << QStringLiteral("%1: loaded %2 %3 %4 overlays").arg(m_logName).arg(overlays.size()).arg(language, m_what);
            } catch (const std::exception &error) {
                m_overlays.insert(language, {});
                qDebug().noquote() << QStringLiteral("%1: no %2 overlay (%3) – using German texts")
                                          .arg(m_logName, language, QString::fromUtf8(error.what()));
            }
        }
    }

    // The overlay of the id in the language; none for German, for what was not loaded and for an
    // overlay without a title.
    const Overlay *find(const QString &languageCode, const QString &id) const
    {
        if (languageCode == QLatin1String("de"))
            return nullptr;
        const auto language = m_overlays.constFind(languageCode);
        if (language == m_overlays.constEnd())
            return nullptr;
        const auto overlay = language->constFind(id);
        if (overlay == language->constEnd() || overlay->title.isEmpty())
            return nullptr;
        return &*overlay;
    }

    void clear() { m_overlays.clear(); }
    void set(const QString &languageCode, QHash<QString, Overlay> overlays) { m_overlays.insert(languageCode, std::move(overlays)); }

private:
    QString m_stem;
    QString m_logName;
    QString m_what;
    QHash<QString, QHash<QString, Overlay>> m_overlays;
};
